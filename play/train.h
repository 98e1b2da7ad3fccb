// A running train: a chain of bodies (couplers and cars, index 0 at the rear) sliding along
// the rail paths, with the automatic station cycle, the bounce at dead ends (a bump against
// the buffer stop there) and the player's accelerator and brake.
//
//   auto* t = node->addComponent<Train>();
//   t->setParam(userTrain);
//   t->calculate(startRail, 0, -1);
//   t->createWagonAndConnecters();
//   t->MAX_SPEED = 0.2f; t->speed = 0.1f;
//   // each frame, while the stage plays: t->checkCrossing(); t->checkBrake();
#pragma once
#include <glm/glm.hpp>
#include <cmath>
#include <vector>

#include "composition/user_train.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "play/train_observer.h"
#include "play/wagon_and_connecter.h"

namespace Velorin::Kivuto {

class Rail;
class RailPath;
class TemplateHolder;

class Train : public engine::Component {
public:
    static constexpr float BRAKE_SE_THRESHOLD = 0.2f;
    static constexpr float USER_INTERACTION_RESET_INTERVAL = 3.0f;
    static constexpr float SPACING_SCALE = 0.93f;  // the 3D train against the editor's spacing
    static constexpr float MIN_ENTRY = 0.001f;      // a body entering a rail is at least this far in
    static constexpr float BRAKE_DISTANCE = 49.4f;  // world units a station stop takes
    static constexpr float BUFFER_RECOIL = 6.0f;    // degrees a buffer stop rocks when met
    static constexpr const char* kBufferBumpClip = "BufferBump";

    float MAX_SPEED = 8.0f;
    float speed = 0.0f;  // world units per sixtieth of a second, positive forward
    float nextLevel = 0.0f;
    bool moveForward = true;
    bool pause = false;
    bool userInteraction = false;
    float userInteractionTimer = 0.0f;
    bool brakeMode = false;
    float brakeLate = 0.0f;
    bool accelMode = false;
    float accelTargetAbsSpeed = 0.0f;
    float accelLate = 0.0f;
    bool isAlterTrain1 = false;
    bool isAlterTrain2 = false;
    UserTrain userTrain;
    std::vector<engine::Ref<WagonAndConnecter>> wagons;
    std::vector<const RailPath*> targetRailPaths;
    std::vector<float> targetRailPathPositions;
    std::vector<const RailPath*> targetRailPaths2;
    std::vector<float> targetRailPathPositions2;
    int vibrationIndex = 0;
    float vibrationTimer = 0.0f;
    float vibrationInterval = 0.0f;

    // Reversing points (world x) used by OnStop; the controller sets them from the stage.
    float startPointX = 0.0f;
    float endPointX = 0.0f;
    // Who hears the cycle, the clips and the level; none is allowed.
    TrainObserver* observer = nullptr;
    // Templates for the bodies; none: the scene's registered holder.
    const TemplateHolder* templateHolder = nullptr;

    float level() const { return MAX_SPEED > 0.0f ? std::abs(speed) / MAX_SPEED : 0.0f; }
    int wagonAndConnecterCount() const { return static_cast<int>(bodyCount_); }
    bool isPlayerTrain() const { return !isAlterTrain1 && !isAlterTrain2; }
    // Bodies that calculate could place (all of them unless a dead end stopped it).
    int placedCount() const { return placedCount_; }

    void setParam(const UserTrain& _userTrain);
    bool calculate(const Rail* _rail, int firstWagonCount, int firstWagonIdx);
    void createWagonAndConnecters();
    bool f_calc(const RailPath*& targetRailPath, float& targetRailPathPosition, float offset) const;
    bool b_calc(const RailPath*& targetRailPath, float& targetRailPathPosition, float offset) const;

    void moveTargetAccel();
    void moveTargetDecel();
    void checkBrake();
    void checkCrossing();
    void InvokeBrake();
    void InvokeLeave();
    void InvokeAccel();
    void SoonStop();
    void OnStop();
    void Vibrate();

    // World position of a body (index 0 the rear), from its path lookup.
    glm::vec3 bodyPosition(int index) const;
    // One frame of motion by dt seconds (what update does with the frame time).
    void step(float dt);

    void update() override;

private:
    bool brakeRailAhead() const;
    // At a track's end: the buffer stop rocks and the player's train sounds the bump.
    void meetBufferStop(bool forward);
    void emit(TrainEvent e) const {
        if (observer) observer->onTrainEvent(*this, e);
    }
    void sound(const char* clip) const {
        if (observer && isPlayerTrain()) observer->onTrainSound(*this, clip);
    }
    // The record's element of body i (even: couplers, odd: cars, counted from the rear).
    float elementPosX(int i) const;

    std::size_t bodyCount_ = 0;
    int placedCount_ = 0;
};

}  // namespace Velorin::Kivuto
