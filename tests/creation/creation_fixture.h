// The creation scene on the shared scene fixture, without a renderer (no pictures): a
// phone that speaks Japanese with voice on, a sound manager whose plays are logged with
// their times, stand-ins for "Loading" and "Game" that note when they load, and helpers to
// press the scene's buttons as a child would.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "composition/button_train_select.h"
#include "composition/train_2d.h"
#include "creation/creation_controller.h"
#include "creation/creation_scene.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "services/fake_remote_config_service.h"
#include "services/firebase_remote_config_variables.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/sound_manager.h"
#include "support/scene_fixture.h"
#include "support/sound_cues.h"

namespace Velorin::Kivuto::testing {

class CreationTest : public ::testing::Test {
protected:
    static constexpr float kDt = testsupport::SceneFixture::kFrame;

    testsupport::SceneFixture scene;
    engine::World& world = scene.world;
    testsupport::SoundCues cues{world};
    std::vector<std::string> loaded;  // the stand-in scenes, in the order they loaded
    DeviceProfile savedProfile = PlatformUtility::profile();

    void SetUp() override {
        engine::Log::setEnabled(false);
        phone();
        Define::setIsVoiceOn(true);
        SceneFlow::nextSceneName.clear();
        auto remote = std::make_unique<Helper::Firebase::FakeRemoteConfigService>();
        remote->values["Voice_on"] = R"({"settings":[{"version":"default","on":true}]})";
        world.persistentRoot().addChild("Remote")->addComponent<Helper::Firebase::FirebaseRemoteConfigVariables>(
            std::move(remote), false, "1.0.0");
        cues.attach(scene.audio);
        world.registerScene(SceneName::Creation, [](engine::World& w, engine::Node& root) { buildCreationScene(w, root); });
        for (const char* name : {SceneName::Loading, SceneName::Game})
            world.registerScene(name, [this, name](engine::World&, engine::Node&) { loaded.emplace_back(name); });
    }
    void TearDown() override {
        PlatformUtility::setProfile(savedProfile);
        SceneFlow::nextSceneName.clear();
    }

    static void phone(int width = 1334, int height = 750, float density = 2.0f) {
        DeviceProfile p;
        p.platform = DeviceProfile::Platform::Android;
        p.screenWidth = width;
        p.screenHeight = height;
        p.density = density;
        p.language = "Japanese";
        PlatformUtility::setProfile(p);
    }
    static void tablet() {
        DeviceProfile p;
        p.platform = DeviceProfile::Platform::Android;
        p.screenWidth = 2048;
        p.screenHeight = 1536;
        p.density = 2.0f;
        p.language = "Japanese";
        PlatformUtility::setProfile(p);
    }

    // Stored trains of `cars` middle cars each, with serials "s0", "s1", ...
    static void storeTrains(int count, int cars = 3) {
        UserTrains list;
        for (int i = 0; i < count; ++i) {
            UserTrain t;
            t.serial = "s" + std::to_string(i);
            t.userConnecters.push_back({0, 0.0f});
            for (int k = 0; k < cars; ++k) {
                t.userWagons.push_back({"Type12", 1, -1.57f - 3.14f * static_cast<float>(k), false});
                t.userConnecters.push_back({k + 1 == cars ? 0 : 1, -3.14f * static_cast<float>(k + 1)});
            }
            list.userTrains.push_back(t);
        }
        Define::setUserTrains(list);
    }
    static std::vector<std::string> storedSerials() {
        std::vector<std::string> out;
        for (const UserTrain& t : Define::userTrains().userTrains) out.push_back(t.serial);
        return out;
    }

    CreationController* load() {
        world.loadScene(SceneName::Creation);
        scene.frame();
        return controller();
    }
    CreationController* controller() const { return world.findFirst<CreationController>(); }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.frame(kDt);
    }
    // Frames until the change under way has ended (touches come back); a change asked for
    // this frame begins in the next.
    void settle(float atMost = 3.0f) {
        world.frame(kDt);
        for (float t = 0; t < atMost && controller() && controller()->isTouchBlocked(); t += kDt) world.frame(kDt);
    }
    double now() const { return world.time().time; }
    int count(const std::string& what, double since = 0.0) const { return cues.count(what, since); }
    double when(const std::string& what, double since = 0.0) const { return cues.when(what, since); }

    static void press(engine::Node* n) {
        ASSERT_TRUE(n);
        auto* b = n->getComponent<engine::Button>();
        ASSERT_TRUE(b) << n->name();
        b->press();
    }
    engine::Node* find(const std::string& path) const { return world.sceneRoot().find(path); }
    // A car of the chooser, as the child presses it.
    void choose(const std::string& picture) {
        engine::Node* content = controller()->chooserContent->node();
        engine::Node* button = content->find(picture);
        ASSERT_TRUE(button) << picture;
        press(button);
    }
    // A fresh install: straight into composing, touches back.
    CreationController* composing() {
        CreationController* c = load();
        run(0.4f);
        settle();
        return c;
    }
    // The list of stored trains, every train arrived at its row.
    CreationController* listed(int trains) {
        storeTrains(trains);
        return openList();
    }
    CreationController* openList() {
        CreationController* c = load();
        run(0.4f);
        settle();
        run(0.5f + 0.2f * static_cast<float>(Define::userTrains().userTrains.size()) + 1.1f);
        return c;
    }
    void pressKey(engine::Key key) {
        scene.input.beginFrame();
        scene.input.keyDown(key);
        world.frame(kDt);
        scene.input.beginFrame();
        scene.input.keyUp(key);
    }
};

}  // namespace Velorin::Kivuto::testing
