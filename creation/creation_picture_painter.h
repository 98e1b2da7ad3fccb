// The pictures the creation scene's first visit needs (its interface, the editor's buttons,
// the miles screen's and, the most of it, every car seen from the side), drawn a slice at a
// time while the loading cover shows, instead of all in the frame the scene is built. What
// it draws is kept in the renderer's textures, where the scene finds it; what is not drawn
// by then the scene draws itself.
//
//   registry.addSetup(...): a node of the persistent root gets one, provided as the World's
//   ScenePreparer; LoadingController calls prepare("Creation", 0.012) once a frame.
#pragma once
#include <optional>

#include "creation/creation_pictures.h"
#include "engine/core/component.h"
#include "shell/scene_preparer.h"

namespace Velorin::Kivuto {

class CreationPicturePainter : public engine::Component, public ScenePreparer {
public:
    bool prepare(std::string_view scene, double budgetSeconds) override;
    void onDestroy() override;

private:
    std::optional<CreationPictures> pictures_;  // once everything is kept it answers false at once
};

}  // namespace Velorin::Kivuto
