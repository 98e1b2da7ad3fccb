#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creation/loading_controller.h"
#include "creation/loading_scene.h"
#include "engine/core/node.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas_group.h"
#include "presentation/tap_effects.h"
#include "services/ad_spaces.h"
#include "services/ads_runtime_initializer.h"
#include "services/google_mobile_ads_client.h"
#include "services/google_mobile_ads_manager.h"
#include "services/simulated_ads_sdk.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/scene_preparer.h"
#include "shell/transition.h"
#include "support/scene_fixture.h"

using namespace Velorin::Kivuto;

namespace {

// An advertising client whose interstitial is ready and closes when the test says so.
struct FakeAdClient : engine::Component, Velorin::Helper::Ads::InterstitialSpace {
    bool ready = true;
    int shown = 0;
    bool isReadyInterstitial() override { return ready; }
    void callInterstitialAd() override { ++shown; }
    void close() {
        if (CallBackAction) CallBackAction();
    }
};

// Work in pieces for one scene, counting which frame each piece ran in.
struct PiecesOfWork : ScenePreparer {
    std::string scene;
    int left = 0;
    std::vector<std::string> slices;  // the scene asked for, one entry per call that did work
    bool prepare(std::string_view asked, double) override {
        if (asked != scene || left == 0) return false;
        slices.emplace_back(asked);
        return --left > 0;
    }
};

class LoadingScene : public ::testing::Test {
protected:
    testsupport::SceneFixture f;
    std::vector<std::string> loaded;  // scenes other than "Loading", in the order they loaded

    LoadingScene() {
        SceneFlow::nextSceneName.clear();
        f.world.registerScene(SceneName::Loading, [](engine::World& w, engine::Node& root) { buildLoadingScene(w, root); });
        for (const char* name : {SceneName::Creation, SceneName::Game, SceneName::Title})
            f.world.registerScene(name, [this, name](engine::World&, engine::Node&) { loaded.emplace_back(name); });
    }
    ~LoadingScene() override { SceneFlow::nextSceneName.clear(); }
    void enterLoading() {
        f.world.loadScene(SceneName::Loading);
        f.frame();  // its first frame: the animation starts, the wait begins
    }
    // Seconds since the loading scene's first frame.
    double sinceStart() const { return f.world.time().time - start_; }
    void runUntil(double seconds) {
        while (sinceStart() < seconds - 1e-6) f.frame();
    }
    void markStart() { start_ = f.world.time().time; }

private:
    double start_ = 0.0;
};

}  // namespace

TEST_F(LoadingScene, WithoutAnInterstitialTheNamedSceneLoadsAfterOneAndAHalfSeconds) {
    LoadingController::nextSceneName = SceneName::Game;
    enterLoading();
    markStart();
    runUntil(1.45);
    EXPECT_EQ(f.world.sceneName(), SceneName::Loading);
    EXPECT_TRUE(loaded.empty());
    runUntil(1.52);
    EXPECT_EQ(f.world.sceneName(), SceneName::Game);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Game});
    EXPECT_EQ(SceneFlow::nextSceneName, SceneName::Game);  // kept after use
}

TEST_F(LoadingScene, TheNextScenesWorkRunsASliceAFrameAndWhatIsLeftBeforeItLoads) {
    PiecesOfWork work;
    work.scene = SceneName::Creation;
    f.world.provide<ScenePreparer>(&work);
    // Fewer frames than pieces: the last ones run all at once at the end of the wait.
    work.left = 200;
    enterLoading();
    EXPECT_EQ(work.slices.size(), 1u) << "one slice in the first frame";
    f.run(0.5f);
    const std::size_t early = work.slices.size();
    EXPECT_GT(early, 20u);
    EXPECT_LT(early, 40u);
    EXPECT_TRUE(loaded.empty());
    f.run(1.1f);
    EXPECT_EQ(work.left, 0);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Creation});

    // Work for another scene is not asked for on the way to this one.
    work.left = 5;
    work.slices.clear();
    LoadingController::nextSceneName = SceneName::Game;
    enterLoading();
    f.run(1.6f);
    EXPECT_TRUE(work.slices.empty());
    EXPECT_EQ(loaded.back(), SceneName::Game);
    f.world.withdraw<ScenePreparer>(&work);
}

