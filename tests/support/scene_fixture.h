// A World as the running program gives it to a scene, without a window: tweens, the event
// system over an input state, a null audio device, the world picker, and the game's
// settings and user files in a fresh data folder, reset afterwards. Scene tests build on it.
//
//   SceneFixture f;
//   f.world.registerScene("Loading", buildLoadingScene);
//   f.world.loadScene("Loading");
//   f.input.beginFrame(); f.input.pointerDown(...);  f.frame();
//   f.run(1.5f);
#pragma once
#include <glm/glm.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/world_picker.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "support/temp_dir.h"

namespace testsupport {

class SceneFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit SceneFixture(glm::vec2 screen = {1334.0f, 750.0f});
    ~SceneFixture();
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    void frame(float dt = kFrame) { world.frame(dt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Whole frames at the rate given, as long as `seconds` lasts.
    void run(float seconds, int fps = 60) {
        frames(static_cast<int>(seconds * static_cast<float>(fps) + 0.5f), 1.0f / static_cast<float>(fps));
    }

    TempDir data{"kivuto-scene"};
    engine::Input input;
    engine::EventSystem events{input};
    engine::AudioSystem audio;
    engine::World world;
    engine::TweenManager tweens{world};
    engine::WorldPicker picker{world};
};

}  // namespace testsupport
