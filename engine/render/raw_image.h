// A canvas element that shows what a camera drew into a render target: a small 3D stage
// inside the interface, drawn in tree order among the other elements (so pictures after
// it lie over it). Nothing is drawn while the target is missing or not yet made.
//
//   auto target = std::make_shared<engine::RenderTarget>();
//   target->create(512, 256);                  // with the GL context current
//   stageCamera->target = target.get();
//   node->addComponent<engine::RawImage>()->texture = target;
#pragma once
#include <memory>

#include "engine/render/render_target.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() { raycastTarget = false; }

    std::shared_ptr<const RenderTarget> texture;

    // A target that can be drawn.
    bool hasPicture() const;
};

}  // namespace engine
