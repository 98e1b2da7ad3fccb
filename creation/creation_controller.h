// The creation scene's one controller: the hub where the child's stored trains stand in a
// list of rows on rails, where a new train is composed car by car, where stored trains are
// reordered or thrown away, and where a chosen train rolls out and the stage is picked
// before the play scene loads. Its five states change through timed routines that fade the
// panels (PanelFades) and block touches meanwhile. It is the train editor's host.
//
//   CreationController* c = CreationController::Instance();
//   c->bind(layout, worldNodes);                // the scene's layout, before it is switched on
//   c->changeState(CREATION_STATE::CREATE_TRAIN);
//   c->actionSubPanelSelectTrainSelect("Type12", WagonType::LEAD);   // a chooser button
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "composition/train_editor_host.h"
#include "creation/creation_state.h"
#include "creation/panel_fades.h"
#include "creation/train_list_rules.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "miles/miles_host.h"
#include "shell/singleton_component.h"

namespace engine {
class Camera;
class Canvas;
class Input;
class RectTransform;
class ScrollRect;
class Scrollbar;
class TextureAtlas;
}  // namespace engine

namespace Velorin::Helper::Ads {
struct BannerSpace;
}

namespace Velorin::Kivuto {

class ButtonTrainSelect;
class Effect1;
class MarkPlusImage;
class SceneFlow;
class TapEffects;
class Train2D;
class TrainEditButton;
class TrainSelectButton;
class Transition;
struct CreationLayout;

// The scene's world side: cameras, the two areas and what the controller puts in them.
struct CreationWorldNodes {
    engine::Camera* mainCamera = nullptr;        // the trains' orthographic camera
    engine::Node* backgroundGrid = nullptr;      // seen by a camera of its own, in canvas units
    engine::Node* stageForCreate = nullptr;      // "StageForCreate": the composing train's area
    engine::Node* stageForUserTrains = nullptr;  // "StageForUserTrains": the list
    engine::Node* rail2Ds = nullptr;             // "TrainsAndRails/Rail2Ds" of the list
    engine::Node* train2Ds = nullptr;            // "TrainsAndRails/Train2Ds" of the list
    Effect1* effect1 = nullptr;                  // the sparkle of a main coupling
    std::shared_ptr<const engine::TextureAtlas> trainAtlas;  // none without a renderer
    std::shared_ptr<const engine::TextureAtlas> uiAtlas;
};

class CreationController : public SingletonComponent<CreationController>, public TrainEditorHost, public MilesHost {
public:
    // --- values of the scene ----------------------------------------------------------------
    static constexpr glm::vec2 ZOOM_ORTH_SIZE{3.0f, 6.0f};
    static constexpr glm::vec2 ZOOM_ORTH_SIZE_TABLET{4.5f, 6.0f};
    static constexpr float SELECT_TRAIN_SCROLL_INIT_Y = 0.98f;
    static constexpr float SELECT_TRAIN_SCROLL_INIT_Y_TABLET = 1.72f;
    static constexpr float SELECT_TRAIN_INTERVAL_Y = 1.13f;
    static constexpr float TRAIN_MOVE_SE_INTERVAL = 0.25f;
    static constexpr float kDialogY = 58.8f;
    static constexpr float kDialogYLongScreen = 80.0f;
    static constexpr float kLongScreenShift = 60.0f;  // canvas units, on screens longer than 16:9
    static constexpr float kAreaZ = 10.0f;            // the list's depth before the camera
    static constexpr float kListTrainRise = 0.48f;    // a stored train stands this far above its row
    static constexpr float kListTrainStartX = -10.0f; // where it waits before sliding in
    static constexpr float kListRowScaleY = 0.9f;
    // The list's rows keep their pitch for trains at 0.9; the cars are drawn smaller still,
    // because their pictures (up to about 1.6 units tall with pantographs and chimneys) would
    // reach into the row above at 0.9. The pitch, the scroll limits and the row heights are
    // those of 0.9; only the trains' size changes.
    static constexpr float kListTrainScale = 0.9f;
    static constexpr float kListPictureScale = 0.65f;
    static constexpr float kCreateTrainY = 0.45f;
    static constexpr float kZoomSeconds = 0.3f;
    static constexpr float kSlideInSeconds = 1.0f;
    static constexpr float kRowMoveSeconds = 0.2f;
    static constexpr float kGoNearX = 15.0f, kGoNearSeconds = 2.2f;
    static constexpr float kGoFarX = 70.0f, kGoFarSeconds = 4.0f;
    static constexpr float kGoStageX = 10.0f;  // the stage dialog opens once the train's end passes here
    static constexpr float kCompleteRefusal = 1.0f;
    static constexpr float kChangeAfter = 0.1f;  // complete and back change state this much later

