// The miles screen as the creation scene hosts it, with the default remote values.
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "miles/miles_stage.h"
#include "services/reward_video_ad_manager.h"
#include "services/simulated_ads_sdk.h"
#include "miles_fixture.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

namespace {

std::string text(engine::Node* n) {
    auto* t = n ? n->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<none>");
}

std::string spriteOf(engine::Node* n) {
    auto* img = n ? n->getComponent<engine::Image>() : nullptr;
    return img ? img->sprite : std::string("<none>");
}

class MileScreen : public MilesTest {};

TEST_F(MileScreen, AFullGaugeSpinsTheRouletteAndTheStopWinsPieceFour) {
    // Gauge 90 and a 600 s play (30 miles, the bonus already given): 90 to 100, 20 lost.
    stored(90, 500, 2);
    arrive(600.0f);
    EXPECT_EQ(mile->mileFrom, 90);
    EXPECT_EQ(mile->mileTo, 100);
    // The stored gauge is already back at 0 although the screen has yet to animate 90 to 100. The
    // total gains just the 10 miles that fitted: 500 + 10 = 510.
    EXPECT_EQ(Define::currentMile(), 0);
    EXPECT_EQ(Define::totalMile(), 510);
    EXPECT_EQ(mile->rewardMile, 0);
    EXPECT_TRUE(mile->isGiveMile(false)) << "the scene's arrival sound waits";
    EXPECT_TRUE(shown(mile->panelMiles));

    // The opening's waits: 0.5 + 0.3 + 0.8, the sweep's 1.1 and the full gauge's 0.8.
    const double toRoulette = runUntil(Phase::SpinUp);
    EXPECT_NEAR(toRoulette, 3.5, 0.05);
    auto* bar = miles("Center/Gauge/Bar")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(text(miles("Center/Slider/Handle Slide Area/Handle/Text")), "100");
    EXPECT_TRUE(shown(miles("Center/Get")));
    EXPECT_TRUE(shown(mile->subPanelTrackRoulette));
    EXPECT_FALSE(shown(roulette("Roulette/ButtonStop"))) << "no stop during the spin-up";

    // Six pieces of different locked trains, each with its picture and its stars.
    ASSERT_EQ(mile->rouletteTrainList.size(), 6u);
    // Copied before the stop: it shows that the pieces are locked trains now, and gives the size
    // to compare with after the win.
    const auto unlocked = Define::AvailableTrainList();
    for (int i = 0; i < 6; ++i) {
        const std::string& id = mile->rouletteTrainList[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), id), 0) << id;
        engine::Node* piece = mile->disc->find("piece" + std::to_string(i));
        EXPECT_EQ(spriteOf(piece->find("Train/Fig")), "TrainAtlas/" + id + "_01");
        const int rarity = TrainDefine::Instance().getParam(id)->rarity;
        // One star node is shown, the one numbered like the rarity: rarity 2 shows Stars_2 and
        // hides Stars_1 and Stars_3.
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(shown(piece->find("Train/Stars_" + std::to_string(s))), s == rarity);
        EXPECT_FLOAT_EQ(engine::RectTransform::of(piece)->rotation, 60.0f * i + 30.0f);
    }

    EXPECT_NEAR(runUntil(Phase::Spinning), 2.3, 0.05);
    EXPECT_TRUE(shown(roulette("Roulette/ButtonStop")));
    EXPECT_FALSE(shown(roulette("Roulette/ButtonStopDisable")));
    const float before = mile->discAngle();
    run(0.1f);
    // Clockwise means a falling angle, which is not wrapped at 360; the final -1000 below relies
    // on that.
    EXPECT_LT(mile->discAngle(), before) << "it turns clockwise without end";

    press(roulette("Roulette/ButtonStop"));
    runUntil(Phase::Stopping, 1.0f);
    run(4.1f);
    // The stop ends at a fixed angle whatever the disc's position was when pressed. -1000 plus
    // three turns (1080) reads 80 degrees, which is piece 4, so the winner depends on how the list
    // was shuffled and not on timing.
    EXPECT_FLOAT_EQ(mile->discAngle(), -1000.0f);
    const std::string won = mile->rouletteTrainList[4];
    EXPECT_EQ(mile->targetTrainId, won);
    const auto after = Define::AvailableTrainList();
    EXPECT_EQ(after.size(), unlocked.size() + 1);
    EXPECT_EQ(after.back(), won);
    EXPECT_TRUE(Define::GetIsNewTrain(won));
    EXPECT_EQ(host.unlocked, std::vector<std::string>{won}) << "the car chooser is told to rebuild";

    // The train is already unlocked at this point; the result page just presents it.
    runUntil(Phase::Result, 1.0f);
    run(0.6f);
    EXPECT_TRUE(mile->resultOpen());
    EXPECT_TRUE(shown(mile->subPanel2));
    EXPECT_EQ(milesSounds(), (std::vector<std::string>{"SE401_mile_gauge_sweep", "SE402_mile_gauge_full",
                                                       "SE403_mile_roulette", "SE404_mile_roulette_stop",
                                                       "SE405_mile_decel", "SE406_mile_blink", "SE407_mile_get"}));
    EXPECT_FLOAT_EQ(Define::playTime, 600.0f) << "kept until the dialog closes";

    // Nobody closes the result page: 20 s after the train was shown it closes by itself.
    run(19.0f);
    EXPECT_TRUE(mile->resultOpen());
    run(1.2f);
    EXPECT_FALSE(mile->resultOpen());
    EXPECT_EQ(count("SE902_common_btn_close"), 1);
    EXPECT_FLOAT_EQ(Define::playTime, 0.0f);
    // The dialog closes a little after the result page, so the phase is checked only after this
    // extra wait.
    run(0.6f);
    EXPECT_EQ(mile->phase(), Phase::Closed);
    EXPECT_FALSE(shown(mile->panelMiles));
    EXPECT_FALSE(mile->isGiveMile(false));
}

