// The miles screen of the creation scene. After a play that earned miles it opens by
// itself: the earned miles fill the gauge; a full gauge spins the roulette, whose stop
// press wins one of the still-locked trains, shown on the result page as its 3D model; a
// gauge that did not fill offers, once, a rewarded video that adds the same miles again.
// It also opens the collection book, from its own page or from the scene's button.
//
//   MileController* mile = buildMilesScreen(*canvas, world, host);  // on the scene's first
//                                                                     // frame it opens itself
//   if (!mile->isGiveMile(false)) sound->playSE("SE201_creation_effect_coming");
//   collectionButton->onClick.add([mile] { mile->actionTrainCollectionOpen2(); });
//
// The rules are MileRules'; every wait of the opening and the roulette is a routine of the
// scene's scheduler, every animation a tween bound to the element it moves.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/tween/sequence.h"
#include "miles/mile_motion.h"
#include "miles/mile_rules.h"
#include "shell/singleton_component.h"

namespace engine {
class Node;
class Random;
class Slider;
class Text;
}  // namespace engine

namespace Velorin::Helper::Ads {
struct RewardVideoSpace;
}

namespace Velorin::Kivuto {

class MilesHost;
class MilesStage;
class TrainCollectionPanel;

class MileController : public SingletonComponent<MileController> {
public:
    static constexpr const char* kRewardManagerName = "RewardVideoAdManager";
    static constexpr float kRewardCheckInterval = 0.3f;
    static constexpr float kResultTimeout = 20.0f;
    static constexpr float kRestY = 58.8f;
    static constexpr float kRestYLong = 80.0f;

    // --- state ----------------------------------------------------------------------------
    std::int32_t mileFrom = 0;
    std::int32_t mileTo = 0;
    bool isAchieve = false;
    std::int32_t rewardMile = 0;
    float rewardCheckTimer = 0.0f;
    bool isPushStopButtonAvailable = false;
    std::vector<std::string> rouletteTrainList;
    std::string targetTrainId;
    Helper::Ads::RewardVideoSpace* rewardVideoAdManager = nullptr;  // found when created
    float dialogAnchoredPositionY = kRestY;

    // --- the layout (set by buildMilesScreen) -----------------------------------------------
    engine::Node* panelMiles = nullptr;
    engine::Node* subPanel = nullptr;
    engine::Node* subPanelBase = nullptr;
    engine::Node* subPanelTrackMiles = nullptr;
    engine::Node* subPanelTrackRoulette = nullptr;
    engine::Node* subPanelTrackCollection = nullptr;
    engine::Node* subPanel2 = nullptr;
    engine::Node* subPanelMiles2TrainResult = nullptr;
    engine::Node* disc = nullptr;
    engine::Node* stageForTrackMiles = nullptr;
    engine::Node* stageTrainPoint = nullptr;
    engine::Ref<engine::Node> rewardWagonForDisp;
    TrainCollectionPanel* trainCollectionPanel = nullptr;
    MilesStage* stage = nullptr;
    MilesHost* host = nullptr;

    engine::Sequence loopSeq_RewardButton;
    engine::Sequence loopSeq_FlareFlare1;
    engine::Sequence loopSeq_FlareFlare2;
    engine::Sequence loopSeq_FlareFlare3;
    engine::Sequence loopSeq_FlareFlare3_2;
    engine::Sequence loopSeq_FlareFlare4;

    // --- settings of the run ----------------------------------------------------------------
    // Opens on the scene's first frame (start). Off: the scene calls sceneStart() itself.
    bool openOnStart = true;
    // The roulette's shuffle; none: the world's own generator. Tests fix it with a seed.
    engine::Random* random = nullptr;

    // --- rules --------------------------------------------------------------------------------
    std::int32_t calcGetMile(bool isTest, bool isSave);
    // Whether the miles screen awards miles on this visit: the creation scene holds back its
    // arrival sound then. Stays true once the screen has opened for the play.
    bool isGiveMile(bool isTest);
    void calcMile(bool isTest);
    void calcRewardMile();
    void setRoulette();
    void calcHit();

    // --- the opening ---------------------------------------------------------------------------
    // The first frame of the scene: asks for a video, reports the play time, and opens the
    // screen when the play earned miles and a train is still locked.
    void sceneStart();
    void setInitialState();

    // --- buttons --------------------------------------------------------------------------------
    void actionStopRoulette();
    void actionReward();
    void actionClose();
    void actionTrainResultClose();
    void actionTrainCollectionOpen();
    void actionTrainCollectionClose();
    void actionTrainCollectionOpen2();
    void actionTrainCollectionClose2();
    void actionTest();

    // --- what a test or a report may look at ------------------------------------------------------
    enum class Phase { Closed, Opening, Filling, Buttons, Video, Collection, SpinUp, Spinning, Stopping, Result };
    Phase phase() const { return phase_; }
    static const char* phaseName(Phase p);
    // The angle the disc has turned, degrees (counter-clockwise positive).
    float discAngle() const;
    bool resultOpen() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // The opening routine and its steps (the second one after a rewarded video).
    engine::Routine gaugeAnimation();
    engine::Routine gaugeAnimation2();
    engine::Routine gaugeFill();
    engine::Routine rouletteAnimation();
    engine::Routine get2Animation();
    void startRoutine(engine::Routine routine);

    void open(bool isTest);
    // The screen opens for these miles: a train is locked, miles are on and some were earned.
    bool opensFor(std::int32_t earnedMiles) const;
    void store(const MileRules::Fill& fill);
    void showButtons();
    void startRewardShine();
    // The result page in the won train's colours, fading in; then the train on its stage.
    void showResult();
    void presentWonTrain();
    void startFlareLoops();
    engine::Node* instantiateWonTrain(engine::Node& anchor);
    void startSpin();
    void pollRewardVideo();
    void rewardSucceeded();
    void rewardFailed();
    // Hides the miles page, back at its start, and clears the play time.
    void closeDialog();
    void stopLoop(engine::Sequence& loop);
    void requestVideoIfNone();
    bool videoLoaded() const;
    void playSE(const char* clip, float delay = 0.0f);
    // A line of the run's report (--report), when there is one.
    void report(nlohmann::ordered_json line);
    engine::Node* milesPart(const char* path) const;
    engine::Node* roulettePart(const char* path) const;
    engine::Node* resultPart(const char* path) const;
    engine::Random& shuffle();
    MileRules::Tunables tunables() const;

    MileMotion motion_;
    Phase phase_ = Phase::Closed;
    bool openedForPlay_ = false;
    engine::Ref<engine::Component> rewardManager_;  // the manager as a component: gone reads empty
    engine::Tween spin_;
    engine::TaskId resultTimer_ = 0;
    std::vector<engine::TaskId> routines_;
};

}  // namespace Velorin::Kivuto
