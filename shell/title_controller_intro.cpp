// The title's intro: the two trains meet and couple, the logo flashes in, the start prompt
// and the top bar appear, the title music and (once a run, where voice may be heard) the
// spoken title.
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "content/models/model_hooks.h"
#include "presentation/effect1.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"
#include "shell/title_controller.h"

namespace Velorin::Kivuto {
namespace {

// Prepares the title's first look and plays its intro from a timetable. InitAnimation hides the
// logo, prompt, bar and dialogs, then books callbacks on the world's scheduler that start the
// trains, the logo, the music, and the prompt with the bar. It has to run first, because the later
// steps animate from the values it sets. A due spoken title moves the logo and what follows to
// later times. Delayed callbacks that use the controller hold a Ref and test it, since it may be
// gone by then.
engine::CanvasGroup* groupOf(engine::RectTransform* rt) {
    if (!rt) return nullptr;
    engine::Node* n = rt->node();
    auto* g = n->getComponent<engine::CanvasGroup>();
    return g ? g : n->addComponent<engine::CanvasGroup>();
}

// Does nothing for an unset part, so the callers can pass optional layout pieces without testing
// them.
void setAlpha(engine::RectTransform* rt, float a) {
    if (engine::CanvasGroup* g = groupOf(rt)) g->alpha = a;
}

// Unlike setAlpha this needs a part that is set, as the group is used right away; callers test it
// first.
engine::Tween fade(engine::TweenManager& tw, engine::RectTransform* rt, float to, float seconds, engine::Ease ease) {
    engine::CanvasGroup* g = groupOf(rt);
    return tw.to<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds).setEase(ease).setTarget(g->node());
}

// Only x is written, so a y set beforehand stays. The slide begins wherever the part stands, so
// callers place it first.
engine::Tween moveX(engine::TweenManager& tw, engine::RectTransform* rt, float to, float seconds) {
    return tw.to<float>([rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; }, to, seconds)
        .setTarget(rt->node());
}

engine::Tween moveTo(engine::TweenManager& tw, engine::RectTransform* rt, glm::vec2 to, float seconds) {
    return tw.to<glm::vec2>([rt] { return rt->anchoredPosition; }, [rt](glm::vec2 p) { rt->anchoredPosition = p; }, to,
                            seconds)
        .setTarget(rt->node());
}

engine::Tween scaleTo(engine::TweenManager& tw, engine::RectTransform* rt, float to, float seconds) {
    return tw.to<glm::vec3>([rt] { return rt->scale; }, [rt](glm::vec3 s) { rt->scale = s; }, glm::vec3(to), seconds)
        .setTarget(rt->node());
}

// Drives the nose from its present state to 1. The target is the car's node, not the NoseOpening.
engine::Tween noseOpen(engine::TweenManager& tw, NoseOpening* nose, engine::Node* car, float seconds) {
    return tw.to<float>([nose] { return nose->state(); }, [nose](float v) { nose->setState(v); }, 1.0f, seconds)
        .setTarget(car);
}

}  // namespace