    // --- state (names as the scene's other parts know them) ---------------------------------
    glm::vec2 zoomOrthSize = ZOOM_ORTH_SIZE;
    float selectTrainScrollInitY = SELECT_TRAIN_SCROLL_INIT_Y;
    float selectTrainScrollMinY = SELECT_TRAIN_SCROLL_INIT_Y;
    float selectTrainScrollMaxY = SELECT_TRAIN_SCROLL_INIT_Y;
    float selectTrainIntervalY = SELECT_TRAIN_INTERVAL_Y;
    float trainMoveSeTimer = 0.0f;
    float dialogAnchoredPositionY = kDialogY;
    CREATION_STATE prevState = CREATION_STATE::INIT;
    CREATION_STATE state = CREATION_STATE::INIT;
    engine::Ref<Train2D> creatingTrain;
    std::vector<engine::Ref<Train2D>> userTrains2D;
    std::vector<engine::Ref<Connecter2D>> userTrains2DrearConnecter;
    std::vector<engine::Ref<TrainSelectButton>> trainSelectButtons;
    std::vector<engine::Ref<TrainEditButton>> trainEditButtons;
    engine::Ref<Connecter2D> addTargetConnecter2D;
    bool addTargetConnecter2DPosXIsPositive = false;
    bool playVoiceNextAtFirst = false;
    bool isCreated = false;
    bool isInterruptComplete = false;
    bool isGoAnimation = false;
    engine::Ref<Connecter2D> goTrainRearConnecter2D;
    // Set when a train is unlocked: the chooser is built again the next time it opens.
    bool isTrainSelecterForceReload = false;
    bool isDrag = false;
    engine::Ref<Train2D> draggingTrain;
    glm::vec3 dragOffset{0.0f};
    glm::vec3 dragStart{0.0f};
    int isDragingTrainDirection = 0;
    float offsetTrainX = 0.0f;

    // Whether the miles screen is about to award miles (then the list comes in without its
    // arrival sound); set by the scene that hosts the screen. None: no miles are awarded.
    std::function<bool(bool)> isGiveMile;

    // --- scene references (bind) ---------------------------------------------------------------
    void bind(const CreationLayout& layout, const CreationWorldNodes& world);
    // The world's half of bind, on its own: the miles screen, laid out before the panels are
    // bound, names the car pictures it shows.
    void bindWorld(const CreationWorldNodes& world);
    engine::Camera* mainCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::RectTransform* footer = nullptr;
    engine::Node* panelSelectTrains = nullptr;
    engine::Node* panelEditTrains = nullptr;
    engine::Node* panelCreateTrain = nullptr;
    engine::RectTransform* subPanelSelectTrain = nullptr;
    engine::RectTransform* subPanelSelectStage = nullptr;
    engine::Node* layerCreate = nullptr;
    engine::Node* layerSelect = nullptr;
    engine::Node* layerEdit = nullptr;
    engine::Ref<MarkPlusImage> markPlusImage;
    engine::RectTransform* chooserContent = nullptr;
    engine::ScrollRect* chooserScroll = nullptr;
    engine::RectTransform* trainPivot = nullptr;
    engine::Node* ButonZoom = nullptr;
    engine::Node* buttonEnlarge = nullptr;
    engine::Node* buttonShrink = nullptr;
    engine::Scrollbar* listScrollbar = nullptr;
    engine::Node* interruptInput = nullptr;
    engine::Node* buttonTest = nullptr;
    engine::Node* listBackButton = nullptr;
    TapEffects* tapEffects = nullptr;
    Transition* transition = nullptr;
    SceneFlow* flow = nullptr;
    engine::Node* backgroundGrid = nullptr;
    engine::Node* StageForCreate = nullptr;
    engine::Node* StageForUserTrains = nullptr;
    engine::Node* Rail2Ds = nullptr;
    engine::Node* Train2Ds = nullptr;
    Effect1* effect1 = nullptr;
    Helper::Ads::BannerSpace* googleMobileAdsClient = nullptr;
    std::shared_ptr<const engine::TextureAtlas> uiAtlas;
    std::string railRowTemplate = "Rail2D";
    std::string chooserButtonTemplate = "ButtonTrainSelect";
    std::string trainTemplate = "Train2D";

    // --- lifecycle --------------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;

    // --- buttons of the scene -------------------------------------------------------------------
    void actionPanelSelectTrainsCreate();
    void actionPanelSelectTrainsEdit();
    void actionPanelSelectTrainsBack();
    void actionPanelSelectTrainsTest();
    void actionPanelEditTrainsBack();
    void actionPanelSelectStageBack();
    void actionPanelCreateTrainBack();
    void actionPanelCreateTrainComplete();
    void actionSubPanelSelectTrainBack();
    void zoomIn();
    void zoomOut();
    void actionPanelSelectStageSelect(const std::string& stageId);

    // --- state machine ------------------------------------------------------------------------------
    void changeState(CREATION_STATE nextState);
    void StartChangeState();
    bool existUserTrain() const;
    void changeUI();
    void DisableTouch();
    void EnableTouch();
    bool isTouchBlocked() const;
    void touchInterruptComplete(float duration);
    // Whether the title exists to go back to (until it does, the list has no way back).
    bool canLeaveForTitle() const;

