/*
 * Connects the play screen's buttons, keys and touches to the train, the camera and the way out of
 * the scene. bind attaches handlers to the layout, awake and start fill in what is still unset,
 * and update runs each frame. Held train buttons and keys only set flags, which update turns into
 * calls on the game controller, while camera gestures go straight to CameraControls. The return
 * dialog's active state is shared by the keys, the camera and the back key, so opening it changes
 * how all three respond.
 */
#include "play/ui_controller.h"

#include <cmath>

#include "content/ui/play_interface_art.h"
#include "content/ui/play_interface_layout.h"
#include "engine/ui/pointer_relay.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/render/world_picker.h"
#include "play/camera_controls.h"
#include "play/game_controller.h"
#include "play/load_error_panel.h"
#include "play/stage_camera.h"
#include "play/world_touch.h"
#include "presentation/tap_effects.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/transition.h"
#include "shell/sound_manager.h"
#include "track/pin.h"

namespace Velorin::Kivuto {
namespace {

// Adds the group on first use, so a panel can be faded whether or not its layout came with one.
engine::CanvasGroup* groupOf(engine::Node* n) {
    if (!n) return nullptr;
    auto* g = n->getComponent<engine::CanvasGroup>();
    return g ? g : n->addComponent<engine::CanvasGroup>();
}

engine::Node* dialogOf(const engine::RectTransform* panel) { return panel ? panel->node()->find("Dialog") : nullptr; }

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void UIController::bind(const PlayInterfaceLayout& ui) {
    // The lines below write through camera and flow, so both must exist even when bind runs before
    // awake.
    ensureParts();
    canvasRect = ui.canvasRect;
    Bottom = ui.Bottom;
    camera->cameraJoystickParent = ui.cameraJoystickParent;
    camera->cameraJoystick = ui.cameraJoystick;
    camera->touchHandlingPanel = ui.touchHandlingPanel;
    speedPointer = ui.speedPointer;
    touchHandlingPanel = ui.touchHandlingPanel;
    subPanelReturn = ui.subPanelReturn;
    tapEffects = ui.tapEffects;
    if ((transition = Transition::attach(ui.cover))) flow->transition = transition;
    // A missing relay is skipped, so a partial layout still works for the parts it has. The
    // handlers capture this, so the controller must outlive their use.
    auto hold = [](engine::PointerRelay* r, auto press, auto release) {
        if (!r) return;
        r->down.add([press](engine::PointerEventData&) { press(); });
        r->up.add([release](engine::PointerEventData&) { release(); });
    };
    hold(ui.accel, [this] { pressAccel(); }, [this] { releaseAccel(); });
    hold(ui.brake, [this] { pressBrake(); }, [this] { releaseBrake(); });
    hold(ui.zoomIn, [this] { pressZoomIn(); }, [this] { releaseZoomIn(); });
    hold(ui.zoomOut, [this] { pressZoomOut(); }, [this] { releaseZoomOut(); });
    // The joystick is wired separately because the camera needs the id of the pointer that pressed
    // it, which hold does not pass on.
    if (ui.joystick) {
        ui.joystick->down.add([this](engine::PointerEventData& e) { pressJoystickOrbit(e.pointerId); });
        ui.joystick->up.add([this](engine::PointerEventData&) { releaseJoystickOrbit(); });
    }
    if (ui.touchPanel) {
        ui.touchPanel->down.add([this](engine::PointerEventData& e) { pressTouchHandlingPanel(e); });
        ui.touchPanel->drag.add([this](engine::PointerEventData& e) { dragTouchHandlingPanel(e); });
        ui.touchPanel->up.add([this](engine::PointerEventData& e) { releaseTouchHandlingPanel(e); });
    }
    auto click = [](engine::Button* b, auto fn) {
        if (b) b->onClick.add(fn);
    };
    click(ui.cameraForward, [this] { actionCameraTargetChangeForward(); });
    click(ui.cameraBack, [this] { actionCameraTargetChangeBack(); });
    click(ui.vibrate, [this] { actionVibrate(); });
    click(ui.returnButton, [this] { actionBackToCreation(); });
    click(ui.yes, [this] { actionBackToCreationYES(); });
    click(ui.no, [this] { actionBackToCreationNO(); });
}

// The camera and the way out live beside the controller; a bare controller (tests) makes
// them too, so the forwarding operations always have somewhere to go.
void UIController::ensureParts() {
    // Parts already assigned are kept, so awake after bind makes no second pair.
    if (!camera) camera = node()->addComponent<CameraControls>();
    if (!flow) flow = node()->addComponent<SceneFlow>();
    // A callback rather than a stored flag, so the camera gets the dialog's present state whenever
    // it asks.
    camera->blocked = [this] { return isReturnDialogShowing(); };
}

void UIController::awake() {
    ensureParts();
    if (transition) transition->ShowCover(false);
    // The pictures are drawn once per run, when the first play scene needs them.
    if (engine::Renderer* r = world()->service<engine::Renderer>()) registerPlayInterfaceArt(r->textures());
    // The ad client is optional: without one the bottom strip keeps its layout place.
    if (!googleMobileAdsClient) googleMobileAdsClient = Helper::Ads::findBannerSpace(*world());
}

void UIController::start() {
    // Only unset members are looked up, so an input or rig supplied beforehand wins. The rig must
    // be found before it is handed to the camera controls.
    if (!input) input = world()->service<engine::Input>();
    if (!stageCamera) stageCamera = world()->findFirst<StageCamera>();
    if (!camera->stageCamera) camera->stageCamera = stageCamera;
    if (!camera->input) camera->input = input;
    // If the layout left the dialog active, the scene would open with its keys blocked and the
    // back key already meaning yes.
    hideReturnDialogAtOnce();
    if (googleMobileAdsClient) {
        googleMobileAdsClient->isChangeBannerHeightInPixels = true;
        adjustBottomSize();
    }
}

void UIController::playSE(const char* clip) {
    // The controller hears the clip too (the headless report); without it, the sound alone.
    if (GameController* g = GameController::Instance()) g->playSE(clip);
    else if (SoundManager* s = SoundManager::Instance()) s->playSE(clip);
}

// --- every frame --------------------------------------------------------------------------

void UIController::update() {
    if (googleMobileAdsClient) adjustBottomSize();

    // The back key opens the dialog, and pressed again while it is showing it confirms the return.
    if (SceneFlow::backKeyPressed(input)) {
        if (isReturnDialogShowing()) actionBackToCreationYES();
        else actionBackToCreation();
    }

    // Keys are read before the train calls below, so a press acts on the train in the same frame.
    stepKeys();

    GameController* g = GameController::Instance();
    // Button and key share one condition, so holding both still gives a single call per frame.
    if ((isPressAccel || isKeyAccel) && g) g->trainAccel();
    if ((isPressBrake || isKeyBrake) && g) g->trainBrake();

    // Level 0 turns the pointer to 90 degrees, 0.5 to 0 and 1 to -90, half a turn in all.
    if (g && g->state == GameController::STATE::TRAIN_PLAY && speedPointer)
        speedPointer->rotation = 90.0f - 180.0f * g->getSpeedLevel();

    if (input && input->primaryPressed() && tapEffects)
        tapEffects->Tap(camera->panelLocal(input->primaryPosition()));
}

// The held flags are cleared while the dialog is showing, so keys do not drive the train behind
// it. A key still down when it closes counts as a new press and sounds again.
void UIController::stepKeys() {
    if (!input || isReturnDialogShowing()) {
        isKeyAccel = isKeyBrake = false;
        return;
    }
    using engine::GamepadButton;
    using engine::Key;
    const engine::Input& in = *input;
    // The train needs keys that are held, since every frame adds a step. The camera target and the
    // vibration use pressed, so that holding the key does not repeat them.
    auto held = [&](Key a, Key b, GamepadButton pad) { return in.keyHeld(a) || in.keyHeld(b) || in.gamepadHeld(pad); };
    auto pressed = [&](Key a, GamepadButton pad) { return in.keyPressed(a) || in.gamepadPressed(pad); };
    const bool accel = held(Key::Up, Key::W, GamepadButton::A);
    const bool brake = held(Key::Down, Key::S, GamepadButton::B);
    // The same sound as the on-screen button, once per press.
    if (accel && !isKeyAccel) playSE("SE304_game_accel");
    if (brake && !isKeyBrake) playSE("SE304_game_brake");
    // Stored after the sound checks, which need the previous frame's values to notice a new press.
    isKeyAccel = accel;
    isKeyBrake = brake;
    if (pressed(Key::N, GamepadButton::RightShoulder)) actionCameraTargetChangeForward();
    if (pressed(Key::B, GamepadButton::LeftShoulder)) actionCameraTargetChangeBack();
    if (pressed(Key::V, GamepadButton::Y)) actionVibrate();
}

void UIController::adjustBottomSize() {
    if (googleMobileAdsClient && Bottom && canvasRect)
        Helper::Ads::adjustBottomBar(*googleMobileAdsClient, *canvasRect, *Bottom);
}

// --- buttons ------------------------------------------------------------------------------

void UIController::pressAccel() {
    // The press itself does not touch the train; update calls trainAccel each frame until the
    // release clears the flag.
    playSE("SE304_game_accel");
    isPressAccel = true;
}
void UIController::releaseAccel() { isPressAccel = false; }
void UIController::pressBrake() {
    playSE("SE304_game_brake");
    isPressBrake = true;
}
void UIController::releaseBrake() { isPressBrake = false; }
void UIController::actionTrainAccel() {
    if (GameController* g = GameController::Instance()) g->trainAccel();
}
void UIController::actionTrainBrake() {
    if (GameController* g = GameController::Instance()) g->trainBrake();
}
void UIController::pressZoomIn() { camera->pressZoomIn(); }
void UIController::releaseZoomIn() { camera->releaseZoomIn(); }
void UIController::pressZoomOut() { camera->pressZoomOut(); }
void UIController::releaseZoomOut() { camera->releaseZoomOut(); }
void UIController::pressJoystickOrbit(int pointerId) { camera->pressJoystickOrbit(pointerId); }
void UIController::releaseJoystickOrbit() { camera->releaseJoystickOrbit(); }

void UIController::actionCameraTargetChangeForward() {
    playSE("SE303_game_camera_forward");
    if (GameController* g = GameController::Instance()) g->cameraTargetWagonChangeForward();
}
void UIController::actionCameraTargetChangeBack() {
    playSE("SE303_game_camera_back");
    if (GameController* g = GameController::Instance()) g->cameraTargetWagonChangeBack();
}

void UIController::actionVibrate() {
    // A press with nothing to feel on most desktops still answers with a sound.
    playSE("SE901_common_btn_default");
    // The sound comes before this check, so a press is answered even with vibration switched off.
    if (!Define::isVibOn()) return;
    PlatformUtility::VibrateVeryShort();
    engine::Log::info("Vib:", world()->time().time);
}

void UIController::actionMenuReturnTitleConfirmOpen() { playSE("SE901_common_btn_default"); }

// --- touches on the railway -----------------------------------------------------------------

void UIController::pressTouchHandlingPanel(const engine::PointerEventData& e) {
    // One touch serves both: the camera may begin a drag, and the railway gets the same press at
    // once, before it is known whether a drag will follow.
    camera->pressTouchHandlingPanel(e);
    flipPointAt(e.position);
}
void UIController::dragTouchHandlingPanel(const engine::PointerEventData& e) { camera->dragTouchHandlingPanel(e); }
void UIController::releaseTouchHandlingPanel(const engine::PointerEventData& e) {
    // Read before the camera handles the release, so the flags still describe the gesture that is
    // ending. WorldTouch is then told whether this touch moved or zoomed the camera.
    const bool dragged = camera->isMoveCameraOnDrag || camera->isZoomCameraOnPinch;
    camera->releaseTouchHandlingPanel(e);
    if (WorldTouch* t = worldTouch.get()) t->release(e.position, dragged);
}

void UIController::flipPointAt(glm::vec2 screen) {
    // When present, worldTouch takes the whole press; the ray below is the fallback and can only
    // switch points.
    if (WorldTouch* t = worldTouch.get()) {
        t->press(screen);
        return;
    }
    engine::WorldPicker* picker = world()->service<engine::WorldPicker>();
    if (!picker) return;
    engine::PickOptions options;
    options.meshBounds = false;  // points answer to their colliders only
    engine::Node* hit = picker->raycast(screen, options, stageCamera ? stageCamera->cam : nullptr);
    if (!hit || hit->name() != "PointCollider") return;
    engine::Node* point = hit->parent();
    // The Pin sits two levels above the collider, on the parent of its parent. If either level or
    // the component is missing, nothing is switched.
    Pin* pin = point && point->parent() ? point->parent()->getComponent<Pin>() : nullptr;
    if (pin && pin->isPoint()) pin->changeSwitchState();
}

// --- return dialog --------------------------------------------------------------------------

bool UIController::isReturnDialogShowing() const { return subPanelReturn && subPanelReturn->node()->activeSelf(); }

// Also returns the dialog to its hidden pose and zero alpha without a tween, which lets it serve
// both for set-up and for the end of the closing fade.
void UIController::hideReturnDialogAtOnce() {
    if (!subPanelReturn) return;
    groupOf(subPanelReturn->node())->alpha = 0.0f;
    if (engine::Node* d = dialogOf(subPanelReturn)) {
        groupOf(d)->alpha = 0.0f;
        engine::RectTransform::of(d)->anchoredPosition = kDialogHidden;
        d->setActive(false);
    }
    subPanelReturn->node()->setActive(false);
}

void UIController::actionBackToCreation() {
    playSE("SE901_common_btn_default");
    engine::TweenManager* tw = engine::tweensOf(node());
    engine::Node* d = dialogOf(subPanelReturn);
    if (!subPanelReturn || !d) return;
    // A closing fade left running would end in hideReturnDialogAtOnce and shut the dialog that is
    // now being opened.
    closeFade_.kill();
    dialogFade_.kill();
    // From here isReturnDialogShowing is true, so the train keys are blocked from the start of the
    // fade, not from its end.
    subPanelReturn->node()->setActive(true);
    d->setActive(true);
    engine::CanvasGroup* panel = groupOf(subPanelReturn->node());
    engine::CanvasGroup* dialog = groupOf(d);
    engine::RectTransform* drt = engine::RectTransform::of(d);
    panel->alpha = 0.0f;
    dialog->alpha = 0.0f;
    drt->anchoredPosition = kDialogHidden;
    // Without a tween manager the dialog takes its final pose at once.
    if (!tw) {
        panel->alpha = dialog->alpha = 1.0f;
        drt->anchoredPosition = kDialogShown;
        return;
    }
    auto fade = [tw](engine::CanvasGroup* g) {
        return tw->to<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 1.0f, 0.5f)
            .setEase(engine::Ease::OutQuint)
            .setTarget(g->node());
    };
    // All three tweens are inserted at time 0, so both fades and the slide run together for 0.5
    // seconds.
    dialogFade_ = tw->sequence()
                      .insert(0.0f, fade(panel))
                      .insert(0.0f, fade(dialog))
                      .insert(0.0f, tw->to<glm::vec2>([drt] { return drt->anchoredPosition; },
                                                      [drt](glm::vec2 v) { drt->anchoredPosition = v; },
                                                      kDialogShown, 0.5f)
                                        .setEase(engine::Ease::OutSine)
                                        .setTarget(d))
                      .setTarget(node());
    dialogFade_.play();
}

void UIController::actionBackToCreationNO() {
    playSE("SE902_common_btn_close");
    if (!subPanelReturn) return;
    dialogFade_.kill();
    closeFade_.kill();
    engine::CanvasGroup* panel = groupOf(subPanelReturn->node());
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!tw) {
        hideReturnDialogAtOnce();
        return;
    }
    // The panel is switched off only when the 0.2 second fade completes, so the dialog counts as
    // showing until then.
    closeFade_ = tw->to<float>([panel] { return panel->alpha; }, [panel](float v) { panel->alpha = v; }, 0.0f, 0.2f)
                     .setEase(engine::Ease::OutQuint)
                     .setTarget(node())
                     .onComplete([this] { hideReturnDialogAtOnce(); });
}