TEST_F(LoadingScene, NoNameSetLoadsCreation) {
    enterLoading();
    f.run(1.6f);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Creation});
}

TEST_F(LoadingScene, TapsDuringTheWaitShowBurstsAndChangeNothingElse) {
    LoadingController::nextSceneName = SceneName::Title;
    enterLoading();
    markStart();
    auto* taps = f.world.findFirst<TapEffects>();
    ASSERT_NE(taps, nullptr);
    for (int i = 0; i < 5; ++i) {
        f.input.beginFrame();
        f.input.pointerDown(1 + i % 2, {300.0f + 100.0f * i, 400.0f});
        f.frame();
        f.input.beginFrame();
        f.input.pointerUp(1 + i % 2, {300.0f + 100.0f * i, 400.0f});
        f.frame();
    }
    EXPECT_EQ(taps->count, 5 % static_cast<int>(taps->tapEffects.size()));
    runUntil(1.45);
    EXPECT_TRUE(loaded.empty());  // neither sooner nor twice
    runUntil(1.6);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Title});
}

TEST_F(LoadingScene, AReadyInterstitialIsShownAndTheNextSceneWaitsForItToClose) {
    auto* client = f.world.persistentRoot().addChild("GoogleMobileAdsClient")->addComponent<FakeAdClient>();
    LoadingController::nextSceneName = SceneName::Game;
    enterLoading();
    EXPECT_EQ(client->shown, 1);
    f.run(5.0f);
    EXPECT_TRUE(loaded.empty());  // no timer of its own
    client->close();
    f.frame();
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Game});
    client->close();  // a late second call loads nothing more
    f.frame();
    EXPECT_EQ(loaded.size(), 1u);

    // Not ready: the plain wait.
    client->ready = false;
    loaded.clear();
    enterLoading();
    f.run(1.6f);
    EXPECT_EQ(client->shown, 1);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Game});
}

TEST_F(LoadingScene, WithTheAdvertisingClientTheThirdVisitWaitsForTheInterstitialAndThenMovesOn) {
    using namespace Velorin::Helper::Ads;
    SimulatedAdsSdk::Script script;
    script.interstitial.latency = 0.0f;
    script.interstitial.openDelay = 0.2f;
    script.interstitial.openSeconds = 3.0f;
    auto sdk = std::make_shared<SimulatedAdsSdk>(script);
    int mutes = 0, restores = 0;
    AdsOptions options;
    options.makeSdk = [sdk](engine::World&) { return sdk; };
    options.muteMusic = [&] { ++mutes; };
    options.restoreMusic = [&] { ++restores; };
    RuntimeInitializer::Register(f.world, options);
    engine::PreferenceStore::shared().setInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, 1);
    LoadingController::nextSceneName = SceneName::Game;

    // The second opportunity of the installation: no ad, the plain wait.
    enterLoading();
    f.run(1.6f);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Game});
    EXPECT_EQ(sdk->counts().interstitialShows, 0);
    engine::Node* managerNode = f.world.findNode("GoogleMobileAdsManager");
    ASSERT_NE(managerNode, nullptr);
    ASSERT_TRUE(managerNode->getComponent<GoogleMobileAdsManager>()->IsReadyInterstitial());

    // The third: shown 1.5 s in, open for 3 s, and the next scene a second after it closed.
    loaded.clear();
    enterLoading();
    markStart();
    runUntil(5.5);
    EXPECT_EQ(sdk->counts().interstitialShows, 1);
    EXPECT_EQ(mutes, 1);
    EXPECT_EQ(restores, 0);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(f.world.sceneName(), SceneName::Loading);
    runUntil(6.0);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Game});
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(engine::PreferenceStore::shared().getInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial), 3);
}

