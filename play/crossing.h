// A level crossing: barriers that fall while a train is on or near it, alternating warning
// lights and a bell. Trains ask it to close every frame; it opens waitingTime after the
// last request.
#pragma once
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "play/crossing_sound.h"
#include "track/rail_crossing.h"

namespace Velorin::Kivuto {

class Crossing : public RailCrossing {
public:
    bool isLighting = false;
    std::vector<engine::Ref<engine::Node>> LightArrR;
    std::vector<engine::Ref<engine::Node>> LightArrL;
    std::vector<engine::Ref<engine::Node>> BarArrL;
    std::vector<engine::Ref<engine::Node>> BarArrR;
    float cnt = 0.0f;
    float LightingToggleSpeed = 0.5f;
    bool LRToggle = false;
    float BarFallTime = 2.0f;
    engine::Ref<CrossingSound> CrossingSe;
    float waitingTime = 1.0f;
    float waitingTimeCnt = 0.0f;

    void BarClose() override;
    void BarOpen() override;
    void BarCloseNoMotion();
    void BarOpenNoMotion();
    void BarToggle();

    void awake() override;
    void update() override;

private:
    void close(float duration);
    void open(float duration);
    void setLights(bool left, bool right);
};

}  // namespace Velorin::Kivuto
