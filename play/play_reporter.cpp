/*
 * Turns what happens in the play scene into report lines. Train events and sounds arrive through
 * the listener calls and are written at once; pins, crossings and errors are polled, so update()
 * compares them with the last state it noted and writes only the changes. watchStage() takes the
 * first snapshot when the controller enters TRAIN_PLAY, and pins and crossings are not looked at
 * before then. Without a sink nothing is written.
 */
#include "play/play_reporter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/report_sink.h"
#include "engine/core/world.h"
#include "play/crossing.h"
#include "play/game_controller.h"
#include "play/train.h"
#include "shell/define.h"

namespace Velorin::Kivuto {

namespace {

nlohmann::ordered_json vec(const glm::vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// Simulated time to a tenth of a millisecond, so lines read cleanly.
double roundTime(double t) { return std::round(t * 10000.0) / 10000.0; }

}  // namespace

// At creation, so the controller's own start (the music) is already heard.
void PlayReporter::awake() { attach(); }
// A second try: attach() looks up only what awake() could not find, such as a controller created
// later.
void PlayReporter::start() { attach(); }

void PlayReporter::attach() {
    if (!sink) sink = world()->service<engine::ReportSink>();
    if (!game_) game_ = GameController::Instance();
    if (auto* g = game_.get()) g->listener = this;
}

void PlayReporter::writeTrain(const Train& t, const char* event) {
    engine::ReportSink* s = sink;
    GameController* g = game_.get();
    if (!s || !g) return;
    // Bodies are counted from the rear: 0 is the last one and n - 1 the leading one.
    const int n = static_cast<int>(t.wagons.size());
    nlohmann::ordered_json line;
    line["t"] = roundTime(world()->time().time);
    line["event"] = event;
    line["train"] = g->trainIndex(t);
    line["speed"] = t.speed;
    line["level"] = t.level();
    line["front"] = vec(t.bodyPosition(n - 1));
    line["rear"] = vec(t.bodyPosition(0));
    s->write(std::move(line));
}

void PlayReporter::onTrainEvent(const Train& t, TrainEvent e) {
    // A held brake stops a standing train again every frame; one line says it stopped.
    if (e == TrainEvent::STOP)
        if (GameController* g = game_.get()) {
            const int k = g->trainIndex(t);
            // A train outside the three slots is not filtered; each of its stops is written.
            if (k >= 0 && k < static_cast<int>(stoppedAt_.size())) {
                const glm::vec3 here = t.bodyPosition(0);
                // An empty slot equals no position, so a train's first stop gets through. The
                // match is exact, which holds for a train that has not moved at all.
                if (stoppedAt_[k] == here) return;
                stoppedAt_[k] = here;
            }
        }
    writeTrain(t, trainEventName(e));
}

void PlayReporter::onTrainSound(const Train&, std::string_view clip) { onSceneSound(clip); }

void PlayReporter::onSceneSound(std::string_view clip) {
    if (auto* s = sink)
        s->write({{"t", roundTime(world()->time().time)}, {"event", "sound"}, {"clip", std::string(clip)}});
}

void PlayReporter::watchStage() {
    GameController* g = game_.get();
    watching_ = true;
    int trains = 0;
    for (Train* t : {g->train.get(), g->altTrain1.get(), g->altTrain2.get()})
        if (t) ++trains;
    if (auto* s = sink) {
        s->addToSummary("stage", Define::world_id.value_or(""));
        s->addToSummary("trains", trains);
    }
    // pinStates_ runs parallel to stagePins; -1 stands for a pin that is gone.
    for (const auto& [id, pin] : g->stagePins)
        pinStates_.push_back(pin ? static_cast<int>(pin->switchState) : -1);
    for (const auto& [id, rail] : g->stageRails)
        if (Rail* r = rail.get(); r && r->isCrossing())
            if (auto* c = dynamic_cast<Crossing*>(r->crossing.get())) {
                // The three crossing lists grow together, so one index serves them all.
                crossings_.emplace_back(c);
                crossingRails_.push_back(id);
                crossingClosed_.push_back(false);  // one already closed is reported at once
            }
}

void PlayReporter::update() {
    GameController* g = game_.get();
    engine::ReportSink* s = sink;
    if (!g || !s) return;
    // Load and save errors are checked before the test for a watched stage, so they are reported
    // even if TRAIN_PLAY is never reached. Each kind is written once.
    if (!errorReported_ && !g->loadError.empty()) {
        errorReported_ = true;
        s->write({{"t", roundTime(world()->time().time)}, {"event", "error"}, {"message", g->loadError}});
        s->addToSummary("error", g->loadError);
    }
    if (!saveErrorReported_ && Define::saveFailures() > 0) {
        saveErrorReported_ = true;
        s->write({{"t", roundTime(world()->time().time)}, {"event", "error"}, {"message", Define::firstSaveFailure()}});
        s->addToSummary("save_error", Define::firstSaveFailure());
    }
    if (!watching_ && g->state == GameController::STATE::TRAIN_PLAY) watchStage();
    if (!watching_) return;
    const double now = world()->time().time;

    for (std::size_t i = 0; i < g->stagePins.size() && i < pinStates_.size(); ++i) {
        Pin* pin = g->stagePins[i].second.get();
        const int st = pin ? static_cast<int>(pin->switchState) : -1;
        if (st == pinStates_[i]) continue;
        pinStates_[i] = st;
        s->write({{"t", roundTime(now)}, {"event", "point"}, {"pin", g->stagePins[i].first},
                  {"state", st == 0 ? "L" : "R"}});
    }
    for (std::size_t i = 0; i < crossings_.size(); ++i) {
        Crossing* c = crossings_[i].get();
        // A crossing that has been destroyed counts as open.
        const bool closed = c && c->isLighting;
        if (closed == crossingClosed_[i]) continue;
        crossingClosed_[i] = closed;
        s->write({{"t", roundTime(now)}, {"event", "crossing"}, {"rail", crossingRails_[i]},
                  {"state", closed ? "closed" : "opened"}});
    }
    // The small margin lets a clock that adds up to 1.9999995 count as 2 seconds. The mark moves
    // by 1.0, not to now plus 1, so it keeps to whole seconds and does not drift with the frame
    // length.
    while (now + 1e-6 >= nextSample_) {
        for (Train* t : {g->train.get(), g->altTrain1.get(), g->altTrain2.get()})
            if (t) writeTrain(*t, "sample");
        nextSample_ += 1.0;
    }
}

}  // namespace Velorin::Kivuto
