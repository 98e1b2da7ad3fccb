// The game's start-up hooks: one before the first scene loads (log switch, screen kept
// awake, tween defaults, the sound manager) and one after it.
//
//   engine::TweenManager tweens(world);   // made before the first scene loads
//   RuntimeInitializer::PlatformHooks hooks;
//   hooks.keepScreenAwake = [&] { display.disableScreenSaver(); };
//   RuntimeInitializer::registerWith(world, std::move(hooks));
//   world.loadScene("Title");
#pragma once
#include <functional>

namespace engine {
class World;
class Node;
}  // namespace engine

namespace Velorin::Kivuto {

class RuntimeInitializer {
public:
    static constexpr const char* soundManagerTemplate = "SoundManager";

    // What the platform and the engine's services do for the game at start-up; the app
    // fills these (an empty one is skipped with a log line).
    struct PlatformHooks {
        // Stop the screen from dimming or sleeping while the app runs.
        std::function<void()> keepScreenAwake;
    };

    RuntimeInitializer() = delete;

    // Adds both hooks to the world's start-up, in this order around the first scene load.
    static void registerWith(engine::World& world, PlatformHooks hooks);

    static void InitializeBeforeSceneLoad(engine::World& world, const PlatformHooks& hooks);
    static void InitializeAfterSceneLoad(engine::World& world);

private:
    // The world's tween manager back to its defaults: single tweens start as soon as they
    // are made, sequences only when started explicitly.
    static void applyTweenDefaults(engine::World& world);
    static engine::Node* createSoundManager(engine::World& world);
};

}  // namespace Velorin::Kivuto