bool UIController::isLeaving() const { return flow && flow->isLeaving(); }

void UIController::actionBackToCreationYES() {
    // A second press while leaving would start a second scene change.
    if (isLeaving()) return;
    playSE("SE901_common_btn_default");
    if (SoundManager* s = SoundManager::Instance()) {
        s->stopSETrain();
        s->stopBGM();
    }
    flow->leave(SceneFlow::hub(*world(), {SceneName::Title}));
}

// --- controller signals ---------------------------------------------------------------------

void UIController::updateDisplayUI() { ++displayUpdates; }

void UIController::Ready() {
    isReady = true;
    // The railway takes touches while the cover fades away.
    flow->ready();
}

// Each message is stored and logged, but only the first opens a panel; later calls leave that
// panel as it is.
void UIController::showLoadError(const std::string& message) {
    loadError = message;
    engine::Log::error("Game: ", message);
    if (errorPanel) return;
    errorPanel = LoadErrorPanel::show(*node(), message);
    errorPanel->onBack = [this] {
        playSE("SE902_common_btn_close");
        actionBackFromLoadError();
    };
}

// Goes to the same hub as a confirmed return, without asking first.
void UIController::actionBackFromLoadError() { flow->go(SceneFlow::hub(*world(), {SceneName::Title})); }

}  // namespace Velorin::Kivuto
