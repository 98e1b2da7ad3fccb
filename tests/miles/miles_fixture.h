// A world for the miles screen on the shared scene fixture: a canvas under a stand-in for
// the creation scene (it records the trains it is told were unlocked), a sound manager
// whose plays are logged with their times, a rewarded-video manager that the test closes
// as it likes, and the stored progress of each case.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "miles/mile_controller.h"
#include "miles/miles_host.h"
#include "miles/miles_screen.h"
#include "play/catalogue/train_define.h"
#include "presentation/btn_animation.h"
#include "services/ad_spaces.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"
#include "support/scene_fixture.h"
#include "support/sound_cues.h"

namespace Velorin::Kivuto::testing {

struct MilesStandIn : MilesHost {
    std::vector<std::string> unlocked;
    std::shared_ptr<const engine::TextureAtlas> trainAtlas() const override { return nullptr; }
    std::string_view trainAtlasName() const override { return "TrainAtlas"; }
    void trainUnlocked(const std::string& id) override { unlocked.push_back(id); }
};

struct FakeRewardVideo : engine::Component, Helper::Ads::RewardVideoSpace {
    bool loaded = true;
    int requests = 0;
    int shows = 0;
    bool IsLoaded() const override { return loaded; }
    void Request() override {
        ++requests;
        ResetFlag();
    }
    void Show() override { ++shows; }
    // What the ad service does when the child closes the film.
    void close(bool rewarded) {
        IsRewarded = rewarded;
        OnClosed = true;
    }
};

class MilesTest : public ::testing::Test {
protected:
    static constexpr float kDt = testsupport::SceneFixture::kFrame;
    using Phase = MileController::Phase;

    testsupport::SceneFixture scene;
    engine::World& world = scene.world;
    MilesStandIn host;
    testsupport::SoundCues cues{world};
    SoundManager* sound = nullptr;
    FakeRewardVideo* video = nullptr;
    MileController* mile = nullptr;
    engine::Random seeded{42};
    DeviceProfile savedProfile = PlatformUtility::profile();

    void SetUp() override {
        engine::Log::setEnabled(false);
        DeviceProfile p;
        p.language = "Japanese";
        PlatformUtility::setProfile(p);
        sound = cues.attach(scene.audio);
        Define::playTime = 0.0f;
    }
    void TearDown() override {
        PlatformUtility::setProfile(savedProfile);
        Define::playTime = 0.0f;
    }

    // The rewarded-video manager as the advertising start-up makes it.
    FakeRewardVideo* addVideo(bool loaded = true) {
        video = world.persistentRoot().addChild("RewardVideoAdManager")->addComponent<FakeRewardVideo>();
        video->loaded = loaded;
        return video;
    }
    // The stored progress a visit starts from; the unlocked list as given (none: the defaults).
    void stored(int gauge, int total, int firstPlays, const std::vector<std::string>* unlocked = nullptr) {
        Define::setCurrentMile(gauge);
        Define::setTotalMile(total);
        Define::prefs().setInt(Define::prefKeySetFirstNTimesMile, firstPlays);
        Define::flush();
        if (unlocked) Define::setAvailableTrainList(*unlocked);
    }
    // The creation scene arrives after a play of `seconds`: its canvas gets the miles screen
    // and the first frame runs.
    MileController* arrive(float seconds) {
        Define::playTime = seconds;
        engine::Node* canvas = world.sceneRoot().addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        mile = buildMilesScreen(*canvas, world, host);
        mile->random = &seeded;
        scene.frame();
        return mile;
    }

    double now() const { return world.time().time; }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) scene.frame();
    }
    // Runs until the screen is in a phase (at most `limit` seconds); the time it took.
    double runUntil(Phase p, float limit = 30.0f) {
        const double start = now();
        while (mile->phase() != p && now() - start < limit) scene.frame();
        EXPECT_EQ(mile->phase(), p) << "still " << MileController::phaseName(mile->phase());
        return now() - start;
    }
    // A press on a button as a child makes it: the dip, then the action.
    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->path();
        button->getComponent<engine::Button>()->press();
    }
    engine::Node* miles(const char* path) const { return mile->subPanelTrackMiles->find(path); }
    engine::Node* roulette(const char* path) const { return mile->subPanelTrackRoulette->find(path); }
    engine::Node* book(const char* path) const { return mile->subPanelTrackCollection->find(path); }
    bool shown(engine::Node* n) const { return n && n->activeInHierarchy(); }
    static float alpha(engine::Node* n) { return engine::CanvasGroup::effectiveAlpha(n); }

    int count(const std::string& what) const { return cues.count(what); }
    // The sounds heard, in order, from those of the miles screen.
    std::vector<std::string> milesSounds() const {
        std::vector<std::string> out;
        for (const testsupport::SoundCues::Cue& c : cues.all())
            if (c.what.rfind("SE4", 0) == 0 || c.what.rfind("SE90", 0) == 0) out.push_back(c.what);
        return out;
    }
    static std::vector<std::string> catalogue() { return TrainDefine::Instance().completeTrainList(); }
    // Every train but these.
    static std::vector<std::string> allBut(const std::vector<std::string>& locked) {
        std::vector<std::string> out;
        for (const auto& id : catalogue())
            if (std::find(locked.begin(), locked.end(), id) == locked.end()) out.push_back(id);
        return out;
    }
};

}  // namespace Velorin::Kivuto::testing