TEST_F(MileScreen, TheStopActsOnceHoweverOftenItIsPressed) {
    stored(90, 0, 2);
    arrive(600.0f);
    runUntil(Phase::Spinning, 10.0f);
    engine::Node* stop = roulette("Roulette/ButtonStop");
    press(stop);
    press(stop);
    run(0.3f);
    press(stop);
    // Calls the action directly, past the button, so the guard against a second stop has to hold
    // in the action itself and not just in the button's state.
    mile->actionStopRoulette();
    run(4.5f);
    EXPECT_EQ(count("SE404_mile_roulette_stop"), 1);
    EXPECT_EQ(count("SE405_mile_decel"), 1);
    EXPECT_FLOAT_EQ(mile->discAngle(), -1000.0f);
    // One train more than the default set: the repeated presses did not unlock a second one.
    EXPECT_EQ(Define::AvailableTrainList().size(), static_cast<std::size_t>(TrainDefine::kDefaultTrainCount + 1));
    EXPECT_EQ(host.unlocked.size(), 1u);
}

TEST_F(MileScreen, WithOneLockedTrainEveryPieceShowsItAndItIsWonAndShownOnTheStage) {
    const std::string last = "Type55";
    // Everything but one train is unlocked, which forces the winner and makes the checks below
    // exact despite the shuffle.
    const std::vector<std::string> others = allBut({last});
    stored(95, 0, 2, &others);
    // The won car's model as the scene's templates give it: one mesh.
    world.templates().add(last + "_01", [](engine::Node& root) {
        root.addChild("Body")->addComponent<engine::MeshRenderer>();
    });
    arrive(600.0f);
    runUntil(Phase::Spinning, 10.0f);
    EXPECT_EQ(mile->rouletteTrainList, std::vector<std::string>(6, last));
    mile->actionStopRoulette();
    runUntil(Phase::Result, 6.0f);
    EXPECT_EQ(mile->targetTrainId, last);
    EXPECT_EQ(Define::AvailableTrainList().size(), catalogue().size());

    // 0.5 + 0.375 = 0.875 s, so after 1 s the pop-up is over and the scale checked below has
    // settled at 1.
    run(1.0f);  // shown 0.5 s after the page, popping up for 0.375 s
    engine::Node* model = mile->rewardWagonForDisp.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), last + "_01");
    EXPECT_EQ(model->parent(), mile->stageTrainPoint);
    EXPECT_NEAR(glm::distance(model->localPosition(), glm::vec3(0.0f, -0.6f, -2.5f)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
    // near 1 or -1 means equal.
    EXPECT_GT(std::abs(glm::dot(model->localRotation(), engine::eulerToQuat({7.76f, 159.6f, -2.9f}))), 0.99999f);
    EXPECT_EQ(model->find("Body")->getComponent<engine::MeshRenderer>()->layer, MilesStage::kLayer)
        << "drawn by the stage's camera alone";
    EXPECT_NEAR(mile->stageTrainPoint->localScale().x, 1.0f, 1e-4f);

    // Closed by its button before the 20 s: the timer's later call does nothing.
    press(mile->subPanelMiles2TrainResult->find("ButtonClose"));
    run(0.3f);
    EXPECT_FALSE(mile->resultOpen());
    run(1.0f);
    EXPECT_FALSE(mile->rewardWagonForDisp) << "the shown model is destroyed";
    // Runs past the moment when the timer would have closed the page. A single close sound then
    // shows that the button's close was the only one.
    run(20.0f);
    EXPECT_EQ(count("SE902_common_btn_close"), 1);
    EXPECT_EQ(mile->phase(), Phase::Closed);
}

TEST_F(MileScreen, HalfAGaugeOffersTheVideoAndItsMilesFillTheGauge) {
    addVideo(true);
    stored(50, 100, 2);
    arrive(600.0f);
    // 50 + 30 = 80 is short of 100, so the gauge is kept and the same 30 miles are held back as
    // the video's reward.
    EXPECT_EQ(mile->mileTo, 80);
    EXPECT_EQ(mile->rewardMile, 30);
    EXPECT_EQ(Define::currentMile(), 80);
    EXPECT_NEAR(runUntil(Phase::Buttons), 2.9, 0.05);
    EXPECT_TRUE(shown(miles("Reward")));
    // While the offer stands, the way out is ButtonBack; ButtonClose comes once there is no offer.
    EXPECT_FALSE(shown(miles("ButtonClose")));
    EXPECT_TRUE(shown(miles("ButtonBack")));
    EXPECT_TRUE(shown(miles("ButtonCollection")));
    EXPECT_EQ(text(miles("Reward/ButtonReward/Text")), "+30");
    EXPECT_TRUE(mile->loopSeq_RewardButton.isActive()) << "the watch button shines";

    press(miles("Reward/ButtonReward"));
    run(0.2f);
    EXPECT_EQ(mile->phase(), Phase::Video);
    EXPECT_EQ(video->shows, 1);
    EXPECT_TRUE(sound->musicSource()->mute());
    EXPECT_FALSE(mile->loopSeq_RewardButton.isActive());
    run(3.0f);  // the film plays; nothing changes meanwhile
    EXPECT_EQ(Define::currentMile(), 80);

    // True means the reward was earned. The screen does not react inside this call but when it
    // next polls.
    video->close(true);
    run(0.35f);  // heard at the next poll
    // The callback is dropped once the result is taken, so the same film cannot pay twice.
    EXPECT_FALSE(video->OnClosed);
    EXPECT_FALSE(sound->musicSource()->mute());
    EXPECT_EQ(mile->mileFrom, 80);
    // 80 + 30 would be 110: the gauge stops at 100 and 10 miles are lost. The total goes from 130,
    // which includes the play's 30, to 150.
    EXPECT_EQ(mile->mileTo, 100);
    EXPECT_EQ(mile->rewardMile, 0);
    EXPECT_EQ(Define::currentMile(), 0);
    EXPECT_EQ(Define::totalMile(), 150);
    EXPECT_FALSE(shown(miles("Reward")));
    // 0.8 s, the sweep's 1.1 and the full gauge's 0.8: the roulette.
    runUntil(Phase::SpinUp, 4.0f);
    EXPECT_TRUE(shown(mile->subPanelTrackRoulette));
}

TEST_F(MileScreen, AVideoClosedWithoutTheRewardBringsTheButtonsBackAndNoMiles) {
    addVideo(true);
    stored(50, 100, 2);
    arrive(600.0f);
    runUntil(Phase::Buttons);
    press(miles("Reward/ButtonReward"));
    run(0.2f);
    // False means closed early: the screen returns to the buttons with the play's own 30 miles and
    // nothing more.
    video->close(false);
    run(0.35f);
    EXPECT_EQ(mile->phase(), Phase::Buttons);
    EXPECT_EQ(Define::currentMile(), 80);
    EXPECT_EQ(Define::totalMile(), 130);
    EXPECT_TRUE(shown(miles("ButtonBack")));
    EXPECT_TRUE(shown(miles("ButtonClose")));
    EXPECT_FLOAT_EQ(alpha(miles("ButtonClose")), 1.0f);
    // The offer is gone by transparency, and ButtonClose, hidden while it stood, has taken over.
    EXPECT_FLOAT_EQ(alpha(miles("Reward")), 0.0f);

    // Closing the dialog puts it away, clears the play time and asks for a new film.
    video->loaded = false;
    press(miles("ButtonClose"));
    run(0.2f);
    EXPECT_EQ(mile->phase(), Phase::Closed);
    EXPECT_FALSE(shown(mile->panelMiles));
    EXPECT_FLOAT_EQ(Define::playTime, 0.0f);
    EXPECT_EQ(video->requests, 1);
}

TEST_F(MileScreen, WithoutAVideoManagerOrAFilmNoOfferIsMade) {
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "no film loaded" : "no manager");
        if (manager) {
            // Both rounds share one fixture, so the first visit's canvas and stage are removed,
            // and a frame is run, before the second visit; otherwise lookups by name could reach
            // the old nodes.
            world.sceneRoot().find("Canvas")->destroy();
            world.sceneRoot().find("StageForTrackMiles")->destroy();
            scene.frame();
            addVideo(false);
        }
        stored(50, 0, 2);
        arrive(600.0f);
        if (manager) {
            EXPECT_EQ(video->requests, 1) << "asked for a film on arrival";
        }
        // The reward is worked out from the gauge alone; a missing film hides the offer but leaves
        // the amount.
        EXPECT_EQ(mile->rewardMile, 30);
        runUntil(Phase::Buttons);
        EXPECT_FALSE(shown(miles("Reward")));
        EXPECT_TRUE(shown(miles("ButtonClose")));
        mile->actionReward();  // nothing to show
        EXPECT_EQ(mile->phase(), Phase::Buttons);
    }
}

