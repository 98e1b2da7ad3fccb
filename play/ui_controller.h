// The play scene's on-screen interface: hold-to-act accelerator and brake, zoom buttons,
// the orbit joystick, the speed needle, camera-target buttons, the vibration button,
// touches on the railway (drag to orbit, hold to stop following, pinch or the mouse wheel
// to zoom, a tap burst at every touch, a tap on a point flips it), the back key and the
// return dialog, and the bottom strip kept above an advertising banner. Also the ready
// signal once the train runs, and the message shown when a stage cannot be loaded.
//
//   auto* ui = node->addComponent<UIController>();
//   ui->bind(buildPlayInterfaceLayout(canvasParent));   // the scene's layout
//   ui->showLoadError("The stage \"stage9\" could not be loaded.");
//   ui->actionBackFromLoadError();   // "Creation" when that scene exists, else ends the run
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/world_picker.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Input;
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace Velorin::Kivuto {

class GameController;
class SoundManager;
class StageCamera;
class TapEffects;
class Transition;
struct PlayInterfaceLayout;

// What the advertising client tells the interface about its banner; the client component
// (object "GoogleMobileAdsClient") carries it beside its own fields.
struct BannerSpace {
    virtual ~BannerSpace() = default;
    bool isChangeBannerHeightInPixels = false;
    float bannerHeightInPixels = 0.0f;
    float bannerMarginPixels = 0.0f;
    float safeAreaOffsetPixels = 0.0f;
};

class UIController : public engine::Component {
public:
    static constexpr const char* kBackScene = "Creation";
    static constexpr float joyStickMoveLimit = 40.0f;
    static constexpr float kHoldSeconds = 0.15f;
    static constexpr glm::vec2 kDialogHidden{0.0f, 68.8f};
    static constexpr glm::vec2 kDialogShown{0.0f, 58.8f};
    static constexpr float kNoTimer = -std::numeric_limits<float>::infinity();

    bool isReady = false;
    int displayUpdates = 0;
    std::string loadError;                // empty while nothing failed
    engine::Ref<engine::Node> errorPanel;  // "LoadError" with "Message" and "Back"
    // How the run ends when there is no scene to go back to; none: the World is told to quit.
    std::function<void()> endRun;

    // --- layout (bind) ------------------------------------------------------------------
    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::RectTransform* cameraJoystickParent = nullptr;
    engine::RectTransform* cameraJoystick = nullptr;
    engine::RectTransform* speedPointer = nullptr;
    engine::RectTransform* touchHandlingPanel = nullptr;
    engine::RectTransform* subPanelReturn = nullptr;
    TapEffects* tapEffects = nullptr;
    Transition* transition = nullptr;
    BannerSpace* googleMobileAdsClient = nullptr;
    // The rig and the input; found in start() when not set.
    StageCamera* stageCamera = nullptr;
    engine::Input* input = nullptr;

    // --- control state ------------------------------------------------------------------
    bool isPressJoystickOrbit = false, isPressZoomIn = false, isPressZoomOut = false;
    bool isPressAccel = false, isPressBrake = false;
    glm::vec2 cameraJoystickVec{0.0f};
    int touchCount = 0;
    bool isPauseCameraOnTouch = false, isMoveCameraOnDrag = false, isZoomCameraOnPinch = false;
    bool isPauseTrainOnTouch = false;
    float touchTime = kNoTimer;
    glm::vec2 dragStartLocalPos{0.0f};
    float dragStartCameraHorizontal = 0.0f, dragStartCameraVertical = 0.0f;
    // Mouse wheel zoom per notch, standing in for the pinch on the desktop.
    float wheelZoomStep = 0.5f;
    // Keys and pad held like the controls: Up/W and Down/S (pad A and B) drive, Left/Right,
    // A/D and R/F (the right stick) orbit, Q/E (the triggers) zoom, N/B (the shoulders) move
    // the camera target, V (pad Y) vibrates; the pad's Back is the back key.
    bool isKeyAccel = false, isKeyBrake = false;

    // Connects the controls of a built layout to the operations below.
    void bind(const PlayInterfaceLayout& layout);

    void awake() override;
    void start() override;
    void update() override;

    // --- operations of the controls -----------------------------------------------------
    void pressAccel();
    void releaseAccel();
    void pressBrake();
    void releaseBrake();
    void actionTrainAccel();
    void actionTrainBrake();
    void pressZoomIn();
    void releaseZoomIn();
    void pressZoomOut();
    void releaseZoomOut();
    void pressJoystickOrbit(int pointerId = 0);
    void releaseJoystickOrbit();
    void actionCameraTargetChangeForward();
    void actionCameraTargetChangeBack();
    void actionVibrate();
    void actionMenuReturnTitleConfirmOpen();
    void actionBackToCreation();
    void actionBackToCreationYES();
    void actionBackToCreationNO();
    void pressTouchHandlingPanel(const engine::PointerEventData& e);
    void dragTouchHandlingPanel(const engine::PointerEventData& e);
    void releaseTouchHandlingPanel(const engine::PointerEventData& e);
    void adjustBottomSize();

    bool isReturnDialogShowing() const;
    bool isLeaving() const { return leaving_; }

    void updateDisplayUI();
    // The scene is running: lift the cover.
    void Ready();
    void showLoadError(const std::string& message);
    void actionBackFromLoadError();

private:
    GameController* game() const;
    SoundManager* sound();
    void playSE(const char* clip);
    glm::vec2 panelLocal(glm::vec2 screen) const;
    void stepJoystick();
    void stepKeys();
    void stepPinch();
    void flipPointAt(glm::vec2 screen);
    void hideReturnDialogAtOnce();
    void leaveScene();

    engine::Ref<GameController> game_;
    engine::Ref<SoundManager> sound_;
    bool soundLooked_ = false;  // looked up once: the search would allocate every frame
    int joystickPointer_ = 0;
    bool leaving_ = false;
    engine::Sequence dialogFade_;
    engine::Tween closeFade_;
    std::unique_ptr<engine::WorldPicker> picker_;
};

}  // namespace Velorin::Kivuto