    // --- layers of buttons ----------------------------------------------------------------------------
    void showSelectUI();
    void hideSelectUI();
    void killSelectUI();
    void showEditingUI();
    void hideEditingUI();

    // --- the stored-train list -------------------------------------------------------------------------
    void loadTrains();
    void deleteTrains();
    void se_in();
    void setScrollLimits();
    ListScroll listScroll() const;
    // The x the stored trains' fronts roll to: the train pivot's place in the world.
    float trainPivotWorldX();
    int indexOf(const Train2D* t) const;
    // The stored trains at their rows, with the buttons over them (for tests and scripts).
    int displayTrainCount() const { return static_cast<int>(userTrains2D.size()); }
    int railRowCount() const;

    // --- composing ---------------------------------------------------------------------------------------
    void SetupTrainSelecter();
    void ShowSubPanelSelectTrain();
    void VoiceCreateTsugiha();
    void VoiceCreateSaisho();
    void createTrain(const std::string& trainId, WagonType wagonType);
    bool isChooserShown() const;
    std::vector<ButtonTrainSelect*> chooserButtons() const;

    // --- departure ----------------------------------------------------------------------------------------
    void playGoSE();

    // --- presentation -------------------------------------------------------------------------------------
    void InitAnimation();
    void DoAnimationHeaderFadeIn(engine::RectTransform* rt);
    void DoAnimationHeaderFadeOut(engine::RectTransform* rt);
    void DoAnimationBottomFadeIn();
    void DoAnimationBottomFadeOut();
    void DoAnimationDialogFadeIn(engine::RectTransform* rt);
    void DoAnimationDialogFadeOut(engine::RectTransform* rt);
    void adjustBottom();
    static engine::RectTransform* headerOf(engine::Node* panel);

    // --- the editor's and the miles screen's host ----------------------------------------------------------
    const EditorTemplates& editorTemplates() const override { return templates_; }
    std::shared_ptr<const engine::TextureAtlas> trainAtlas() const override { return trainAtlas_; }
    std::string_view trainAtlasName() const override;
    // A train won on the miles screen: the chooser offers it the next time it opens.
    void trainUnlocked(const std::string&) override { isTrainSelecterForceReload = true; }
    engine::Node* UI_RelatedSpriteForCreate() override { return layerCreate; }
    engine::Node* UI_RelatedSpriteForSelect() override { return layerSelect; }
    engine::Node* UI_RelatedSpriteForEdit() override { return layerEdit; }
    glm::vec2 GetCanvasPosition(const glm::vec3& worldPosition) override;
    void showCreatingUI() override;
    void hideCreatingUI() override;
    bool isCreatingUIShown() const;
    void AddWagon(Connecter2D* connecter2D, bool btnPosXIsPositive) override;
    void RemoveWagon(Wagon2D* wagon2D) override;
    void actionSubPanelSelectTrainSelect(const std::string& trainId, WagonType wagonType) override;
    void actionPanelSelectTrainsSelectTrain(Train2D* t) override;
    void upperTrain(Train2D* t) override;
    void lowerTrain(Train2D* t) override;
    void deleteTrain(Train2D* t) override;
    void BeginDrag(glm::vec2 screenPos, Train2D* beginDragTrain) override;
    void Drag(glm::vec2 screenPos) override;
    void EndDrag(glm::vec2 screenPos) override;
    void PointerDown(glm::vec2) override {}
    void PointerUp(glm::vec2) override {}
    void moveCompleted() {}

private:
    engine::Routine _changeState(CREATION_STATE nextState);
    engine::Routine _touchInterruptComplete(float duration);
    void trainMoveSound();
    glm::vec3 screenToWorld(glm::vec2 screenPos);
    void syncCameraScreen();
    void setCameraSize(float size);
    void zoom(float to, bool in);
    void placeMarkPlus();
    void moveRow(Train2D* t, float dy, std::function<void()> done);
    void swapRows(int upper, int lower);
    void refreshEditArrows();
    void placeChooserButton(engine::Node* button, int index) const;
    void scaleDialogsToScreen();
    void playSE(const char* clip) const;
    void playVoice(const char* clip) const;

    EditorTemplates templates_;
    std::shared_ptr<const engine::TextureAtlas> trainAtlas_;
    std::vector<engine::Ref<engine::Node>> railRows_;
    PanelFades fades_;
    engine::Input* input_ = nullptr;
    engine::Tween zoomTween_;
    engine::Tween gridTween_;
    engine::Sequence goSequence_;
    engine::Ref<Train2D> goTrain_;
    int completeRefusals_ = 0;  // additions and removals whose refusal of completion still runs
    bool firstFrame_ = true;
    bool leavingState_ = false;  // a complete or back waits for its state change
};

}  // namespace Velorin::Kivuto
