// The miles screen hosted for looking at it, the way the creation scene hosts it: a camera
// on a plain sky, a canvas with the screen on it, the car pictures, the cars' models for
// the won train and, when asked, a rewarded-video manager whose film is always there and
// always pays. The gallery tool and the headless checks use it.
//
//   Define::playTime = 600;  Define::setCurrentMile(90);
//   MilesPreview preview(world, atlas, kTrainAtlasName, {1280, 720}, {.offerVideo = true});
//   world.frame(dt);   // the first frame: the screen opens
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "miles/miles_host.h"

namespace engine {
class Canvas;
}

namespace Velorin::Kivuto {

class MileController;

class MilesPreview : public MilesHost {
public:
    struct Options {
        bool offerVideo = false;
    };

    MilesPreview(engine::World& world, std::shared_ptr<const engine::TextureAtlas> atlas, std::string atlasName,
                 glm::ivec2 screen, Options options);
    MilesPreview(engine::World& world, std::shared_ptr<const engine::TextureAtlas> atlas, std::string atlasName,
                 glm::ivec2 screen)
        : MilesPreview(world, std::move(atlas), std::move(atlasName), screen, Options{}) {}

    MileController& miles() { return *mile_; }
    engine::Canvas& canvas() { return *canvas_; }
    const std::vector<std::string>& unlocked() const { return unlocked_; }

    // --- MilesHost ----------------------------------------------------------------------------
    std::shared_ptr<const engine::TextureAtlas> trainAtlas() const override { return atlas_; }
    std::string_view trainAtlasName() const override { return atlasName_; }
    void trainUnlocked(const std::string& trainId) override { unlocked_.push_back(trainId); }

private:
    std::shared_ptr<const engine::TextureAtlas> atlas_;
    std::string atlasName_;
    engine::Canvas* canvas_ = nullptr;
    MileController* mile_ = nullptr;
    std::vector<std::string> unlocked_;
};

}  // namespace Velorin::Kivuto
