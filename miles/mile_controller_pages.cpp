// MileController, second part: the pages' starting state, the result page with the won
// train, the shine of the reward offer, closing, and the hand-over to the collection book.
#include <string>

#include "content/ui/miles_art.h"
#include "engine/core/world.h"
#include "engine/render/raw_image.h"
#include "engine/ui/image.h"
#include "miles/mile_controller.h"
#include "miles/miles_stage.h"
#include "miles/train_collection_panel.h"
#include "play/catalogue/train_define.h"
#include "presentation/do_animation_get.h"
#include "presentation/fx_tweens.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"
#include "shell/template_holder.h"

namespace Velorin::Kivuto {

using engine::Ease;
using engine::Node;
using engine::WaitSeconds;

namespace {

// Accepts null, so the result of a path lookup can be passed straight in and a part the layout
// lacks is skipped.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// The won train's pose on the stage, in the anchor's frame.
constexpr glm::vec3 kModelPosition{0.0f, -0.6f, -2.5f};
constexpr glm::vec3 kModelRotation{7.76f, 159.6f, -2.9f};
// The model's size on the stage. The stage has a frame of its own (it is not laid in the
// canvas), so the canvas's scale does not enter it.
constexpr float kModelScale = 1.75f;

}  // namespace

// --- the starting state -------------------------------------------------------------------

void MileController::setInitialState() {
    // Everything below is placed from this height, so it has to be settled before the call. The
    // base starts 10 units off it and transparent: with a rest of 58.8 it waits at 68.8, while the
    // three pages already sit at 58.8.
    const float rest = dialogAnchoredPositionY;
    fx::setPosition(subPanelBase, {0, rest + 10});
    fx::setAlpha(subPanelBase, 0.0f);
    for (Node* page : {subPanelTrackMiles, subPanelTrackRoulette, subPanelTrackCollection}) fx::setPosition(page, {0, rest});
    fx::setAlpha(subPanelTrackMiles, 1.0f);
    Node* back = milesPart("ButtonBack");
    show(back, false);
    fx::setAlpha(back, 0.0f);
    fx::setAlpha(milesPart("TitleFrame/Title"), 0.0f);
    Node* center = milesPart("Center");
    fx::setAlpha(center, 1.0f);
    fx::setScale(center, glm::vec3(1.0f));
    fx::setAlpha(milesPart("Center/Gauge"), 0.0f);
    for (const char* path : {"Center/Stars", "Center/Get", "Center/Slider"}) show(milesPart(path), false);
    // These are both switched off and made transparent, so showing one again takes two steps:
    // activate it, then raise its alpha.
    for (const char* path : {"ButtonCollection", "ButtonClose", "Reward"}) {
        show(milesPart(path), false);
        fx::setAlpha(milesPart(path), 0.0f);
    }
    show(subPanelTrackRoulette, false);
    for (const char* path : {"TitleFrame/Title", "Roulette", "RouletteText", "Roulette/FrameArrow"})
        fx::setAlpha(roulettePart(path), 0.0f);
    show(roulettePart("Roulette/ButtonStop"), false);
    // Of the two stop buttons the disabled one starts visible, so a new roulette does not open
    // with a button that looks pressable.
    show(roulettePart("Roulette/ButtonStopDisable"), true);
    fx::setRotationZ(disc, 0.0f);
    // The disc is tested in the loop condition, so a missing disc ends the loop before the first
    // lookup. The pieces are numbered from piece0 up to kPieces - 1.
    for (int i = 0; i < MileRules::kPieces && disc; ++i) fx::setAlpha(disc->find("piece" + std::to_string(i) + "/Blink"), 0.0f);
    // The result page fades through its outer panel; the inner page stays at full alpha. Closing a
    // result leaves the inner one at 0, which is why it is set back to 1 here and again in
    // showResult.
    fx::setAlpha(subPanel2, 0.0f);
    fx::setAlpha(subPanelMiles2TrainResult, 1.0f);
    Node* flare = resultPart("Flare");
    show(flare, false);
    fx::setScale(flare, glm::vec3(0.1f));
}

// --- the reward offer's shine ------------------------------------------------------------------

void MileController::startRewardShine() {
    // The old loop goes first: overwriting its handle while it ran would leave two sequences
    // driving the same nodes, with no way to stop the first.
    stopLoop(loopSeq_RewardButton);
    engine::TweenManager* tw = motion_.tweens;
    if (!tw) return;
    // A light sweeps across the button while its mask and a white flash blink, every 1.9 s.
    Node* light = milesPart("Reward/ButtonReward/Mask/Light");
    Node* mask = milesPart("Reward/ButtonReward/Mask");
    Node* white = milesPart("Reward/ButtonReward/White");
    engine::Sequence s = tw->sequence();
    if (light) s.insert(0.0f, fx::moveFromTo(*tw, light, {-170, 4}, {170, 4}, 0.7f).setEase(Ease::Linear));
    // Both blinks rise for 0.3 s and fall for 0.4 s, so they end together with the light's 0.7 s
    // sweep. They differ only in their peak alpha.
    for (auto [n, peak] : {std::pair{mask, 1.0f}, std::pair{white, 0.9f}}) {
        if (!n) continue;
        s.insert(0.0f, fx::fadeFromTo(*tw, n, 0.0f, peak, 0.3f).setEase(Ease::Linear));
        s.insert(0.3f, fx::fadeTo(*tw, n, 0.0f, 0.4f).setEase(Ease::Linear));
    }
    // The callback does nothing but stretch the sequence to 1.9 s; without it the next round would
    // begin straight after the 0.7 s sweep.
    s.insertCallback(1.9f, [] {});  // each part rests 1.2 s after its longest run (0.7 s)
    // A hundred rounds of 1.9 s last about 190 s, after which the shine ends by itself unless
    // stopLoop comes first.
    s.setDelay(0.2f).setLoops(100).setTarget(milesPart("Reward"));
    s.play();
    loopSeq_RewardButton = s;
}

// Takes the member by reference and empties it after the kill, so the field never keeps a handle
// to a dead sequence. It is also called for loops that were not started.
void MileController::stopLoop(engine::Sequence& loop) {
    loop.kill();
    loop.reset();
}

// --- the result -----------------------------------------------------------------------------------

engine::Routine MileController::get2Animation() {
    co_await WaitSeconds{0.6f};
    showResult();
    // Matches the 0.5 s fade in showResult, so the train and its sound arrive when the page is
    // fully visible.
    co_await WaitSeconds{0.5f};
    presentWonTrain();
    // A timer left from an earlier result would otherwise close this one before its own 20 s are
    // over.
    if (resultTimer_) world()->scheduler().cancel(resultTimer_);
    resultTimer_ = world()->scheduler().delayedCall(kResultTimeout, [this] {
        // The timer has fired, so its id is cleared before closing; otherwise
        // actionTrainResultClose would try to cancel a task that is already running.
        resultTimer_ = 0;
        actionTrainResultClose();
    }, {.owner = this});
}

void MileController::showResult() {
    phase_ = Phase::Result;
    const TrainParam* param = TrainDefine::Instance().getParam(targetTrainId);
    // An unknown train counts as rarity 1. Any value other than 2 or 3 also ends up blue.
    const int rarity = param ? param->rarity : 1;
    const char* colour = rarity == 3 ? "yellow" : rarity == 2 ? "pink" : "blue";
    const bool jp = PlatformUtility::isJP();
    // A blue win on a Japanese device keeps the layout's own pictures, which are these.
    if (Node* burst = resultPart("Flare/Flare2"))
        if (auto* img = burst->getComponent<engine::Image>())
            img->sprite = milesPicture(std::string("effect_sunburst01_m_focus_") + colour);
    // The two arrays run in parallel: the key goes into the picture name, the letter into the node
    // path. For a pink win on a Japanese device, i = 3 in the second group gives node "GetAlter/!"
    // the picture "gtxt_train_get_pink_ex_jp".
    const char* keys[] = {"g", "e", "t", "ex"};
    const char* letters[] = {"G", "E", "T", "!"};
    for (const char* group : {"Get", "GetAlter"})
        for (int i = 0; i < 4; ++i)
            if (Node* l = resultPart((std::string(group) + "/" + letters[i]).c_str()))
                if (auto* img = l->getComponent<engine::Image>())
                    img->sprite = milesPicture(std::string("gtxt_train_get_") + colour + "_" + keys[i] +
                                               (jp ? "_jp" : "_en"));
    show(subPanel2, true);
    fx::setAlpha(subPanelMiles2TrainResult, 1.0f);
    motion_.fadeIn(subPanel2, 0.5f, Ease::OutQuint);
}

// Returns null when no template matches, and the stage then stays without a model. The world's own
// templates are used only when there is no TemplateHolder; a holder that does not know the name is
// not followed by a second lookup.
Node* MileController::instantiateWonTrain(Node& anchor) {
    const std::string name = targetTrainId + "_01";
    Node* model = nullptr;
    if (TemplateHolder* holder = TemplateHolder::Instance()) {
        if (const std::string* tpl = holder->findWagonTypeTemplate(name)) model = holder->instantiate(*tpl, &anchor);
    } else {
        model = world()->templates().instantiate(name, &anchor);
    }
    if (!model) return nullptr;
    model->setLocalPosition(kModelPosition);
    model->setLocalEulerAngles(kModelRotation);
    model->setLocalScale(glm::vec3(kModelScale));
    MilesStage::putOnStage(*model);
    return model;
}

void MileController::presentWonTrain() {
    playSE("SE407_mile_get");
    show(stageForTrackMiles, true);
    engine::TweenManager* tw = motion_.tweens;
    // Grows a node from a tenth of its size past its final size and settles it back: the flare
    // goes 0.1, 1.12, 0.95 in 0.375 s. Without a tween manager the node takes its resting size at
    // once.
    auto pop = [&](Node* n, float peak, float rest) {
        show(n, true);
        fx::setScale(n, glm::vec3(0.1f));
        if (!n || !tw) {
            fx::setScale(n, glm::vec3(rest));
            return;
        }
        engine::Sequence s = tw->sequence();
        s.append(fx::scaleTo(*tw, n, peak, 0.25f).setEase(Ease::OutQuad));
        s.append(fx::scaleTo(*tw, n, rest, 0.125f).setEase(Ease::Linear));
        s.setTarget(n).play();
    };
    pop(resultPart("Flare"), 1.12f, 0.95f);
    pop(stageTrainPoint, 1.176f, 1.0f);
    // The previous model is removed before the new one is made, so two trains never share the
    // stage point. The reference reads empty if the node is already gone.
    if (Node* old = rewardWagonForDisp.get()) old->destroy();
    rewardWagonForDisp = stageTrainPoint ? instantiateWonTrain(*stageTrainPoint) : nullptr;
    startFlareLoops();

    Node* get = resultPart("Get");
    Node* echo = resultPart("GetAlter");
    // The word starts invisible at three times its size, lands at 1.0 after 0.208 s, swells to 1.1
    // and is back at 1.0 after 0.416 s; then its letters begin their own animation.
    fx::setAlpha(get, 0.0f);
    fx::setScale(get, glm::vec3(3.0f));
    fx::setAlpha(echo, 0.0f);
    fx::setScale(echo, glm::vec3(1.0f));
    if (tw && get) {
        // The callback runs about 0.4 s later, when the node may have been destroyed, so it holds
        // a reference it can check instead of a bare pointer.
        engine::Ref<Node> getRef = get;
        engine::Sequence s = tw->sequence();
        s.append(fx::scaleTo(*tw, get, 1.0f, 0.208f).setEase(Ease::Linear));
        s.join(fx::fadeTo(*tw, get, 1.0f, 0.208f).setEase(Ease::Linear));
        s.append(fx::scaleTo(*tw, get, 1.1f, 0.125f).setEase(Ease::Linear));
        s.append(fx::scaleTo(*tw, get, 1.0f, 0.083f).setEase(Ease::Linear));
        s.appendCallback([getRef] {
            if (Node* n = getRef.get())
                if (auto* letters = n->getComponent<DoAnimationGet>()) letters->Animate();
        });
        s.setTarget(get).play();
    }
    if (tw && echo) {
        engine::Sequence s = tw->sequence();
        // The echo waits until the word has landed, jumps to 0.55 alpha through a fade of zero
        // length, then grows and fades out. It ends at 0.416 s too, together with the word.
        s.appendInterval(0.208f);
        s.append(fx::fadeTo(*tw, echo, 0.55f, 0.0f));
        s.append(fx::scaleTo(*tw, echo, 1.77f, 0.125f).setEase(Ease::Linear));
        s.append(fx::scaleTo(*tw, echo, 2.77f, 0.083f).setEase(Ease::OutCubic));
        s.join(fx::fadeTo(*tw, echo, 0.0f, 0.083f).setEase(Ease::OutCubic));
        s.setTarget(echo).play();
    }
    const TrainParam* param = TrainDefine::Instance().getParam(targetTrainId);
    const int rarity = param ? param->rarity : 1;
    // At most one star group is on, the one whose number equals the rarity. An unknown train shows
    // one star, in line with the blue chosen in showResult.
    for (int n = 1; n <= 3; ++n) show(resultPart(("Stars/Stars_" + std::to_string(n)).c_str()), n == rarity);
}

void MileController::startFlareLoops() {
    engine::TweenManager* tw = motion_.tweens;
    // All five are stopped even when there is no tween manager to start new ones, so a second
    // result does not stack loops on the first.
    for (engine::Sequence* loop : {&loopSeq_FlareFlare1, &loopSeq_FlareFlare2, &loopSeq_FlareFlare3,
                                   &loopSeq_FlareFlare3_2, &loopSeq_FlareFlare4})
        stopLoop(*loop);
    if (!tw) return;
    // Turns a part from 0 through one full circle in 7 s, so the jump back at each restart cannot
    // be seen. Fifty rounds make 350 s, far beyond the 20 s after which the page closes itself. A
    // missing node yields an empty sequence.
    auto turn = [&](const char* path, float degrees) {
        Node* n = resultPart(path);
        engine::Sequence s = tw->sequence();
        if (!n) return s;
        fx::setRotationZ(n, 0.0f);
        s.append(fx::rotateZTo(*tw, n, degrees, 7.0f).setEase(Ease::Linear));
        s.setLoops(50).setTarget(n).play();
        return s;
    };
    loopSeq_FlareFlare1 = turn("Flare/Flare1", -360.0f);
    loopSeq_FlareFlare2 = turn("Flare/Flare2", 360.0f);
    if (Node* n = resultPart("Flare/Flare4")) {
        fx::setScale(n, glm::vec3(1.0f));
        engine::Sequence s = tw->sequence();
        // The pulse ends at the size it began with, 1.0, so its one-second rounds join without a
        // jump.
        s.append(fx::scaleTo(*tw, n, 1.4f, 0.5f).setEase(Ease::OutQuad));
        s.append(fx::scaleTo(*tw, n, 1.0f, 0.5f).setEase(Ease::Linear));
        s.setLoops(50).setTarget(n).play();
        loopSeq_FlareFlare4 = s;
    }
    // Rings that spread and fade, the second one a little later.
    auto ring = [&](const char* path, float delay) {
        Node* n = resultPart(path);
        engine::Sequence s = tw->sequence();
        if (!n) return s;
        fx::setScale(n, glm::vec3(1.0f));
        // A delayed ring is hidden while it waits; at full alpha it would stand still on the page
        // until its first spread.
        fx::setAlpha(n, delay > 0.0f ? 0.0f : 1.0f);
        s.insert(0.0f, fx::scaleFromTo(*tw, n, 1.0f, 3.2f, 1.0f).setEase(Ease::Linear));
        s.insert(0.0f, fx::fadeFromTo(*tw, n, 1.0f, 0.0f, 1.0f).setEase(Ease::OutQuad));
        // One round lasts 1.0 + 0.583 = 1.583 s. The second ring's delay of 0.792 s is half of
        // that, so the two rings alternate evenly.
        s.appendInterval(0.583f);
        s.setDelay(delay).setLoops(30).setTarget(n).play();
        return s;
    };
    loopSeq_FlareFlare3 = ring("Flare/Flare3", 0.0f);
    loopSeq_FlareFlare3_2 = ring("Flare/Flare3_2", 0.792f);
}

// The stage's active flag, not the phase, decides this: the phase is already Result while the page
// is still fading in and the train has not been presented.
bool MileController::resultOpen() const { return stageForTrackMiles && stageForTrackMiles->activeSelf(); }

// --- closing ----------------------------------------------------------------------------------------

void MileController::closeDialog() {
    // Covers only what the closing actions share. The outer panels, the loops and the phase are
    // left to each caller.
    show(subPanelTrackMiles, false);
    fx::setAlpha(subPanelTrackMiles, 0.0f);
    fx::setPosition(subPanelTrackMiles, {0, dialogAnchoredPositionY + 10});
    Define::playTime = 0.0f;
}

void MileController::actionClose() {
    playSE("SE902_common_btn_close");
    report({{"event", "miles_closed"}});
    closeDialog();
    show(panelMiles, false);
    show(subPanel, false);
    show(stageForTrackMiles, false);
    stopLoop(loopSeq_RewardButton);
    requestVideoIfNone();
    phase_ = Phase::Closed;
}

void MileController::actionTrainResultClose() {
    // The button and the timeout both lead here. The first call hides the stage, so a second one
    // returns at once, without another sound or report line.
    if (!resultOpen()) return;
    if (resultTimer_) {
        world()->scheduler().cancel(resultTimer_);
        resultTimer_ = 0;
    }
    playSE("SE902_common_btn_close");
    report({{"event", "miles_closed"}, {"from", "result"}});
    closeDialog();
    show(stageForTrackMiles, false);
    show(subPanel, false);
    // The inner page disappears immediately, while the panel around it takes 0.5 s to fade.
    fx::setAlpha(subPanelMiles2TrainResult, 0.0f);
    engine::Tween out = motion_.fadeTo(subPanel2, 0.0f, 0.5f, Ease::OutQuint);
    // Closed once the page has faded: the scene's collection button waits for that.
    engine::Ref<MileController> self = this;
    // The phase stays Result until this runs, which makes actionTrainCollectionOpen2 refuse during
    // the fade. The controller is held by a checked reference because it may be gone by then.
    auto hide = [self] {
        MileController* c = self.get();
        if (!c) return;
        show(c->subPanel2, false);
        show(c->panelMiles, false);
        show(c->subPanelTrackRoulette, false);
        c->phase_ = Phase::Closed;
    };
    // Without a tween there is no completion to wait for, so the hiding runs directly; otherwise
    // the phase would stay at Result.
    if (out)
        out.onComplete(hide);
    else
        hide();
    for (engine::Sequence* loop : {&loopSeq_FlareFlare1, &loopSeq_FlareFlare2, &loopSeq_FlareFlare3,
                                   &loopSeq_FlareFlare3_2, &loopSeq_FlareFlare4})
        stopLoop(*loop);
    if (Node* model = rewardWagonForDisp.get()) model->destroy();
    rewardWagonForDisp.reset();
    requestVideoIfNone();
}

// --- the collection book ------------------------------------------------------------------------------

void MileController::actionTrainCollectionOpen() {
    playSE("SE901_common_btn_default");
    phase_ = Phase::Collection;
    if (trainCollectionPanel) trainCollectionPanel->SetBackButton();
    Node* book = subPanelTrackCollection;
    Node* miles = subPanelTrackMiles;
    // The book is made transparent before it is activated, so it does not flash up. The miles page
    // then fades out for 0.3 s and is switched off, and only after that does the book fade in, 0.6
    // s in all.
    fx::setAlpha(book, 0.0f);
    show(book, true);
    MileMotion* motion = &motion_;
    auto then = [book, miles, motion] {
        show(miles, false);
        motion->fadeTo(book, 1.0f, 0.3f);
    };
    engine::Tween leave = motion_.fadeTo(miles, 0.0f, 0.3f);
    if (leave)
        leave.onComplete(then);
    else
        then();
}

void MileController::actionTrainCollectionClose() {
    playSE("SE902_common_btn_close");
    // The way back mirrors the opening, with the two pages exchanged, and returns to the Buttons
    // phase at once, before the fades have run.
    phase_ = Phase::Buttons;
    Node* book = subPanelTrackCollection;
    Node* miles = subPanelTrackMiles;
    fx::setAlpha(miles, 0.0f);
    show(miles, true);
    MileMotion* motion = &motion_;
    auto then = [book, miles, motion] {
        show(book, false);
        motion->fadeTo(miles, 1.0f, 0.3f);
    };
    engine::Tween leave = motion_.fadeTo(book, 0.0f, 0.3f);
    if (leave)
        leave.onComplete(then);
    else
        then();
}

void MileController::actionTrainCollectionOpen2() {
    if (phase_ != Phase::Closed) return;  // the dialog is open: its own pages lead there
    show(panelMiles, true);
    show(subPanel, true);
    show(subPanelBase, true);
    // This entry skips the opening routine, so the base is put at full alpha and at its rest
    // height directly; setInitialState leaves it transparent and 10 units off.
    fx::setAlpha(subPanelBase, 1.0f);
    fx::setPosition(subPanelBase, {0, dialogAnchoredPositionY});
    fx::setPosition(subPanelTrackCollection, {0, dialogAnchoredPositionY});
    show(subPanelTrackMiles, false);
    show(subPanelTrackRoulette, false);
    playSE("SE901_common_btn_default");
    if (trainCollectionPanel) {
        // The entries are refreshed while the book is still hidden, so the page fades in with its
        // current state.
        trainCollectionPanel->RefreshCondition();
        trainCollectionPanel->SetCloseButton();
    }
    fx::setAlpha(subPanelTrackCollection, 0.0f);
    show(subPanelTrackCollection, true);
    motion_.fadeTo(subPanelTrackCollection, 1.0f, 0.3f);
    phase_ = Phase::Collection;
}

// Closes without a fade, so the phase is Closed on return and the book can be opened again right
// away. Through closeDialog it also resets the play time.
void MileController::actionTrainCollectionClose2() {
    playSE("SE902_common_btn_close");
    closeDialog();
    show(panelMiles, false);
    show(subPanelBase, false);
    show(subPanel, false);
    show(subPanelTrackCollection, false);
    phase_ = Phase::Closed;
}

}  // namespace Velorin::Kivuto
