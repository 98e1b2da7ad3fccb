// The play scene's on-screen interface, and the one name the rest of the scene knows it by:
// hold-to-act accelerator and brake (and their keys), the speed needle, camera-target
// buttons, the vibration button, a tap burst at every touch, a tap on a point flips it, the
// back key and the return dialog, and the bottom strip kept above an advertising banner.
// Also the ready signal once the train runs, and the message shown when a stage cannot be
// loaded. What moves the camera is `camera` (CameraControls), how the scene is left is
// `flow` (SceneFlow), the message is a LoadErrorPanel; the controls reach them through here.
//
//   auto* ui = node->addComponent<UIController>();
//   ui->bind(buildPlayInterfaceLayout(canvasParent));   // the scene's layout
//   ui->showLoadError("The stage \"stage9\" could not be loaded.");
//   ui->actionBackFromLoadError();   // "Creation" when that scene exists, else ends the run
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "services/ad_spaces.h"

namespace engine {
class Camera;
class Input;
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace Velorin::Kivuto {

class CameraControls;
class GameController;
class LoadErrorPanel;
class SceneFlow;
class StageCamera;
class TapEffects;
class Transition;
class WorldTouch;
struct PlayInterfaceLayout;

class UIController : public engine::Component {
public:
    static constexpr glm::vec2 kDialogHidden{0.0f, 68.8f};
    static constexpr glm::vec2 kDialogShown{0.0f, 58.8f};

    bool isReady = false;
    int displayUpdates = 0;
    std::string loadError;                       // empty while nothing failed
    engine::Ref<LoadErrorPanel> errorPanel;      // "LoadError" with "Message" and "Back"
    CameraControls* camera = nullptr;            // on this node, made with it
    SceneFlow* flow = nullptr;                   // on this node, made with it

    // --- layout (bind) ------------------------------------------------------------------
    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::RectTransform* speedPointer = nullptr;
    engine::RectTransform* touchHandlingPanel = nullptr;
    engine::RectTransform* subPanelReturn = nullptr;
    TapEffects* tapEffects = nullptr;
    Transition* transition = nullptr;
    Helper::Ads::BannerSpace* googleMobileAdsClient = nullptr;
    // The rig and the input; found in start() when not set.
    StageCamera* stageCamera = nullptr;
    // What a touch on the railway reaches (levers, and a tap's answers); none: a press picks
    // a lever's collider.
    engine::Ref<WorldTouch> worldTouch;
    engine::Input* input = nullptr;

    // --- control state ------------------------------------------------------------------
    bool isPressAccel = false, isPressBrake = false;
    bool isPauseTrainOnTouch = false;
    // Keys and pad held like the controls: Up/W and Down/S (pad A and B) drive, N/B (the
    // shoulders) move the camera target, V (pad Y) vibrates; the pad's Back is the back key.
    // The camera's own keys are CameraControls'.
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
    bool isLeaving() const;

    void updateDisplayUI();
    // The scene is running: lift the cover.
    void Ready();
    void showLoadError(const std::string& message);
    void actionBackFromLoadError();

private:
    void ensureParts();
    void playSE(const char* clip);
    void stepKeys();
    void flipPointAt(glm::vec2 screen);
    void hideReturnDialogAtOnce();

    engine::Sequence dialogFade_;
    engine::Tween closeFade_;
};

}  // namespace Velorin::Kivuto
