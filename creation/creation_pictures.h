// The pictures the creation scene needs, drawn a piece at a time and kept in the renderer's
// textures: the play interface's and the effects' (shared with other scenes), the scene's
// own interface one picture a piece, the editor's buttons, the miles screen's piece by piece
// and the car pictures one offscreen pass a piece (only with a GL context). A kind already
// kept is not drawn again. The loading scene spreads the pieces over its frames
// (CreationPicturePainter); the scene itself draws whatever is still missing, all at once.
//
//   CreationPictures pictures(world);
//   while (pictures.step(renderer)) {}
#pragma once
#include <memory>
#include <optional>

#include "composition/train_atlas.h"

namespace engine {
class Renderer;
class TextureAtlas;
class World;
}  // namespace engine

namespace Velorin::Kivuto {

class CreationPictures {
public:
    explicit CreationPictures(engine::World& world) : world_(&world) {}
    // One piece of the work; false once everything is drawn and kept.
    bool step(engine::Renderer& renderer);

private:
    enum class Phase { PlayInterface, Effects, Interface, Editor, Miles, Cars, Done };

    engine::World* world_;
    Phase phase_ = Phase::PlayInterface;
    int piece_ = 0;  // within the phase
    double interfaceSeconds_ = 0.0;
    std::shared_ptr<engine::TextureAtlas> filling_;
    std::optional<TrainAtlasPainter> cars_;
};

}  // namespace Velorin::Kivuto
