// What the miles screen needs from the scene that hosts it (the creation scene's
// controller): the car pictures for the roulette and the book, and a word that a train
// was unlocked so that its car chooser is built again. Sound goes through the
// SoundManager, the rewarded video through the object "RewardVideoAdManager" and the won
// train's model through the scene's TemplateHolder, as everywhere else. The host outlives
// the screen (both live in the same scene).
//
//   class CreationController : public ..., public MilesHost {
//       void trainUnlocked(const std::string&) override { isTrainSelecterForceReload = true; }
//   };
//   MileController* mile = buildMilesScreen(*canvas, world, *this);
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class TextureAtlas;
}

namespace Velorin::Kivuto {

class MilesHost {
public:
    virtual ~MilesHost() = default;

    // The car pictures ("Type12_01"); none yet: pieces and cards show no car.
    virtual std::shared_ptr<const engine::TextureAtlas> trainAtlas() const = 0;
    // The name the atlas has among the renderer's textures, for canvas images.
    virtual std::string_view trainAtlasName() const = 0;
    // A train has joined the unlocked list: the car chooser must be built again
    // (CreationController.isTrainSelecterForceReload = true).
    virtual void trainUnlocked(const std::string& trainId) = 0;
};

}  // namespace Velorin::Kivuto
