/*
 * Turns the time of a play into miles, shows them filling a gauge and, when the gauge is full,
 * spins a roulette that unlocks a train. The new miles are stored before the first animation, so
 * the animations only show what is already decided. Coroutines carry the screen from the opening
 * to the buttons or the roulette; from the spin-up on, finished tweens and the stop button drive
 * it. The phase tells what is going on, and a closed video pays only in its own phase. The sweep
 * shows the numbers of the last calculation, which must therefore come first.
 */
#include "miles/mile_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/app/report_sink.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "miles/miles_host.h"
#include "miles/train_collection_panel.h"
#include "play/catalogue/train_define.h"
#include "presentation/fx_tweens.h"
#include "services/ad_spaces.h"
#include "services/firebase_analytics_utility.h"
#include "shell/define.h"
#include "shell/my_debug.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {

using engine::Ease;
using engine::Node;
using engine::WaitSeconds;
using Helper::Firebase::FirebaseAnalyticsUtility;

namespace {

// Takes null, so the result of a lookup can be passed on without a test.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

std::vector<std::string> catalogueIds() { return TrainDefine::Instance().completeTrainList(); }

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

void MileController::awake() {
    // Found through the scene search rather than registered: a second miles screen in a
    // scene would be an error of the layout, not something to hide.
    rewardMile = 0;
    motion_.tweens = world()->service<engine::TweenManager>();
    rewardVideoAdManager = Helper::Ads::findRewardVideoSpace(*world());
    // The same manager seen as a component, which update tests to notice that it has gone. A
    // manager that is no component gives null here, and the first update then drops it.
    rewardManager_ = dynamic_cast<engine::Component*>(rewardVideoAdManager);
}

void MileController::start() {
    if (openOnStart) sceneStart();
}

void MileController::update() {
    if (!rewardVideoAdManager) return;
    if (!rewardManager_) {  // the manager lives for the run; should it go, nothing is offered
        rewardVideoAdManager = nullptr;
        return;
    }
    // Counts down by frame time and looks at the video only when the interval is over, not in
    // every frame.
    rewardCheckTimer -= world()->time().deltaTime;
    if (rewardCheckTimer > 0.0f) return;
    pollRewardVideo();
    rewardCheckTimer = kRewardCheckInterval;
}

void MileController::onDestroy() {
    // The routines and the timer work on this object, so they are cancelled before it goes.
    for (engine::TaskId id : routines_) world()->scheduler().cancel(id);
    routines_.clear();
    if (resultTimer_) world()->scheduler().cancel(resultTimer_);
}

// --- rules ----------------------------------------------------------------------------------

MileRules::Tunables MileController::tunables() const { return MileRules::Tunables::fromRemote(); }

// With isSave false this only answers a question and may be asked any number of times. With isSave
// true a play that had the bonus is counted, for example from 1 to 2, and saved at once.
std::int32_t MileController::calcGetMile(bool isTest, bool isSave) {
    const std::int32_t firstPlays =
        Define::readInt(Define::prefKeySetFirstNTimesMile, Define::prefKeySetFirstNTimesMileDefault);
    const MileRules::Earned e = MileRules::earned(Define::playTime, firstPlays, tunables(), isTest);
    if (e.bonus && isSave) {
        Define::prefs().setInt(Define::prefKeySetFirstNTimesMile, firstPlays + 1);
        Define::flush();
    }
    return e.miles;
}

bool MileController::isGiveMile(bool isTest) {
    // Asked once the screen has already counted the play (its bonus spent): then whether it
    // is open. Before, whether it will open, not only whether miles were earned: with every
    // train unlocked it stays shut and the scene's sound is not held back for nothing.
    if (openedForPlay_ && phase_ != Phase::Closed) return true;
    // Asks without saving, so the question does not use up a bonus play.
    return opensFor(calcGetMile(isTest, false));
}

bool MileController::opensFor(std::int32_t earnedMiles) const {
    // Counted against the catalogue, so a stored list with unknown or repeated ids can
    // neither hide the screen nor leave the roulette without a train.
    const std::vector<std::string> rows = catalogueIds();
    const std::size_t locked = MileRules::lockedTrains(rows, Define::AvailableTrainList()).size();
    // The unlocked trains are the catalogue less the locked ones: 20 rows with 3 locked count as
    // 17 of 20, whatever else the stored list holds.
    return MileRules::opens(rows.size() - locked, rows.size(), tunables(), earnedMiles);
}

// Call it once per play, since each call counts a bonus play and adds the miles again. It leaves
// the start and end of the sweep, whether the gauge got full, and the miles on offer for a video.
void MileController::calcMile(bool isTest) {
    const std::int32_t from = Define::currentMile();
    const std::int32_t earned = calcGetMile(isTest, true);
    const MileRules::Fill f = MileRules::fill(from, Define::totalMile(), earned, rewardMile);
    mileFrom = f.from;
    mileTo = f.to;
    isAchieve = f.achieve;
    rewardMile = f.rewardMile;
    store(f);
}

void MileController::store(const MileRules::Fill& f) {
    // The gauge and the total in one save: a crash never leaves one without the other.
    Define::prefs().setInt(Define::prefKeyCurrentMile, f.current);
    Define::prefs().setInt(Define::prefKeyTotalMile, f.total);
    Define::flush();
}

void MileController::calcRewardMile() {
    const MileRules::Fill f = MileRules::rewardFill(Define::currentMile(), Define::totalMile(), rewardMile);
    mileFrom = f.from;
    mileTo = f.to;
    isAchieve = f.achieve;
    // The offer is used up. After the second sweep showButtons finds 0 here and shows the plain
    // close button, so one play gives at most one video reward.
    rewardMile = 0;
    store(f);
}

// A generator set from outside goes before the world's, which lets a caller decide the order of
// the pieces.
engine::Random& MileController::shuffle() { return random ? *random : world()->random(); }

void MileController::setRoulette() {
    const std::vector<std::string> all = catalogueIds();
    const std::vector<std::string> avail = Define::AvailableTrainList();
    std::vector<std::string> left = MileRules::lockedTrains(all, avail);
    MyDebug::Log("All:" + std::to_string(all.size()));
    MyDebug::Log("Avail:" + std::to_string(avail.size()));
    MyDebug::Log("Left:" + std::to_string(left.size()));
    // The locked trains are moved into the rule, so their number has to be logged before this
    // line.
    rouletteTrainList = MileRules::rouletteList(std::move(left), shuffle());
    for (const std::string& id : rouletteTrainList) MyDebug::Log("rouletteTrainList:" + id);
    report({{"event", "miles_roulette"}, {"pieces", rouletteTrainList}});

    const std::string atlas = host ? std::string(host->trainAtlasName()) : std::string();
    // Without a disc the loop does not run at all, and a piece missing from the layout is passed
    // over.
    for (int i = 0; i < MileRules::kPieces && disc; ++i) {
        Node* piece = disc->find("piece" + std::to_string(i));
        if (!piece) continue;
        // Each piece gets the middle of its 60 degrees: piece 0 stands at 30, piece 1 at 90 and
        // piece 4 at 270.
        fx::setRotationZ(piece, 60.0f * i + 30.0f);
        // A piece beyond the end of the list is still turned into place, but its picture and stars
        // stay as they are.
        if (static_cast<std::size_t>(i) >= rouletteTrainList.size()) continue;
        const std::string& id = rouletteTrainList[static_cast<std::size_t>(i)];
        if (Node* fig = piece->find("Train/Fig"))
            if (auto* img = fig->getComponent<engine::Image>()) img->sprite = atlas.empty() ? id + "_01" : atlas + "/" + id + "_01";
        const TrainParam* param = TrainDefine::Instance().getParam(id);
        // An id without parameters counts as rarity 1. The loop below then shows the one star node
        // whose number equals the rarity and hides the others.
        const int rarity = param ? param->rarity : 1;
        for (int s = 1; s <= 3; ++s) show(piece->find("Train/Stars_" + std::to_string(s)), s == rarity);
    }

    // Spin-up: one turn clockwise, faster and faster; then round and round until stopped.
    phase_ = Phase::SpinUp;
    spin_ = motion_.rotateTo(disc, -360.0f, 2.3f, Ease::InCubic);
    // When no tween could be made there is no completion to wait for, so the steady spin is
    // started directly.
    if (!spin_) {
        startSpin();
        return;
    }
    // The callback holds a reference it can test, because the tween may finish after this object
    // has gone.
    engine::Ref<MileController> self = this;
    spin_.onComplete([self] {
        if (self) self->startSpin();
    });
}

void MileController::startSpin() {
    phase_ = Phase::Spinning;
    const float at = fx::rotationZ(disc);
    // One full turn in 0.4 seconds, from wherever the spin-up left the disc. Each restart jumps
    // back by exactly 360 degrees, which looks the same, so the endless loop shows no seam.
    spin_ = motion_.rotateTo(disc, at - 360.0f, 0.4f, Ease::Linear);
    spin_.setLoops(-1, engine::LoopType::Restart);
    Node* stop = roulettePart("Roulette/ButtonStop");
    show(roulettePart("Roulette/ButtonStopDisable"), false);
    show(stop, true);
    motion_.slideIn(stop, {0, -20}, 0.5f, Ease::OutSine);
    motion_.fadeIn(stop, 0.5f);
    Node* text = roulettePart("RouletteText");
    motion_.slideIn(text, {20, 0}, 0.3f, Ease::OutSine);
    motion_.fadeIn(text, 0.5f);
    Node* arrow = roulettePart("Roulette/FrameArrow");
    motion_.slideIn(arrow, {0, 30}, 0.3f, Ease::Linear);
    motion_.fadeIn(arrow, 0.3f);
    // Opens the stop button, which until now was ignored. The first press closes it again, so a
    // double tap cannot stop the disc twice.
    isPushStopButtonAvailable = true;
    playSE("SE403_mile_roulette");
}

void MileController::actionStopRoulette() {
    if (!isPushStopButtonAvailable) return;
    isPushStopButtonAvailable = false;
    MyDebug::Log("StopRoulette");
    playSE("SE404_mile_roulette_stop");
    playSE("SE405_mile_decel", 0.2f);
    // The steady spin never ends by itself, and if left running it would turn the disc against the
    // slowing tween below.
    spin_.kill();
    phase_ = Phase::Stopping;
    // From where it stands (0 to 360) to the absolute -1000 degrees: always 80, piece 4.
    float a = std::fmod(fx::rotationZ(disc), 360.0f);
    // The remainder keeps the sign of the angle: -450 leaves -90, and this line makes it 270. From
    // there to -1000 the disc turns 1270 degrees. Any start from 0 to 360 gives between 1000 and
    // 1360, so the disc always makes more than two full turns while it slows.
    if (a < 0.0f) a += 360.0f;
    fx::setRotationZ(disc, a);
    auto stopped = [this] {
        MyDebug::Log("Stop");
        calcHit();
        startRoutine(get2Animation());
    };
    spin_ = motion_.rotateTo(disc, MileRules::kStopAngle, 4.0f, Ease::OutCubic);
    // Without a tween the disc stays where it is, and the hit is read from that angle at once.
    if (!spin_) {
        stopped();
        return;
    }
    engine::Ref<MileController> self = this;
    spin_.onComplete([self, stopped] {
        if (self) stopped();
    });
}

float MileController::discAngle() const { return fx::rotationZ(disc); }

void MileController::calcHit() {
    // Nothing to win, and the remainder by the size further down would divide by zero.
    if (rouletteTrainList.empty()) return;
    // The angle as a turn reads, 0 to 360, then the same steps as the rule takes.
    float deg = std::fmod(discAngle(), 360.0f);
    // The stop at -1000 leaves a remainder of -280, which becomes 80 here.
    if (deg < 0.0f) deg += 360.0f;
    MyDebug::Log("deg:" + std::to_string(deg));
    // A tiny negative angle plus 360 can round to exactly 360; this second remainder turns that
    // into 0.
    deg = std::fmod(deg, 360.0f);
    MyDebug::Log("deg:" + std::to_string(deg));
    if (deg < 0.0f) deg += 360.0f;
    MyDebug::Log("deg:" + std::to_string(deg));
    const int index = MileRules::hitIndex(deg);
    // The remainder keeps the index inside a list shorter than the disc: index 4 in a list of 3
    // trains takes entry 1.
    targetTrainId = rouletteTrainList[static_cast<std::size_t>(index) % rouletteTrainList.size()];

    std::vector<std::string> avail = Define::AvailableTrainList();
    // Added only when absent, so a train won twice stays in the list once.
    if (std::find(avail.begin(), avail.end(), targetTrainId) == avail.end()) avail.push_back(targetTrainId);
    // The win is recorded as soon as the disc has stopped, before the blinking and the result
    // animation begin.
    Define::setAvailableTrainList(avail);
    Define::SetNewTrain(targetTrainId, true);
    if (host) host->trainUnlocked(targetTrainId);
    report({{"event", "miles_won"}, {"train", targetTrainId}, {"angle", discAngle()}, {"unlocked", avail.size()}});
    if (auto* sink = world()->service<engine::ReportSink>()) sink->addToSummary("miles_won", targetTrainId);
    if (auto* analytics = FirebaseAnalyticsUtility::Instance())
        analytics->SetUserPropertyAvailableTrainCount(static_cast<int>(avail.size()));

    // The won piece blinks three times.
    playSE("SE406_mile_blink");
    Node* blink = disc ? disc->find("piece" + std::to_string(index) + "/Blink") : nullptr;
    fx::setAlpha(blink, 0.57f);
    if (blink && motion_.tweens) {
        // One blink goes up and down in 0.083 seconds each, so three take about half a second.
        // They end at 0.57, the opacity the piece was given just before.
        engine::Sequence s = motion_.tweens->sequence();
        s.append(fx::fadeTo(*motion_.tweens, blink, 1.0f, 0.083f).setEase(Ease::Linear));
        s.append(fx::fadeTo(*motion_.tweens, blink, 0.57f, 0.083f).setEase(Ease::Linear));
        s.setLoops(3).setTarget(blink);
        s.play();
    }
}

// --- the opening ------------------------------------------------------------------------------

void MileController::sceneStart() {
    // Asked for first, so the video has the length of the gauge animation to load before
    // showButtons looks for it.
    requestVideoIfNone();
    MyDebug::Log("Define.playTime:" + std::to_string(Define::playTime));
    if (Define::playTime > 0.0f)
        if (auto* analytics = FirebaseAnalyticsUtility::Instance()) analytics->SetUserPropertyGamePlayTime(Define::playTime);
    // The question is asked without saving, and only open counts the play. A screen that stays
    // shut therefore uses up no bonus play and stores no miles.
    if (opensFor(calcGetMile(false, false))) open(false);
}

void MileController::actionTest() {
    playSE("SE901_common_btn_default");
    // The sound is played in any phase, but a test starts only from the closed screen, so it
    // cannot run into a sequence that is already going.
    if (phase_ != Phase::Closed) return;
    // This replaces the shared play time and stays in force after the test.
    Define::playTime = 1080.0f;
    if (opensFor(calcGetMile(true, false))) open(true);
}

void MileController::open(bool isTest) {
    // Has to come first: the report and the animation below both use the values it sets.
    calcMile(isTest);
    report({{"event", "miles_open"}, {"from", mileFrom}, {"to", mileTo}, {"full", isAchieve}, {"offer", rewardMile},
            {"total", Define::totalMile()}});
    setInitialState();
    // From here on isGiveMile answers yes for as long as the phase is not Closed, instead of
    // working the miles out anew.
    openedForPlay_ = true;
    phase_ = Phase::Opening;
    startRoutine(gaugeAnimation());
}

void MileController::startRoutine(engine::Routine routine) {
    // Ids of finished routines are dropped first, so the list that onDestroy cancels holds only
    // routines still running and the new one.
    std::erase_if(routines_, [this](engine::TaskId id) { return !world()->scheduler().running(id); });
    routines_.push_back(world()->scheduler().start(std::move(routine), this));
}

// Brings in the board, then the title and the gauge, and hands over to the sweep. The waits of
// 0.5, 0.3 and 0.8 seconds put the start of the sweep 1.6 seconds after the panel appears.
engine::Routine MileController::gaugeAnimation() {
    show(panelMiles, true);
    show(subPanel, true);
    co_await WaitSeconds{0.5f};
    // The dialog's board rises into place as it fades in.
    show(subPanelBase, true);
    motion_.fadeIn(subPanelBase, 0.5f, Ease::OutQuint);
    motion_.placeAt(subPanelBase, {0, 10});
    motion_.moveTo(subPanelBase, motion_.home(subPanelBase) - glm::vec2(0, 10), 0.5f, Ease::OutSine);
    co_await WaitSeconds{0.3f};
    // The title and the gauge, at the miles before this play.
    show(subPanelTrackMiles, true);
    fx::setAlpha(subPanelTrackMiles, 1.0f);
    MyDebug::Log("mileFrom:" + std::to_string(mileFrom));
    MyDebug::Log("mileTo:" + std::to_string(mileTo));
    // The bar and the slider take fractions, so 35 miles are set as 0.35. They and the number
    // start at the old miles, where the sweep will pick them up.
    if (Node* bar = milesPart("Center/Gauge/Bar"))
        if (auto* img = bar->getComponent<engine::Image>()) img->setFillAmount(mileFrom / 100.0f);
    if (Node* s = milesPart("Center/Slider"))
        if (auto* slider = s->getComponent<engine::Slider>()) slider->setValue(mileFrom / 100.0f);
    if (Node* t = milesPart("Center/Slider/Handle Slide Area/Handle/Text"))
        if (auto* text = t->getComponent<engine::Text>()) text->text = std::to_string(mileFrom);
    for (const char* path : {"TitleFrame/Title", "Center/Gauge"}) {
        Node* n = milesPart(path);
        motion_.slideIn(n, {-20, 0}, 0.5f, Ease::OutSine);
        motion_.fadeIn(n, 0.5f);
    }
    co_await WaitSeconds{0.8f};
    co_await gaugeFill();
}

// Used after a rewarded video, when the panel is already up: only a pause and the sweep, with the
// numbers calcRewardMile has just set.
engine::Routine MileController::gaugeAnimation2() {
    co_await WaitSeconds{0.8f};
    co_await gaugeFill();
}

engine::Routine MileController::gaugeFill() {
    // The sweep from the miles before to the miles after.
    phase_ = Phase::Filling;
    show(milesPart("Center/Slider"), true);
    playSE("SE401_mile_gauge_sweep");
    // Any of these parts may be missing from the layout; the tweens below test each one before
    // they write to it.
    auto* bar = milesPart("Center/Gauge/Bar") ? milesPart("Center/Gauge/Bar")->getComponent<engine::Image>() : nullptr;
    auto* slider = milesPart("Center/Slider") ? milesPart("Center/Slider")->getComponent<engine::Slider>() : nullptr;
    Node* handleText = milesPart("Center/Slider/Handle Slide Area/Handle/Text");
    auto* text = handleText ? handleText->getComponent<engine::Text>() : nullptr;
    const float from = mileFrom / 100.0f, to = mileTo / 100.0f;
    // Two tweens of the same length, both linear, keep the number in step with the bar: from 40 to
    // 90 miles, half a second in, the bar stands at 0.65 and the text says 65. Without a tween
    // manager the end values are set directly.
    if (engine::TweenManager* tw = motion_.tweens) {
        Node* target = milesPart("Center");
        tw->to<float>([from] { return from; },
                      [bar, slider](float v) {
                          if (bar) bar->setFillAmount(v);
                          if (slider) slider->setValue(v);
                      },
                      to, 1.0f)
            .setEase(Ease::Linear)
            .setTarget(target);
        tw->counter(mileFrom, mileTo, 1.0f, [text](int n) {
               if (text) text->text = std::to_string(n);
           })
            .setEase(Ease::Linear)
            .setTarget(target);
    } else {
        if (bar) bar->setFillAmount(to);
        if (slider) slider->setValue(to);
        if (text) text->text = std::to_string(mileTo);
    }
    // A copy, because the member is cleared in the branch below. Both waits outlast the sweep of
    // 1.0 second, so neither the flash nor the buttons come before it ends.
    const bool achieved = isAchieve;
    co_await WaitSeconds{achieved ? 1.1f : 1.3f};
    if (achieved) {
        // The full gauge flashes, stars fly and GET! lands on it.
        isAchieve = false;
        playSE("SE402_mile_gauge_full", 0.1f);
        Node* q = milesPart("Center/Gauge/Q");
        fx::setAlpha(q, 1.0f);
        motion_.fadeTo(q, 0.0f, 0.2f);
        show(milesPart("Center/Stars"), true);
        Node* get = milesPart("Center/Get");
        show(get, true);
        motion_.fadeIn(get, 0.25f);
        fx::setScale(get, glm::vec3(4.0f));
        if (get && motion_.tweens) {
            engine::TweenManager& tw = *motion_.tweens;
            // The word shrinks from 4 times its size to 1, swells to 1.1 and settles at 1. That
            // takes 0.438 seconds in all and is over well within the wait of 0.8 below.
            engine::Sequence s = tw.sequence();
            s.append(fx::scaleTo(tw, get, 1.0f, 0.23f).setEase(Ease::Linear));
            s.append(fx::scaleTo(tw, get, 1.1f, 0.125f).setEase(Ease::Linear));
            s.append(fx::scaleTo(tw, get, 1.0f, 0.083f).setEase(Ease::Linear));
            s.setTarget(get).play();
        } else {
            // Without tweens nothing would bring the word back from 4 times its size.
            fx::setScale(get, glm::vec3(1.0f));
        }
        co_await WaitSeconds{0.8f};
        co_await rouletteAnimation();
    } else {
        showButtons();
    }
}

engine::Routine MileController::rouletteAnimation() {
    // The miles page shrinks away and the roulette comes.
    Node* center = milesPart("Center");
    motion_.scaleTo(center, 0.6f, 0.3f);
    motion_.fadeTo(center, 0.0f, 0.15f);
    // The page may be hidden only after its fade has ended. When there is no fade to wait for, it
    // is hidden at once.
    engine::Tween leave = motion_.fadeTo(subPanelTrackMiles, 0.0f, 0.3f);
    Node* page = subPanelTrackMiles;
    if (leave)
        leave.onComplete([page] { show(page, false); });
    else
        show(page, false);
    // Fills the pieces and starts the spin-up while the page is still out of sight. It stays
    // transparent for the 0.3 seconds in which the miles page fades, so about 2.0 of the 2.3
    // seconds of spin-up can be seen.
    setRoulette();
    fx::setAlpha(subPanelTrackRoulette, 0.0f);
    show(subPanelTrackRoulette, true);
    co_await WaitSeconds{0.3f};
    fx::setAlpha(subPanelTrackRoulette, 1.0f);
    Node* title = roulettePart("TitleFrame/Title");
    motion_.slideIn(title, {-20, 0}, 0.5f, Ease::OutSine);
    motion_.fadeIn(title, 0.5f);
    Node* roulette = roulettePart("Roulette");
    motion_.slideIn(roulette, {0, -20}, 0.5f, Ease::OutSine);
    motion_.fadeIn(roulette, 0.5f);
}

// --- buttons and the reward offer ------------------------------------------------------------

void MileController::showButtons() {
    phase_ = Phase::Buttons;
    Node* back = milesPart("ButtonBack");
    Node* collection = milesPart("ButtonCollection");
    Node* close = milesPart("ButtonClose");
    Node* reward = milesPart("Reward");
    show(back, true);
    show(collection, true);
    motion_.slideIn(collection, {20, 0}, 0.3f, Ease::OutSine);
    motion_.fadeIn(collection, 0.3f);
    motion_.slideIn(back, {-20, 0}, 0.3f, Ease::OutSine);
    motion_.fadeIn(back, 0.3f);
    // The offer needs both miles to give and a loaded video. It has a close button of its own, so
    // the plain one is hidden; otherwise the plain one is shown and the offer hidden.
    if (rewardMile > 0 && videoLoaded()) {
        show(close, false);
        show(reward, true);
        if (Node* t = milesPart("Reward/ButtonReward/Text"))
            if (auto* text = t->getComponent<engine::Text>()) text->text = "+" + std::to_string(rewardMile);
        motion_.fadeIn(reward, 0.3f);
        motion_.slideIn(milesPart("Reward/ButtonClose"), {0, -20}, 0.3f, Ease::OutSine);
        motion_.slideIn(milesPart("Reward/ButtonReward"), {0, -20}, 0.3f, Ease::OutSine);
        motion_.slideIn(milesPart("Reward/RewardText"), {20, 0}, 0.3f, Ease::OutSine);
        startRewardShine();
    } else {
        show(reward, false);
        show(close, true);
        motion_.fadeIn(close, 0.3f);
        motion_.slideIn(close, {0, -20}, 0.3f, Ease::OutSine);
    }
}

void MileController::actionReward() {
    // Comes before the test, so the shine ends even when the video is no longer there and nothing
    // else happens.
    stopLoop(loopSeq_RewardButton);
    if (!videoLoaded()) return;
    // This phase is what makes pollRewardVideo pay when the video closes.
    phase_ = Phase::Video;
    // The music stays muted until pollRewardVideo hears of the closing.
    if (auto* sm = SoundManager::Instance()) sm->muteBGM();
    rewardVideoAdManager->Show();
    // Their fades and slides may still run when a quick finger gets here.
    for (const char* path : {"ButtonBack", "ButtonClose", "Reward"}) {
        Node* n = milesPart(path);
        // Running tweens are ended before the place and opacity are set, or they would go on
        // writing over both.
        if (n && motion_.tweens) motion_.tweens->kill(n);
        motion_.placeAt(n, {0, 0});
        // The parts are only made transparent, and rewardFailed brings two of them back.
        fx::setAlpha(n, 0.0f);
    }
}

// Relies on update having just tested the manager, and uses it without a further test.
void MileController::pollRewardVideo() {
    Helper::Ads::RewardVideoSpace* video = rewardVideoAdManager;
    if (!video->OnClosed) return;
    // Only a video this screen showed is paid for; a closing heard at any other time just
    // clears the flags.
    if (phase_ == Phase::Video) {
        if (video->IsRewarded) {
            MyDebug::Log("報酬ありでクローズ");
            rewardSucceeded();
        } else {
            MyDebug::Log("報酬なしでクローズ");
            rewardFailed();
        }
    }
    // Cleared only after the outcome has been read, and cleared in every phase. If the flag
    // stayed, the same closing would be taken up again at the next poll.
    video->ResetFlag();
    if (auto* sm = SoundManager::Instance()) sm->unmuteBGM();
}

void MileController::rewardSucceeded() {
    // Has to come first: it stores the new miles and sets the start and end that the report and
    // the second sweep use.
    calcRewardMile();
    report({{"event", "miles_reward"}, {"from", mileFrom}, {"to", mileTo}, {"total", Define::totalMile()}});
    for (const char* path : {"ButtonBack", "ButtonCollection", "ButtonClose", "Reward"}) {
        Node* n = milesPart(path);
        fx::setAlpha(n, 0.0f);
        // Hidden as well as transparent, because showButtons brings in afresh the ones it needs
        // after the sweep.
        show(n, false);
    }
    phase_ = Phase::Filling;
    startRoutine(gaugeAnimation2());
}

// Gives back the two buttons that lead out. The close button has to be switched on again, since
// showButtons hid it when it made the offer. The offer itself stays transparent and does not
// return.
void MileController::rewardFailed() {
    for (const char* path : {"ButtonBack", "ButtonClose"}) {
        Node* n = milesPart(path);
        show(n, true);
        fx::setAlpha(n, 1.0f);
    }
    phase_ = Phase::Buttons;
}

// Both the pointer and the component are tested, since the manager can go between two runs of
// update.
bool MileController::videoLoaded() const { return rewardVideoAdManager && rewardManager_ && rewardVideoAdManager->IsLoaded(); }

void MileController::requestVideoIfNone() {
    if (rewardVideoAdManager && rewardManager_ && !rewardVideoAdManager->IsLoaded()) rewardVideoAdManager->Request();
}

void MileController::report(nlohmann::ordered_json line) {
    auto* sink = world()->service<engine::ReportSink>();
    if (!sink) return;
    // The time first, as the other lines of the report have it (to a tenth of a millisecond).
    nlohmann::ordered_json timed = {{"t", std::round(world()->time().time * 1e4) / 1e4}};
    // The object keeps the order of insertion, so the time stays in front and the other keys
    // follow as the caller gave them. The line is a copy of its own, which lets its values be
    // moved out.
    for (auto& [key, value] : line.items()) timed[key] = std::move(value);
    sink->write(std::move(timed));
}

// --- sound and lookups ----------------------------------------------------------------------

void MileController::playSE(const char* clip, float delay) {
    SoundManager* sm = SoundManager::Instance();
    // Without a sound manager the screen runs silently.
    if (!sm) return;
    if (delay > 0.0f)
        sm->playSEDelay(clip, delay);
    else
        sm->playSE(clip);
}

// Paths are relative to the page, and a missing page gives null just as a missing part does, so
// callers have one case to handle.
Node* MileController::milesPart(const char* path) const { return subPanelTrackMiles ? subPanelTrackMiles->find(path) : nullptr; }
Node* MileController::roulettePart(const char* path) const {
    return subPanelTrackRoulette ? subPanelTrackRoulette->find(path) : nullptr;
}
Node* MileController::resultPart(const char* path) const {
    return subPanelMiles2TrainResult ? subPanelMiles2TrainResult->find(path) : nullptr;
}

const char* MileController::phaseName(Phase p) {
    switch (p) {
        case Phase::Closed: return "closed";
        case Phase::Opening: return "opening";
        case Phase::Filling: return "filling";
        case Phase::Buttons: return "buttons";
        case Phase::Video: return "video";
        case Phase::Collection: return "collection";
        case Phase::SpinUp: return "spin-up";
        case Phase::Spinning: return "spinning";
        case Phase::Stopping: return "stopping";
        case Phase::Result: return "result";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new phase has no name here.
    return "";
}

}  // namespace Velorin::Kivuto
