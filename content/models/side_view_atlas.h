// Pictures of models seen from their right side, rendered offscreen and packed into an
// atlas: each shot's templates (several for one picture, none for an empty one) drawn in a
// fixed frame, so that pictures laid out with their origins at the models' places line up.
// The models' forward (+z) points right in the pictures, their ground (y = 0) sits at the
// same height in all of them. Several shots render side by side in one pass.
//
//   SideViewFrame frame{.pixelsPerUnit = 80, .worldPerUnit = 0.93f, .below = 0.07f, .above = 2.18f};
//   std::vector<SideViewShot> shots = {{"Type12_01", {"Type12_01"}}};
//   engine::TextureAtlas atlas;
//   renderSideViews(renderer, templates, shots, 3.4f, frame, {}, atlas);
//   atlas.build();
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

struct SideViewShot {
    std::string name;                    // the picture's name in the atlas
    std::vector<std::string> templates;  // drawn together at the picture's origin
    bool posed = false;                  // handed to the pose hook
};

// The picture frame in picture units: its scale and how far it reaches below and above
// the models' ground.
struct SideViewFrame {
    float pixelsPerUnit = 80.0f;
    float worldPerUnit = 1.0f;  // model world units per picture unit
    float below = 0.1f;
    float above = 2.0f;
    int heightPixels() const { return static_cast<int>((below + above) * pixelsPerUnit + 0.5f); }
    int pixels(float units) const { return static_cast<int>(units * pixelsPerUnit + 0.5f); }
};

struct SideViewOptions {
    int supersample = 2;  // rendered this many times larger and filtered down: smooth edges
    int cellsPerPass = 8;
    // Called for every model instantiated for a shot marked `posed`, before it is drawn.
    std::function<void(engine::Node& model, const SideViewShot& shot)> pose;
};

// Adds one picture per shot, `width` picture units wide and centred on the models' origin.
// Needs a current GL context; false when a pass could not be rendered. `passes` counts the
// offscreen renders made.
bool renderSideViews(engine::Renderer& renderer, const engine::TemplateRegistry& templates,
                     const std::vector<SideViewShot>& shots, float width, const SideViewFrame& frame,
                     const SideViewOptions& options, engine::TextureAtlas& into, int* passes = nullptr);

// The same a few passes at a time, for drawing behind a cover a slice a frame: renders at
// most `maxPasses` passes from shot `from` on and gives the first shot not yet drawn
// (shots.size() once all are); none when a pass could not be rendered.
std::optional<std::size_t> renderSideViewsFrom(engine::Renderer& renderer, const engine::TemplateRegistry& templates,
                                               const std::vector<SideViewShot>& shots, float width,
                                               const SideViewFrame& frame, const SideViewOptions& options,
                                               engine::TextureAtlas& into, std::size_t from, int maxPasses);

}  // namespace Velorin::Kivuto