void TitleController::InitAnimation() {
    // This must come before rest is read and before a panel opens, because openPanel and
    // closePanel use the same member. On a long screen the rest is 80, so the sliding dialogs wait
    // at 90 instead of 68.8.
    if (PlatformUtility::IsLongerThan16to9()) dialogAnchoredPositionY = kDialogRestLongScreen;
    const float rest = dialogAnchoredPositionY;
    setAlpha(Logo, 0.0f);
    setAlpha(Logo_white_blur, 0.0f);
    setAlpha(TouchToStart, 0.0f);
    if (Header) {
        Header->anchoredPosition = {0.0f, 50.0f};
        setAlpha(Header, 0.0f);
    }
    for (engine::RectTransform* panel : {subPanelSettings, subPanelLine}) setAlpha(panel, 0.0f);
    auto dialog = [](engine::RectTransform* panel, const char* name) -> engine::RectTransform* {
        engine::Node* d = panel ? panel->node()->find(name) : nullptr;
        return d ? engine::RectTransform::of(d) : nullptr;
    };
    // The settings and sharing dialogs wait 10 above their rest because openPanel slides them
    // down; the credits page only fades in, so it is placed at rest.
    for (auto [panel, name, y] : {std::tuple{subPanelSettings, "DialogSettings", rest + 10.0f},
                                  std::tuple{subPanelSettings, "DialogCredit", rest},
                                  std::tuple{subPanelLine, "DialogLine", rest + 10.0f}})
        if (engine::RectTransform* d = dialog(panel, name)) {
            setAlpha(d, 0.0f);
            d->anchoredPosition = {0.0f, y};
        }

    // The spoken title is due once a run, at the first visit where voice may be heard.
    const bool call = Define::loadTitleAtFirst && SoundManager::voiceRuleHolds();
    // The flag is spent when the call is booked, not when it is heard, so leaving before second
    // 4.0 uses it up too. While the voice rule doesn't hold, it stays set for a later visit.
    if (call) Define::loadTitleAtFirst = false;
    titleCallMade = call;

    engine::Scheduler& s = world()->scheduler();
    engine::Ref<TitleController> self = this;
    // Books fn for a time counted from now. It is copied into the callback because this method has
    // returned by the time it runs.
    auto at = [&](float seconds, auto fn) {
        s.delayedCall(
            seconds,
            [self, fn] {
                if (self) fn(*self);
            },
            {.owner = this});
    };
    at(kIntroTrainsAt, [](TitleController& c) { c.trainsApproach(); });
    at(kIntroApproachSoundAt, [](TitleController& c) { c.playSE("SE103_title_effect_approach"); });
    if (call)
        at(kIntroLogoWithCallAt, [](TitleController&) {
            if (SoundManager* sm = SoundManager::Instance()) sm->playVoice("V101_title_call");
        });
    // The prompt follows the logo by 1.3 s either way: 2.8 and 4.1 without the call, 4.0 and 5.3
    // with it.
    at(call ? kIntroLogoWithCallAt : kIntroLogoAt, [](TitleController& c) { c.DoAnimationTitle(); });
    at(call ? kIntroMusicWithCallAt : kIntroMusicAt, [](TitleController&) {
        if (SoundManager* sm = SoundManager::Instance()) sm->playBGM("BGM_creation_loop");
    });
    at(call ? kIntroPromptWithCallAt : kIntroPromptAt, [](TitleController& c) {
        c.DoAnimationTouchToStart();
        c.DoAnimationHeader();
    });
}

void TitleController::trainsApproach() {
    engine::TweenManager* tw = engine::tweensOf(node());
    // Without tweens or either train the whole sequence is dropped, and with it the sparkle, the
    // coupling sound and the vibration. The approach sound is booked separately and still plays.
    if (!tw || !e5 || !e6) return;
    auto slide = [tw](engine::Node* train, float x, float seconds) {
        return engine::tweenLocalMoveAxis(*tw, train, 0, x, seconds);
    };
    trains_ = tw->sequence().setTarget(node());
    trains_.insert(0.0f, slide(e5, -trainsApproachX, kTrainsApproachSeconds));
    trains_.insert(0.0f, slide(e6, trainsApproachX, kTrainsApproachSeconds));
    // The noses take 1.0 s, so they are open before the trains stop at 1.5 s.
    if (e5_shinkansen) trains_.insert(0.0f, noseOpen(*tw, e5_shinkansen, e5, kNoseOpenSeconds));
    if (e6_shinkansen) trains_.insert(0.0f, noseOpen(*tw, e6_shinkansen, e6, kNoseOpenSeconds));
    if (mainCamera) trains_.insert(0.0f, engine::tweenMove(*tw, mainCamera->node(), cameraEnd, kTrainsApproachSeconds));
    trains_.appendInterval(0.5f);
    engine::Ref<TitleController> self = this;
    // Reached at 2.0 s of the sequence: 1.5 s of approach and 0.5 s of standing. The sound and
    // vibration come 0.2 s later, while the trains are already closing up.
    trains_.appendCallback([self] {
        if (!self) return;
        if (self->effect1) self->effect1->Invoke();
        self->world()->scheduler().delayedCall(
            0.2f,
            [self] {
                // Tested again because the controller may have gone during those 0.2 s.
                if (!self) return;
                self->playSE("SE104_title_effect_connect");
                if (Define::isVibOn()) PlatformUtility::VibrateShort();
            },
            {.owner = self.get()});
    });
    // The append starts after the callback and the join runs beside it, so both trains move
    // together, each by 0.3 (from 3.3 to 3.0 by default).
    trains_.append(slide(e5, -trainsCoupledX, kTrainsCoupleSeconds));
    trains_.join(slide(e6, trainsCoupledX, kTrainsCoupleSeconds));
    trains_.appendInterval(0.3f);
    trains_.play();
}

