// Runs the play scene: measures the frame rate on the first play, loads and builds the
// chosen stage over several frames, places the player's train (and on "stage8" two more
// from the play history), drives the trains' brake and crossing checks, and makes the
// camera rig follow the train. One per scene.
//
//   auto* gc = GameController::Instance();
//   gc->trainAccel();                   // while the accelerator is held
//   gc->cameraTargetWagonChangeForward();
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "composition/user_trains.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "play/train.h"
#include "play/train_observer.h"
#include "play/ui_controller.h"
#include "shell/singleton_component.h"
#include "track/pin.h"
#include "track/rail.h"
#include "track/world_builder.h"

namespace Velorin::Kivuto {

class SoundManager;

class GameController : public SingletonComponent<GameController>, public TrainObserver {
public:
    enum class STATE { LOAD = 0, TRAIN_PLAY = 1 };
    enum class CAMERA_MODE { STAY = 0, AUTO = 1 };

    static constexpr float INIT_ZOOM = 7.5f;
    static constexpr float INIT_ZOOM_TABLET = 8.9f;
    static constexpr float POINT_THRESHOLD_OFFSET = WorldBuilder::POINT_THRESHOLD_OFFSET;
    static constexpr int test_fps_max_count = 100;
    static constexpr const char* kDefaultStage = "stage4";

    STATE prev_state = STATE::LOAD;
    STATE state = STATE::LOAD;
    CAMERA_MODE cameraMode = CAMERA_MODE::AUTO;
    engine::Ref<UIController> uiController;
    engine::Ref<engine::Node> currentCamera;  // the camera rig the follow moves
    float cameraZoom = INIT_ZOOM;
    bool isTablet = false;                    // or the device profile says so
    bool postProcessing = true;
    int cameraTargetWagonCount = 0;
    bool needClossingCheck = false;
    float start_point_x_for_direction = 0.0f;
    float end_point_x_for_direction = 0.0f;
    float start_point_x_for_direction_for_alter_train1 = 0.0f;
    float end_point_x_for_direction_for_alter_train1 = 0.0f;
    float start_point_x_for_direction_for_alter_train2 = 0.0f;
    float end_point_x_for_direction_for_alter_train2 = 0.0f;
    engine::Ref<Train> train;
    engine::Ref<Train> altTrain1;
    engine::Ref<Train> altTrain2;
    engine::Ref<Rail> firstRail;
    engine::Ref<Rail> firstRailForAlterTrain1;
    engine::Ref<Rail> firstRailForAlterTrain2;
    bool isVibration = true;
    bool test_fps = false;
    int test_fps_count = 0;
    std::array<float, test_fps_max_count> test_fps_value{};

    // The built stage by record id (the same order as the stage's records).
    std::vector<std::pair<int, engine::Ref<Pin>>> stagePins;
    std::vector<std::pair<int, engine::Ref<Rail>>> stageRails;
    Pin* pinById(int pin_id) const;
    int railIdOf(const Rail* rail) const;  // 0 when not a rail of this stage

    // The last load's outcome, for the interface and tests.
    std::string loadError;
    // Also hears every train's cycle and clips (the headless report); none is allowed.
    TrainObserver* listener = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    void changeState(STATE nextState);
    void SetHQSettings();
    void FirstPerformanceTestStart();
    void trainAccel();
    void trainBrake();
    void trainPauseStart();
    void trainPauseEnd();
    float getSpeedLevel() const;
    void cameraTargetWagonChangeForward();
    void cameraTargetWagonChangeBack();
    // True when a pick ray through the screen point hits a train body ("Body2" or a model
    // under it) at any distance.
    bool isPressTrain(const glm::vec2& screenPoint);
    engine::Node* _makeRailAttachment(Rail& target, std::string_view id, bool reverse);
    void showTrainModePoints();

    void loadWorld();
    engine::Routine loadWorldTemplate(std::string template_id);
    void TR();
    void AlterTR(const UserTrains& history);
    // Plays an effect clip and tells the listener.
    void playSE(std::string_view clip);

    // Which train this is: 0 the player's, 1 and 2 the additional ones, -1 none of ours.
    int trainIndex(const Train& t) const;

    // TrainObserver
    void onTrainEvent(const Train& t, TrainEvent e) override;
    void onTrainSound(const Train& t, std::string_view clip) override;
    void onTrainLevel(const Train& t, float level) override;
    bool vibrationEnabled() const override;
    void onTrainVibrate(const Train& t) override;

private:
    engine::Routine _deserializeWorld(std::string template_id);
    void failLoad(const std::string& message);
    Train* makeTrain(const UserTrain& record, Rail* startRail);
    void stepFrameRateTest(float dt);
    void forEachSight(bool play);

    engine::Ref<SoundManager> sound_;
};

}  // namespace Velorin::Kivuto