TEST_F(MileScreen, NeverOpensWhenEveryTrainIsUnlockedOrThePlayEarnedNothing) {
    const std::vector<std::string> all = catalogue();
    // Counter 1 and 1000 s would normally earn miles and the bonus, so the unchanged values below
    // come from the full collection and not from a poor play.
    stored(40, 7, 1, &all);
    arrive(1000.0f);
    run(3.0f);
    EXPECT_EQ(mile->phase(), Phase::Closed);
    EXPECT_FALSE(shown(mile->panelMiles));
    EXPECT_EQ(Define::currentMile(), 40) << "no miles counted";
    EXPECT_EQ(Define::readInt(Define::prefKeySetFirstNTimesMile, 0), 1) << "nor the bonus";
    EXPECT_FLOAT_EQ(Define::playTime, 1000.0f);
    EXPECT_FALSE(mile->isGiveMile(false));
}

TEST_F(MileScreen, TheFirstPlayOfThirtySecondsEarnsTheBonusOnceAndNoLaterPlay) {
    stored(0, 0, 1);
    // 40 s is too short for any miles by time, so the 10 are the bonus alone, and the counter
    // moves from 1 to 2 to mark it as given.
    arrive(40.0f);
    EXPECT_EQ(mile->mileTo, 10);
    EXPECT_EQ(Define::readInt(Define::prefKeySetFirstNTimesMile, 0), 2);
    EXPECT_TRUE(mile->isGiveMile(false)) << "true while the screen is open, though the bonus is spent";
    runUntil(Phase::Buttons);
    mile->actionClose();
    EXPECT_FALSE(mile->isGiveMile(false));

    // The next visit after another 40 s play: nothing earned, the screen stays shut.
    world.sceneRoot().find("Canvas")->destroy();
    world.sceneRoot().find("StageForTrackMiles")->destroy();
    scene.frame();
    // The same 40 s again, but with the counter at 2: no bonus, no miles, and gauge and total stay
    // at 10.
    arrive(40.0f);
    run(1.0f);
    EXPECT_EQ(mile->phase(), Phase::Closed);
    EXPECT_EQ(Define::currentMile(), 10);
    EXPECT_EQ(Define::totalMile(), 10);
}