void TitleController::DoAnimationTitle() {
    // Set before the test for tweens, so the flag turns true even where the logo simply appears.
    isEnableStart = true;
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!tw) {
        setAlpha(Logo, 1.0f);
        return;
    }
    logo_ = tw->sequence().setTarget(node());
    if (Logo) logo_.insert(0.0f, fade(*tw, Logo, 1.0f, 0.7f, engine::Ease::OutQuint));
    if (TitleLogo) {
        // Starts 200 to the right, overshoots to -50 by 0.5 s and settles at 0 by 0.7 s; y stays
        // at 210.
        TitleLogo->anchoredPosition = {200.0f, 210.0f};
        logo_.insert(0.0f, moveX(*tw, TitleLogo, -50.0f, 0.5f));
        logo_.insert(0.5f, moveX(*tw, TitleLogo, 0.0f, 0.2f));
    }
    // The slide ends at 0.7 s, which leaves a pause of 0.3 s before the flash.
    constexpr float kFlash = 1.0f;  // after the slide and its pause
    if (Logo_white_blur) {
        logo_.insert(kFlash, fade(*tw, Logo_white_blur, 0.3f, 0.3f, engine::Ease::Linear));
        logo_.insert(kFlash, scaleTo(*tw, Logo_white_blur, 1.1f, 0.6f));
    }
    if (Logo_white) {
        // White is full at 1.32 s, exactly when its fade back begins, and gone at 1.72 s. The blur
        // starts to fade at that moment and ends at 2.02 s.
        logo_.insert(kFlash + 0.12f, fade(*tw, Logo_white, 1.0f, 0.2f, engine::Ease::OutQuad));
        logo_.insert(kFlash + 0.32f, fade(*tw, Logo_white, 0.0f, 0.4f, engine::Ease::OutQuad));
    }
    if (Logo_white_blur) logo_.insert(kFlash + 0.72f, fade(*tw, Logo_white_blur, 0.0f, 0.3f, engine::Ease::Linear));
    logo_.play();
}

void TitleController::DoAnimationTouchToStart() {
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!TouchToStart) return;
    if (!tw) {
        setAlpha(TouchToStart, 1.0f);
        return;
    }
    TouchToStart->anchoredPosition.x = 60.0f;
    // The pulse below grows from this scale, so it is reset to 1 first.
    TouchToStart->scale = glm::vec3(1.0f);
    prompt_ = tw->sequence().setTarget(node());
    prompt_.insert(0.0f, fade(*tw, TouchToStart, 1.0f, 1.0f, engine::Ease::OutQuint));
    prompt_.insert(0.0f, moveX(*tw, TouchToStart, 0.0f, 0.2f).setEase(engine::Ease::OutSine));
    prompt_.play();
    // The pulse runs outside prompt_ and has the prompt's own node as target, so killing prompt_
    // doesn't stop it. The delay lets the 0.2 s slide finish. 1000 loops of 1.2 s last 1200 s, or
    // 20 minutes.
    scaleTo(*tw, TouchToStart, 1.1f, 1.2f).setEase(curve1).setLoops(1000, engine::LoopType::Restart).setDelay(0.2f);
}

void TitleController::DoAnimationHeader() {
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!Header) return;
    if (!tw) {
        setAlpha(Header, 1.0f);
        Header->anchoredPosition = {0.0f, 0.0f};
        return;
    }
    // Brings the bar from the y of 50 that InitAnimation gave it to 0, while it fades in over the
    // same 0.5 s.
    header_ = tw->sequence()
                  .insert(0.0f, fade(*tw, Header, 1.0f, 0.5f, engine::Ease::OutQuint))
                  .insert(0.0f, moveTo(*tw, Header, {0.0f, 0.0f}, 0.5f).setEase(engine::Ease::OutSine))
                  .setTarget(node());
    header_.play();
}

}  // namespace Velorin::Kivuto
