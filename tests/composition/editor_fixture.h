// A world for the train editor on the shared scene fixture (data folder, tweens, null
// audio): a sound manager whose plays are logged with their times, a Japanese device with
// voice and vibration on, the stand-in host and a train node to compose on.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "composition/editor_stand_in.h"
#include "composition/train_2d.h"
#include "engine/core/log.h"
#include "services/fake_remote_config_service.h"
#include "services/firebase_remote_config_variables.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"
#include "support/scene_fixture.h"
#include "support/sound_cues.h"

namespace Velorin::Kivuto::testing {

class EditorTest : public ::testing::Test {
protected:
    static constexpr float kDt = testsupport::SceneFixture::kFrame;

    testsupport::SceneFixture scene;
    engine::World& world = scene.world;
    std::unique_ptr<EditorStandIn> host;
    Train2D* train = nullptr;
    testsupport::SoundCues cues{world};  // sounds, vibrations and sparkles
    DeviceProfile savedProfile = PlatformUtility::profile();

    void SetUp() override {
        engine::Log::setEnabled(false);
        DeviceProfile p;
        p.language = "Japanese";
        PlatformUtility::setProfile(p);
        PlatformUtility::setVibrator([this](int ms) { cue("vibrate " + std::to_string(ms)); });
        Define::setIsVoiceOn(true);
        Define::setIsVibOn(true);

        auto remote = std::make_unique<Helper::Firebase::FakeRemoteConfigService>();
        remote->values["Voice_on"] = R"({"settings":[{"version":"default","on":true}]})";
        world.persistentRoot().addChild("Remote")->addComponent<Helper::Firebase::FirebaseRemoteConfigVariables>(
            std::move(remote), false, "1.0.0");
        cues.attach(scene.audio);

        host = std::make_unique<EditorStandIn>(world.sceneRoot());
        train = newTrain();
        world.frame(kDt);
    }
    void TearDown() override {
        PlatformUtility::setVibrator(nullptr);
        PlatformUtility::setProfile(savedProfile);
    }

    Train2D* newTrain() {
        auto* t = world.sceneRoot().addChild("Train2D")->addComponent<Train2D>();
        t->host = host.get();
        t->playEffect1 = [this](Connecter2D& c) { cue("sparkle"); sparkled.push_back(&c); };
        return t;
    }
    void cue(std::string what) { cues.note(std::move(what)); }
    int count(const std::string& what) const { return cues.count(what); }
    // Seconds since `since` at which a cue came, or -1.
    double when(const std::string& what, double since = 0.0) const { return cues.when(what, since); }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.frame(kDt);
    }
    double now() const { return world.time().time; }

    std::vector<Connecter2D*> sparkled;
};

}  // namespace Velorin::Kivuto::testing