TEST_F(LoadingScene, TheLoadingAnimationRunsOnTheCover) {
    enterLoading();
    auto* t = f.world.findFirst<Transition>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Train && t->Words[0]);
    EXPECT_EQ(t->CoverCanvasGroup->alpha, 1.0f);
    // The train bobs between its two heights every 0.15 s (sampled between the steps).
    f.run(0.075f);
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        heights.push_back(t->Train->anchoredPosition.y);
        f.run(0.15f);
    }
    EXPECT_NE(heights[0], heights[1]);
    EXPECT_FLOAT_EQ(heights[0], heights[2]);
    EXPECT_FLOAT_EQ(heights[1], heights[3]);
}

TEST(SceneFlowThroughLoading, LeavingLowersTheCoverThenLoadsTheNextSceneThroughLoading) {
    testsupport::SceneFixture f;
    SceneFlow::nextSceneName.clear();
    std::vector<std::string> loaded;
    SceneFlow* flow = nullptr;
    f.world.registerScene(SceneName::Loading, [](engine::World& w, engine::Node& root) { buildLoadingScene(w, root); });
    f.world.registerScene(SceneName::Creation, [&](engine::World&, engine::Node&) { loaded.emplace_back("Creation"); });
    f.world.registerScene(SceneName::Game, [&](engine::World& w, engine::Node& root) {
        // A scene with a cover of its own, as every scene has.
        engine::Node* cover = root.addChild("Transition");
        auto* group = cover->addComponent<engine::CanvasGroup>();
        auto* t = cover->addComponent<Transition>();
        t->CoverCanvasGroup = group;
        group->alpha = 0.0f;
        flow = root.addChild("Flow")->addComponent<SceneFlow>();
        flow->transition = t;
    });
    f.world.loadScene(SceneName::Game);
    f.frame();
    ASSERT_TRUE(flow->leave(SceneName::Creation));
    EXPECT_FALSE(flow->leave(SceneName::Creation));  // a second press starts nothing
    f.run(0.2f);
    EXPECT_EQ(f.world.sceneName(), SceneName::Game);  // the cover is still coming down
    f.run(0.2f);
    EXPECT_EQ(f.world.sceneName(), SceneName::Loading);
    EXPECT_EQ(SceneFlow::nextSceneName, SceneName::Creation);
    f.run(1.6f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Creation"});
    SceneFlow::nextSceneName.clear();
}

TEST(SceneFlowThroughLoading, ANextSceneThatDoesNotExistEndsTheRun) {
    testsupport::SceneFixture f;
    int ended = 0;
    f.world.registerScene(SceneName::Loading, [](engine::World& w, engine::Node& root) { buildLoadingScene(w, root); });
    f.world.registerScene(SceneName::Game, [&](engine::World&, engine::Node& root) {
        auto* flow = root.addChild("Flow")->addComponent<SceneFlow>();
        flow->endRun = [&] { ++ended; };
    });
    f.world.loadScene(SceneName::Game);
    f.frame();
    f.world.findFirst<SceneFlow>()->leave(SceneName::Creation);  // no cover: at once
    f.frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(f.world.sceneName(), SceneName::Game);  // not through a loading scene to nowhere
}

TEST(SceneFlowThroughLoading, TheWayBackIsTheCreationSceneElseAFallbackThatExists) {
    engine::World world;
    auto none = [](engine::World&, engine::Node&) {};
    world.registerScene(SceneName::Game, none);
    // No creation scene yet: the title's start leads to the railway, not out of the game.
    EXPECT_EQ(SceneFlow::hub(world, {SceneName::Game}), SceneName::Game);
    EXPECT_EQ(SceneFlow::hub(world, {SceneName::Title, SceneName::Game}), SceneName::Game);
    EXPECT_EQ(SceneFlow::hub(world, {SceneName::Title}), SceneName::Creation);  // nothing there: as named
    world.registerScene(SceneName::Creation, none);
    EXPECT_EQ(SceneFlow::hub(world, {SceneName::Game}), SceneName::Creation);
}