TEST_F(MileScreen, TheTestButtonFillsSixtyMiles) {
    stored(0, 0, 1);
    arrive(0.0f);
    EXPECT_EQ(mile->phase(), Phase::Closed);
    // Replaces the play time of 0 by 1080 s and opens the screen. The 60 miles exceed the 30 that
    // an ordinary play is capped at, and the bonus counter stays at 1.
    mile->actionTest();
    EXPECT_FLOAT_EQ(Define::playTime, 1080.0f);
    EXPECT_EQ(mile->mileTo, 60);
    EXPECT_EQ(Define::readInt(Define::prefKeySetFirstNTimesMile, 0), 1) << "the test variant has no bonus";
    runUntil(Phase::Buttons);
    EXPECT_EQ(text(miles("Center/Slider/Handle Slide Area/Handle/Text")), "60");
}

TEST_F(MileScreen, TheRealVideoManagerLoadsOnArrivalAndItsFilmPaysFromItsOwnThread) {
    // The advertising start-up's manager over the simulated service, which answers from a
    // worker thread: the screen asks for a film on arrival, offers it and pays once.
    Velorin::Helper::Ads::SimulatedAdsSdk::Script script;
    // Half a second of loading fits well inside the gauge animation, so the offer can be ready
    // when the buttons appear.
    script.rewarded.latency = 0.5f;
    script.rewarded.openSeconds = 2.0f;
    auto sdk = std::make_shared<Velorin::Helper::Ads::SimulatedAdsSdk>(script);
    // The manager has to exist before arrive(), where the screen picks it up and asks for a film.
    // The test keeps its own share of the sdk to read the counts.
    world.persistentRoot()
        .addChild(Velorin::Helper::Ads::RewardVideoAdManager::kObjectName)
        ->addComponent<Velorin::Helper::Ads::RewardVideoAdManager>(sdk, Velorin::Helper::Ads::AdsSettings{});
    stored(50, 0, 2);
    arrive(600.0f);
    EXPECT_EQ(mile->rewardVideoAdManager, Velorin::Helper::Ads::RewardVideoAdManager::Instance());
    runUntil(Phase::Buttons);
    EXPECT_EQ(sdk->counts().rewardedLoads, 1);
    ASSERT_TRUE(shown(miles("Reward"))) << "the film loaded while the gauge filled";
    press(miles("Reward/ButtonReward"));
    run(0.2f);
    EXPECT_EQ(sdk->counts().rewardedShows, 1);
    // The limit covers the film's 2 s and the refill's 0.8 + 1.1 + 0.8 = 2.7 s, with a little left
    // for the poll.
    runUntil(Phase::SpinUp, 5.0f);
    EXPECT_EQ(Define::totalMile(), 50) << "30 from the play, 20 from the film";
    EXPECT_EQ(Define::currentMile(), 0);
}

}  // namespace
