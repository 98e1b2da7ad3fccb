// A train of the two-dimensional editor: a chain of cars and couplers (its child pieces)
// laid out toward -x with the front at the right. While a train is composed, cars are
// coupled at a coupler's plus button and taken out by their minus button; the rest of the
// train slides aside, the new car flashes in and a main coupling (a lead car's nose on a
// rear car's tail) is marked by sound, voice, vibration and a sparkle. Stored trains are
// shown from their records, with their select and edit buttons.
//
//   auto* t = trainNode->addComponent<Train2D>();
//   t->host = controller;                       // the scene's TrainEditorHost
//   t->playEffect1 = [&](Connecter2D& c) { sparkle.Invoke(c); };
//   t->Create("Type12", WagonType::LEAD);
//   t->AddWagon(t->GetLeadConnecter(), "Type12", WagonType::MIDDLE, true);
//   UserTrain record = t->CreateUserTrainData();
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "composition/connecter_2d.h"
#include "composition/user_train.h"
#include "composition/wagon_2d.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class TrainEditButton;
class TrainEditorHost;
class TrainSelectButton;
class TrainParam;

class Train2D : public engine::Component {
public:
    static constexpr float CONVERT_VAL = 0.01f;
    static constexpr int MAX_WAGON_COUNT = 16;
    // After an addition, when the plus/minus buttons come back; later at a main coupling,
    // whose sound and voice come first.
    static constexpr float kButtonsBackAfter = 0.8f;
    static constexpr float kMainCouplingSoundAfter = 2.2f;
    static constexpr float kButtonsBackAfterMainSound = 0.9f;

    engine::Ref<Wagon2D> firstWagon;
    engine::Ref<TrainSelectButton> trainSelectButton;
    engine::Ref<TrainEditButton> trainEditButton;
    // Set by whoever makes the train, before anything else.
    TrainEditorHost* host = nullptr;
    // The sparkle of a main coupling, played at the coupler as it flashes.
    std::function<void(Connecter2D&)> playEffect1;

    void Create(const std::string& trainId, WagonType wagonType);
    void AddWagon(Connecter2D* connecter2D, const std::string& trainId, WagonType _wagonType,
                  bool addTargetConnecter2DPosXIsPositive);
    void RemoveWagon(Wagon2D* removeWagon2D);
    void PlayConnectSE(bool connectLR, bool voice);

    // Live pieces in tree order (pieces being destroyed are left out).
    std::vector<Wagon2D*> GetWagon2Ds() const;
    std::vector<Connecter2D*> GetConnecter2Ds() const;
    Connecter2D* GetLeadConnecter() const;

    UserTrain CreateUserTrainData() const;
    void CreateTrainFromUserTrainData(const UserTrain& userTrain, TrainSelectButton*& tsb, TrainEditButton*& teb,
                                      Connecter2D*& rearConnecter2D);
    TrainSelectButton* SetTrainSelectButton();
    TrainEditButton* SetTrainEditButton();
    void SetButtonPosition();
    void AppearWagons(Wagon2D::AppearType appearType);
    void SetButtonState();

    void onDestroy() override;

private:
    Wagon2D* makeWagon(const std::string& trainId, WagonType type, float x, bool isCreating);
    Connecter2D* makeConnecter(float x, bool isCreating);
    engine::Node* makeButton(const std::string& templateName, engine::Node* layer);
    void endAddition(Wagon2D* added, bool main);
};

}  // namespace Velorin::Kivuto
