#include "play/ui_controller.h"

#include <cmath>

#include "engine/app/app_services.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/play_interface_layout.h"
#include "content/ui/pointer_relay.h"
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
#include "play/game_controller.h"
#include "play/stage_camera.h"
#include "presentation/tap_effects.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/transition.h"
#include "shell/sound_manager.h"
#include "track/pin.h"

namespace Velorin::Kivuto {
namespace {

engine::CanvasGroup* groupOf(engine::Node* n) {
    if (!n) return nullptr;
    auto* g = n->getComponent<engine::CanvasGroup>();
    return g ? g : n->addComponent<engine::CanvasGroup>();
}

engine::Node* dialogOf(const engine::RectTransform* panel) { return panel ? panel->node()->find("Dialog") : nullptr; }

// Breaks a message at spaces into lines of about `width` characters (texts do not wrap).
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t line = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        const std::size_t word = j - i;
        if (line > 0 && line + 1 + word > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out.append(text, i, word);
        line += word;
        i = j + 1;
    }
    return out;
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------

void UIController::bind(const PlayInterfaceLayout& ui) {
    canvasRect = ui.canvasRect;
    Bottom = ui.Bottom;
    cameraJoystickParent = ui.cameraJoystickParent;
    cameraJoystick = ui.cameraJoystick;
    speedPointer = ui.speedPointer;
    touchHandlingPanel = ui.touchHandlingPanel;
    subPanelReturn = ui.subPanelReturn;
    tapEffects = ui.tapEffects;
    if (ui.transitionCover) {
        transition = ui.transitionCover->addComponent<Transition>();
        transition->CoverCanvasGroup = ui.transitionCover->getComponent<engine::CanvasGroup>();
        transition->ShowCover(false);
    }
    auto hold = [](PointerRelay* r, auto press, auto release) {
        if (!r) return;
        r->down.add([press](engine::PointerEventData&) { press(); });
        r->up.add([release](engine::PointerEventData&) { release(); });
    };
    hold(ui.accel, [this] { pressAccel(); }, [this] { releaseAccel(); });
    hold(ui.brake, [this] { pressBrake(); }, [this] { releaseBrake(); });
    hold(ui.zoomIn, [this] { pressZoomIn(); }, [this] { releaseZoomIn(); });
    hold(ui.zoomOut, [this] { pressZoomOut(); }, [this] { releaseZoomOut(); });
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

void UIController::awake() {
    if (transition) transition->ShowCover(false);
    // The pictures are drawn once per run, when the first play scene needs them.
    if (engine::Renderer* r = world()->service<engine::Renderer>()) registerPlayInterfaceArt(r->textures());
    // The ad client is optional: without one the bottom strip keeps its layout place.
    if (!googleMobileAdsClient)
        if (engine::Node* n = world()->findNode("GoogleMobileAdsClient"))
            for (const auto& c : n->components())
                if (auto* b = dynamic_cast<BannerSpace*>(c.get())) googleMobileAdsClient = b;
}

void UIController::start() {
    if (!input)
        input = world()->service<engine::Input>();
    if (!stageCamera) stageCamera = world()->findFirst<StageCamera>();
    hideReturnDialogAtOnce();
    if (googleMobileAdsClient) {
        googleMobileAdsClient->isChangeBannerHeightInPixels = true;
        adjustBottomSize();
    }
}

GameController* UIController::game() const {
    if (!game_) const_cast<UIController*>(this)->game_ = world()->findFirst<GameController>();
    return game_.get();
}

SoundManager* UIController::sound() {
    if (!sound_ && !soundLooked_) {
        soundLooked_ = true;
        sound_ = world()->findFirst<SoundManager>();
    }
    return sound_.get();
}

void UIController::playSE(const char* clip) {
    if (GameController* g = game()) g->playSE(clip);
    else if (SoundManager* s = sound()) s->playSE(clip);
}

glm::vec2 UIController::panelLocal(glm::vec2 screen) const {
    if (!touchHandlingPanel) return screen;
    return touchHandlingPanel->screenToLocal(screen).value_or(glm::vec2(0.0f));
}

// --- every frame --------------------------------------------------------------------------

void UIController::update() {
    if (googleMobileAdsClient) adjustBottomSize();

    if (input && (input->keyPressed(engine::Key::Escape) || input->keyPressed(engine::Key::U) ||
                  input->gamepadPressed(engine::GamepadButton::Back))) {
        if (isReturnDialogShowing()) actionBackToCreationYES();
        else actionBackToCreation();
    }

    stepKeys();

    if (isPressZoomIn && stageCamera) {
        stageCamera->setZoom(stageCamera->zoom() - 0.1f);
        if (SoundManager* s = sound()) s->playSEBtnZoomIn();
    }
    if (isPressZoomOut && stageCamera) {
        stageCamera->setZoom(stageCamera->zoom() + 0.1f);
        if (SoundManager* s = sound()) s->playSEBtnZoomOut();
    }
    GameController* g = game();
    if ((isPressAccel || isKeyAccel) && g) g->trainAccel();
    if ((isPressBrake || isKeyBrake) && g) g->trainBrake();

    if (isPressJoystickOrbit) stepJoystick();

    if (g && g->state == GameController::STATE::TRAIN_PLAY && speedPointer)
        speedPointer->rotation = 90.0f - 180.0f * g->getSpeedLevel();

    if (touchTime >= 0.0f) {
        touchTime += world()->time().deltaTime;
        if (touchTime >= kHoldSeconds) {
            isPauseCameraOnTouch = true;
            if (g) g->cameraMode = GameController::CAMERA_MODE::STAY;
            touchTime = kNoTimer;
        }
    }

    stepPinch();

    if (input && input->primaryPressed() && tapEffects) tapEffects->Tap(panelLocal(input->primaryPosition()));
}

void UIController::stepKeys() {
    if (!input || isReturnDialogShowing()) {
        isKeyAccel = isKeyBrake = false;
        return;
    }
    using engine::GamepadAxis;
    using engine::GamepadButton;
    using engine::Key;
    const engine::Input& in = *input;
    auto held = [&](Key a, Key b, GamepadButton pad) { return in.keyHeld(a) || in.keyHeld(b) || in.gamepadHeld(pad); };
    auto pressed = [&](Key a, Key b, GamepadButton pad) {
        return in.keyPressed(a) || in.keyPressed(b) || in.gamepadPressed(pad);
    };
    const bool accel = held(Key::Up, Key::W, GamepadButton::A);
    const bool brake = held(Key::Down, Key::S, GamepadButton::B);
    // The same sound as the on-screen button, once per press.
    if (accel && !isKeyAccel) playSE("SE304_game_accel");
    if (brake && !isKeyBrake) playSE("SE304_game_brake");
    isKeyAccel = accel;
    isKeyBrake = brake;
    if (pressed(Key::N, Key::N, GamepadButton::RightShoulder)) actionCameraTargetChangeForward();
    if (pressed(Key::B, Key::B, GamepadButton::LeftShoulder)) actionCameraTargetChangeBack();
    if (pressed(Key::V, Key::V, GamepadButton::Y)) actionVibrate();
    if (!stageCamera) return;
    // Orbit as the joystick at its edge does; the stick's deflection as the knob's.
    glm::vec2 orbit(0.0f);
    if (in.keyHeld(Key::A) || in.keyHeld(Key::Left)) orbit.x -= 1.0f;
    if (in.keyHeld(Key::D) || in.keyHeld(Key::Right)) orbit.x += 1.0f;
    if (in.keyHeld(Key::R)) orbit.y += 1.0f;
    if (in.keyHeld(Key::F)) orbit.y -= 1.0f;
    orbit.x += in.gamepadAxisValue(GamepadAxis::RightX);
    orbit.y -= in.gamepadAxisValue(GamepadAxis::RightY);
    orbit = glm::clamp(orbit, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (orbit != glm::vec2(0.0f)) {
        stageCamera->setHorigontal(stageCamera->horigontal() + orbit.x * -0.9f);
        stageCamera->setVertical(stageCamera->vertical() + orbit.y * 0.9f);
    }
    float zoom = 0.0f;
    if (in.keyHeld(Key::Q)) zoom -= 0.1f;
    if (in.keyHeld(Key::E)) zoom += 0.1f;
    zoom += 0.1f * (in.gamepadAxisValue(GamepadAxis::RightTrigger) - in.gamepadAxisValue(GamepadAxis::LeftTrigger));
    if (zoom != 0.0f) {
        stageCamera->setZoom(stageCamera->zoom() + zoom);
        if (SoundManager* s = sound()) zoom < 0 ? s->playSEBtnZoomIn() : s->playSEBtnZoomOut();
    }
}

void UIController::stepJoystick() {
    if (!cameraJoystickParent || !input) return;
    const engine::Pointer* p = input->pointer(joystickPointer_);
    const glm::vec2 screen = p ? p->position : input->primaryPosition();
    const glm::vec2 local = glm::clamp(cameraJoystickParent->screenToLocal(screen).value_or(glm::vec2(0.0f)),
                                       glm::vec2(-joyStickMoveLimit), glm::vec2(joyStickMoveLimit));
    if (cameraJoystick) cameraJoystick->anchoredPosition = local;
    cameraJoystickVec = local / joyStickMoveLimit;
    if (stageCamera) {
        stageCamera->setHorigontal(stageCamera->horigontal() + cameraJoystickVec.x * -0.9f);
        stageCamera->setVertical(stageCamera->vertical() + cameraJoystickVec.y * 0.9f);
    }
}

void UIController::stepPinch() {
    if (!input || !stageCamera) return;
    if (isZoomCameraOnPinch && input->touchCount() == 2) {
        const engine::Pointer* a = input->touch(0);
        const engine::Pointer* b = input->touch(1);
        const float before = glm::distance(a->framePosition, b->framePosition);
        const float now = glm::distance(a->position, b->position);
        const float d = before - now;
        if (d != 0.0f) {
            stageCamera->setZoom(stageCamera->zoom() + d * 0.03f);
            engine::Log::info("deltaMagnitudeDiff:", d);
            engine::Log::info("Pinch!");
        }
    }
    // The wheel stands in for the pinch where there is a mouse: up brings the camera closer.
    const float wheel = input->wheelDelta().y;
    if (wheel != 0.0f && !isReturnDialogShowing()) stageCamera->setZoom(stageCamera->zoom() - wheel * wheelZoomStep);
}

void UIController::adjustBottomSize() {
    BannerSpace* ad = googleMobileAdsClient;
    if (!ad || !ad->isChangeBannerHeightInPixels || !Bottom || !canvasRect) return;
    const engine::Canvas* canvas = canvasRect->node()->getComponent<engine::Canvas>();
    const float screenHeight = canvas ? canvas->screenSize().y : 0.0f;
    if (screenHeight <= 0.0f) return;  // no screen yet: try again next frame
    const float offsetPixel = ad->bannerHeightInPixels + ad->bannerMarginPixels + ad->safeAreaOffsetPixels;
    const float offset = canvasRect->size().y * offsetPixel / screenHeight;
    Bottom->anchoredPosition.y = offset;
    engine::Log::info("offsetPixel:", offsetPixel, ", offset:", offset, ", Canvas.sizeDelta:", canvasRect->size().x,
                      ", ", canvasRect->size().y);
    engine::Log::info("Bottom.anchoredPosition:", Bottom->anchoredPosition.x, ", ", Bottom->anchoredPosition.y);
    ad->isChangeBannerHeightInPixels = false;
}

// --- buttons ------------------------------------------------------------------------------

void UIController::pressAccel() {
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
    if (GameController* g = game()) g->trainAccel();
}
void UIController::actionTrainBrake() {
    if (GameController* g = game()) g->trainBrake();
}
void UIController::pressZoomIn() { isPressZoomIn = true; }
void UIController::releaseZoomIn() { isPressZoomIn = false; }
void UIController::pressZoomOut() { isPressZoomOut = true; }
void UIController::releaseZoomOut() { isPressZoomOut = false; }

void UIController::pressJoystickOrbit(int pointerId) {
    joystickPointer_ = pointerId;
    isPressJoystickOrbit = true;
}
void UIController::releaseJoystickOrbit() {
    isPressJoystickOrbit = false;
    if (cameraJoystick) cameraJoystick->anchoredPosition = {0.0f, 0.0f};
    cameraJoystickVec = {0.0f, 0.0f};
}

void UIController::actionCameraTargetChangeForward() {
    playSE("SE303_game_camera_forward");
    if (GameController* g = game()) g->cameraTargetWagonChangeForward();
}
void UIController::actionCameraTargetChangeBack() {
    playSE("SE303_game_camera_back");
    if (GameController* g = game()) g->cameraTargetWagonChangeBack();
}

void UIController::actionVibrate() {
    // A press with nothing to feel on most desktops still answers with a sound.
    playSE("SE901_common_btn_default");
    if (!Define::isVibOn()) return;
    PlatformUtility::VibrateVeryShort();
    engine::Log::info("Vib:", world()->time().time);
}

void UIController::actionMenuReturnTitleConfirmOpen() { playSE("SE901_common_btn_default"); }

// --- touches on the railway -----------------------------------------------------------------

void UIController::pressTouchHandlingPanel(const engine::PointerEventData& e) {
    ++touchCount;
    if (touchCount == 1) {
        touchTime = 0.0f;
        dragStartLocalPos = panelLocal(e.position);
        if (stageCamera) {
            dragStartCameraHorizontal = stageCamera->horigontal();
            dragStartCameraVertical = stageCamera->vertical();
        }
    }
    flipPointAt(e.position);
}

void UIController::dragTouchHandlingPanel(const engine::PointerEventData& e) {
    if (isZoomCameraOnPinch) return;
    if (input && input->touchCount() == 2) {
        isZoomCameraOnPinch = true;
        isMoveCameraOnDrag = false;
        return;
    }
    const float k = isPauseCameraOnTouch ? 80.0f : 30.0f;
    const glm::vec2 a = (panelLocal(e.position) - dragStartLocalPos) / 375.0f * k;
    if (touchTime >= 0.0f) {
        // A small wobble of a finger that is being held is not a drag yet.
        if (a.x * a.x + a.y * a.y < 2.0f) return;
        isMoveCameraOnDrag = true;
        touchTime = kNoTimer;
    }
    if (stageCamera) {
        stageCamera->setHorigontal(dragStartCameraHorizontal + a.x);
        stageCamera->setVertical(dragStartCameraVertical - a.y);
    }
}

void UIController::releaseTouchHandlingPanel(const engine::PointerEventData&) {
    touchCount = std::max(0, touchCount - 1);
    if (touchCount > 0) return;
    if (isPauseCameraOnTouch)
        if (GameController* g = game()) g->cameraMode = GameController::CAMERA_MODE::AUTO;
    isPauseCameraOnTouch = isMoveCameraOnDrag = isZoomCameraOnPinch = false;
    touchTime = kNoTimer;
}

void UIController::flipPointAt(glm::vec2 screen) {
    if (!picker_) {
        picker_ = std::make_unique<engine::WorldPicker>(*world());
        picker_->options().meshBounds = false;  // points answer to their colliders only
    }
    if (stageCamera && stageCamera->cam) picker_->setCamera(stageCamera->cam);
    engine::Node* hit = picker_->raycast(screen);
    if (!hit || hit->name() != "PointCollider") return;
    engine::Node* point = hit->parent();
    Pin* pin = point && point->parent() ? point->parent()->getComponent<Pin>() : nullptr;
    if (pin && pin->isPoint()) pin->changeSwitchState();
}

// --- return dialog --------------------------------------------------------------------------

bool UIController::isReturnDialogShowing() const { return subPanelReturn && subPanelReturn->node()->activeSelf(); }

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
    closeFade_.kill();
    dialogFade_.kill();
    subPanelReturn->node()->setActive(true);
    d->setActive(true);
    engine::CanvasGroup* panel = groupOf(subPanelReturn->node());
    engine::CanvasGroup* dialog = groupOf(d);
    engine::RectTransform* drt = engine::RectTransform::of(d);
    panel->alpha = 0.0f;
    dialog->alpha = 0.0f;
    drt->anchoredPosition = kDialogHidden;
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
    closeFade_ = tw->to<float>([panel] { return panel->alpha; }, [panel](float v) { panel->alpha = v; }, 0.0f, 0.2f)
                     .setEase(engine::Ease::OutQuint)
                     .setTarget(node())
                     .onComplete([this] { hideReturnDialogAtOnce(); });
}

void UIController::actionBackToCreationYES() {
    // A second press while leaving would start a second scene change.
    if (leaving_) return;
    leaving_ = true;
    playSE("SE901_common_btn_default");
    if (SoundManager* s = sound()) {
        s->stopSETrain();
        s->stopBGM();
    }
    leaveScene();
}

void UIController::leaveScene() {
    // The loading scene takes over the way back once it exists; until then the creation
    // scene is loaded directly, or the run ends when there is none.
    if (!transition || !transition->CoverCanvasGroup) {
        actionBackFromLoadError();
        return;
    }
    transition->CoverCanvasGroup->blocksRaycasts = true;
    transition->ShowCallBack = [this] { actionBackFromLoadError(); };
    transition->ShowCover(true);
}

// --- controller signals ---------------------------------------------------------------------

void UIController::updateDisplayUI() { ++displayUpdates; }

void UIController::Ready() {
    isReady = true;
    if (!transition) return;
    // The railway takes touches while the cover fades away.
    if (transition->CoverCanvasGroup) transition->CoverCanvasGroup->blocksRaycasts = false;
    transition->HideCover(true);
}

void UIController::showLoadError(const std::string& message) {
    loadError = message;
    engine::Log::error("Game: ", message);
    if (errorPanel) return;
    // Over everything, the cover included: the message is for the grown-up, the house
    // picture the way back for the child.
    engine::Node* panel = node()->addChild("LoadError");
    auto* rt = panel->addComponent<engine::RectTransform>();
    rt->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->sizeDelta = {0.0f, 0.0f};
    panel->addComponent<engine::Image>()->color = {0.05f, 0.05f, 0.15f, 0.75f};  // takes the scene's touches
    engine::Node* frame = panel->addChild("Frame");
    auto* frt = frame->addComponent<engine::RectTransform>();
    frt->sizeDelta = {960.0f, 420.0f};
    auto* frameImage = frame->addComponent<engine::Image>();
    frameImage->sprite = playSprite(PlaySprite::DialogFrame);
    frameImage->type = engine::Image::Type::Sliced;
    engine::Node* msg = panel->addChild("Message");
    auto* mrt = msg->addComponent<engine::RectTransform>();
    mrt->anchoredPosition = {0.0f, 80.0f};
    mrt->sizeDelta = {880.0f, 180.0f};
    auto* text = msg->addComponent<engine::Text>(wrapped(message, 52));
    text->color = {0.2f, 0.19f, 0.27f, 1.0f};
    text->fontSize = 30;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::Node* back = panel->addChild("Back");
    auto* brt = back->addComponent<engine::RectTransform>();
    brt->anchoredPosition = {0.0f, -90.0f};
    brt->sizeDelta = {150.0f, 150.0f};
    back->addComponent<engine::Image>()->sprite = playSprite(PlaySprite::Return);
    back->addComponent<engine::Button>()->onClick.add([this] {
        playSE("SE902_common_btn_close");
        actionBackFromLoadError();
    });
    errorPanel = panel;
}

void UIController::actionBackFromLoadError() {
    engine::World* w = world();
    if (!w) return;
    if (w->hasScene(kBackScene)) {
        w->loadScene(kBackScene);
        return;
    }
    if (endRun) {
        endRun();
        return;
    }
    auto* app = w->service<engine::AppServices>();
    if (!app || !app->quit()) w->quit();
}

}  // namespace Velorin::Kivuto
