/*
 * Wraps a function that returns a clip as a job that finishes in a single step.
 */
#include "content/sound/sound_recipe.h"

namespace Velorin::Kivuto {
namespace {
class WholeJob : public SoundJob {
public:
    explicit WholeJob(std::function<std::shared_ptr<const engine::AudioClip>()> make) : make_(std::move(make)) {}
    bool step() override {
        if (make_) clip_ = make_();
        // Frees what the function captured and keeps a second step from making the clip again.
        make_ = nullptr;
        return true;
    }
    std::shared_ptr<const engine::AudioClip> take() override { return std::move(clip_); }

private:
    std::function<std::shared_ptr<const engine::AudioClip>()> make_;
    std::shared_ptr<const engine::AudioClip> clip_;
};
}  // namespace

SoundRecipe SoundRecipe::whole(std::string name, std::function<std::shared_ptr<const engine::AudioClip>()> make) {
    // Each start copies the function, so the recipe stays usable.
    return {std::move(name), [make = std::move(make)] { return std::make_unique<WholeJob>(make); }};
}

}  // namespace Velorin::Kivuto
