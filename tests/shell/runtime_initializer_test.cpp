/*
 * Loads a scene in a world that has the runtime initializer registered, and checks what runs
 * before and after the scene is built. The fixture's start() registers a scene that records
 * itself, then the hooks, then loads the scene, so test mode, the world and the log capture have
 * to be set up before it is called. The order of events is read from the recorded steps and from
 * the captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "shell/define.h"
#include "shell/runtime_initializer.h"
#include "shell/sound_manager.h"

using namespace Velorin::Kivuto;

namespace {

class RuntimeInitializerTest : public ::testing::Test {
protected:
    // Both switches are shared by the whole process. A run with test mode off leaves logging
    // disabled, and a later test would then find its log capture empty.
    void TearDown() override {
        engine::Log::setEnabled(true);
        Define::test_mode = false;
    }

    // Registers the hooks on a world whose first scene records what already exists.
    void start(engine::World& w, bool withHooks) {
        w.registerScene("Title", [this](engine::World&, engine::Node&) { steps.push_back("scene"); });
        RuntimeInitializer::PlatformHooks hooks;
        if (withHooks) {
            hooks.keepScreenAwake = [this, &w] {
                // The recorded text depends on whether the sound manager exists at the moment of
                // the call, so the order of the two shows in the string.
                steps.push_back(w.persistentRoot().find("SoundManager") ? "awake after sound" : "awake");
            };
        }
        RuntimeInitializer::registerWith(w, std::move(hooks));
        w.loadScene("Title");
    }

    std::vector<std::string> steps;
};

}  // namespace

TEST_F(RuntimeInitializerTest, HooksRunInOrderAroundTheFirstScene) {
    Define::test_mode = true;
    engine::World w;
    engine::TweenManager tweens(w);
    // Starts from All, which the check after start() would reject, so a pass means that the
    // initializer itself wrote the setting.
    tweens.settings().autoPlay = engine::AutoPlay::All;
    tweens.settings().defaultEase = engine::Ease::Linear;
    w.templates().add("SoundManager", [](engine::Node& root) { root.addChild("Music"); });
    engine::LogCapture log;
    start(w, true);

    // Plain "awake" means the hook ran before there was a sound manager, and its place in the list
    // puts it ahead of the scene.
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "scene"}));
    EXPECT_EQ(tweens.settings().autoPlay, engine::AutoPlay::Tweens);
    EXPECT_EQ(tweens.settings().defaultEase, engine::TweenSettings{}.defaultEase);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"RuntimeInitializer::InitializeBeforeSceneLoad() called.",
                                                     "RuntimeInitializer::InitializeAfterSceneLoad() called."}));

    // One sound manager from its template, kept across scenes.
    engine::Node* sound = w.persistentRoot().find("SoundManager");
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->find("Music"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), sound->getComponent<SoundManager>());
    EXPECT_EQ(sound->position(), glm::vec3(0.0f));
    w.loadScene("Title");
    EXPECT_EQ(w.persistentRoot().find("SoundManager"), sound);
    EXPECT_EQ(w.findAll<SoundManager>().size(), 1u);
}

TEST_F(RuntimeInitializerTest, WithTestModeOffNothingAfterTheSwitchIsLogged) {
    Define::test_mode = false;
    engine::World w;  // no tween manager, template or platform hooks: each would log
    engine::LogCapture log;
    start(w, false);
    // This line is written before logging is switched off; the closing line that the other tests
    // see is dropped.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"RuntimeInitializer::InitializeBeforeSceneLoad() called."});
    EXPECT_FALSE(engine::Log::enabled());
    // The bare fallback still gives the game its sound manager.
    EXPECT_NE(w.persistentRoot().find("SoundManager"), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
}

TEST_F(RuntimeInitializerTest, MissingPlatformHooksAndTemplateAreLoggedInTestMode) {
    Define::test_mode = true;
    engine::World w;
    engine::LogCapture log;
    start(w, false);
    EXPECT_TRUE(log.contains("screen awake"));
    EXPECT_TRUE(log.contains("tween defaults"));
    EXPECT_TRUE(log.contains("\"SoundManager\" is not registered"));
    // The missing pieces do not stop the sequence: the closing line still comes last.
    EXPECT_EQ(log.lines().back(), "RuntimeInitializer::InitializeAfterSceneLoad() called.");
}
