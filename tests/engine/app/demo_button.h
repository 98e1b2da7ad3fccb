// The demo's canvas button, "Canvas/StartButton": a Japanese and an English label; a click
// swaps its colour and size, plays a short tone, logs "Demo: start pressed N" and adds a
// report line (and the click count to the report's summary).
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
}  // namespace engine

namespace demo {

class DemoButton : public engine::Component {
public:
    static constexpr glm::vec4 kIdleColor{0.96f, 0.55f, 0.18f, 1.0f};
    static constexpr glm::vec4 kPressedColor{0.30f, 0.75f, 0.35f, 1.0f};

    void awake() override;
    void onClick();
    int clicks() const { return clicks_; }

private:
    engine::Image* image_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    std::shared_ptr<const engine::AudioClip> tone_;
    int clicks_ = 0;
};

// Builds "Canvas" with "StartButton" (and its two labels) under the scene root.
void addDemoButton(engine::World& world, engine::Node& sceneRoot);

}  // namespace demo
