// What a running train tells the scene around it: the steps of its station cycle, the clips
// it asks for, its level for the engine sound and its wheel-beat vibrations. The play-scene
// controller forwards these to the sound manager and the device; tests count them.
#pragma once
#include <string_view>

namespace Velorin::Kivuto {

class Train;

enum class TrainEvent { BRAKE, STOP, LEAVE, ACCEL, CRUISE, BOUNCE };

inline const char* trainEventName(TrainEvent e) {
    switch (e) {
        case TrainEvent::BRAKE: return "brake";
        case TrainEvent::STOP: return "stop";
        case TrainEvent::LEAVE: return "leave";
        case TrainEvent::ACCEL: return "accel";
        case TrainEvent::CRUISE: return "cruise";
        case TrainEvent::BOUNCE: return "bounce";
    }
    return "";
}

class TrainObserver {
public:
    virtual ~TrainObserver() = default;
    virtual void onTrainEvent(const Train& train, TrainEvent event) {}
    virtual void onTrainSound(const Train& train, std::string_view clip) {}
    // A clip the scene itself asks for (music, effects not tied to a train).
    virtual void onSceneSound(std::string_view clip) {}
    virtual void onTrainLevel(const Train& train, float level) {}
    virtual bool vibrationEnabled() const { return false; }
    virtual void onTrainVibrate(const Train& train) {}
};

}  // namespace Velorin::Kivuto
