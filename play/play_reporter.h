// Writes what the play scene does to the run report (headless runs with --report): a sample
// of every train once a simulated second, the station cycle and bounces (a train standing
// still stops once, however often its brake is held), point flips, crossings closing and
// opening, the clips asked for, and an error line for a failed load or save.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "play/train_observer.h"

namespace engine {
class ReportSink;
}

namespace Velorin::Kivuto {

class Crossing;
class GameController;

class PlayReporter : public engine::Component, public TrainObserver {
public:
    engine::ReportSink* sink = nullptr;  // the world's report; it outlives every scene

    void awake() override;
    void start() override;
    void update() override;

    void onTrainEvent(const Train& t, TrainEvent e) override;
    void onTrainSound(const Train& t, std::string_view clip) override;
    void onSceneSound(std::string_view clip) override;

private:
    void writeTrain(const Train& t, const char* event);
    void watchStage();
    void attach();

    engine::Ref<GameController> game_;
    double nextSample_ = 1.0;
    bool watching_ = false;
    bool errorReported_ = false;
    bool saveErrorReported_ = false;
    // Where each train (by index) last stopped; the same place again is the same stop.
    std::array<std::optional<glm::vec3>, 3> stoppedAt_;
    std::vector<int> pinStates_;
    std::vector<engine::Ref<Crossing>> crossings_;
    std::vector<int> crossingRails_;
    std::vector<bool> crossingClosed_;
};

}  // namespace Velorin::Kivuto
