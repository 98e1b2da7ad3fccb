/*
 * Ties the game's start-up to the world's first scene load. registerWith() leaves two callbacks
 * with the world: the earlier one does the real work, and the later one only logs. The tween
 * manager has to be a service of the world by the time the earlier one runs, or its settings stay
 * as they were.
 */
#include "shell/runtime_initializer.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "shell/define.h"
#include "shell/my_debug.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {

void RuntimeInitializer::registerWith(engine::World& world, PlatformHooks hooks) {
    // The closure owns the hooks, so the caller's struct may go away before the load; whatever the
    // hooks capture by reference must still be alive then.
    world.addBeforeFirstSceneLoad([hooks = std::move(hooks)](engine::World& w) { InitializeBeforeSceneLoad(w, hooks); });
    world.addAfterFirstSceneLoad([](engine::World& w) { InitializeAfterSceneLoad(w); });
}

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world, const PlatformHooks& hooks) {
    // Logged before the switch is set, so this line follows whatever state the log was in.
    MyDebug::Log("RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    // From here on every log line of the app obeys the build's switch.
    engine::Log::setEnabled(Define::test_mode);

    // Calling an empty std::function throws, so an unset hook is tested for and start-up goes on
    // without it.
    if (hooks.keepScreenAwake)
        hooks.keepScreenAwake();
    else
        MyDebug::LogWarning("RuntimeInitializer: no way to keep the screen awake on this platform");

    applyTweenDefaults(world);
    createSoundManager(world);
}

void RuntimeInitializer::InitializeAfterSceneLoad(engine::World&) {
    MyDebug::Log("RuntimeInitializer::InitializeAfterSceneLoad() called.");
}

void RuntimeInitializer::applyTweenDefaults(engine::World& world) {
    engine::TweenManager* tweens = world.service<engine::TweenManager>();
    if (!tweens) {
        MyDebug::LogWarning("RuntimeInitializer: tween defaults not applied, the world has no tween manager yet");
        return;
    }
    // The fresh settings wipe earlier changes, so autoPlay has to be set after them; the other way
    // round it would be lost.
    tweens->settings() = engine::TweenSettings{};
    tweens->settings().autoPlay = engine::AutoPlay::Tweens;
}

engine::Node* RuntimeInitializer::createSoundManager(engine::World& world) {
    // Made under the persistent root: it lives for the whole run whatever its template holds.
    engine::Node* node = world.templates().instantiate(soundManagerTemplate, &world.persistentRoot());
    // A missing template costs the art and sound it holds, but the component below still gets a
    // node to sit on.
    if (!node) {
        MyDebug::LogError("RuntimeInitializer: template \"SoundManager\" is not registered; making a bare one");
        node = world.persistentRoot().addChild(soundManagerTemplate);
    }
    // The template is art and sound only; the behaviour is the game's.
    if (!node->getComponent<SoundManager>()) node->addComponent<SoundManager>();
    // Done for both the template's node and the bare one, so the name is the same either way and a
    // position or rotation stored in the template is overwritten.
    node->setName(soundManagerTemplate);
    node->setLocalPosition({0.0f, 0.0f, 0.0f});
    node->setLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
    return node;
}

}  // namespace Velorin::Kivuto
