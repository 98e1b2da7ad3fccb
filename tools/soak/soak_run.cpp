/*
 * Runs one stage in a world of its own for a set simulated time and records what goes wrong. After
 * loading the scene it waits for the player's train, then repeats one cycle: the random hands act,
 * the world advances a fixed step, and the watch checks each train. Meanwhile an observer counts
 * stops, and memory is sampled at even intervals. Logging, the asset folder and Define are
 * process-wide, so runs must follow one another and not overlap.
 */
#include "tools/soak/soak_run.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/files.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "play/game_controller.h"
#include "play/game_scene.h"
#include "play/train.h"
#include "shell/define.h"
#include "track/pin.h"
#include "track/rail_path.h"
#include "tools/soak/random_hands.h"

namespace Velorin::Kivuto::Soak {
namespace {

// Stopped at a station: 1 s, the departure, 4.5 s; a touch blocks the cycle for 3 s more.
constexpr double kLongestStand = 1.0 + 4.5 + 3.0 + 1.5;
// A fault that repeats every frame would otherwise fill the list; later findings are dropped.
constexpr std::size_t kMaxFindings = 20;

// The second number in statm is resident pages: 1000 pages of 4096 bytes give 4000 KB. If the file
// cannot be read the result is 0.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Linux gives ru_maxrss in kilobytes. It covers the whole process, so a later stage also reports
// the peak of the stages before it.
long peakKb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

UserTrain trainOfCars(int n) {
    UserTrain t;
    t.serial = "soak";
    for (int i = 0; i <= n; ++i) t.userConnecters.push_back({i == 0 || i == n ? 0 : 1, -3.14f * static_cast<float>(i)});
    for (int i = 0; i < n; ++i)
        t.userWagons.push_back({"Type12", i == 0 ? 0 : (i == n - 1 ? 2 : 1), -3.14f * (static_cast<float>(i) + 0.5f), false});
    return t;
}

// Counts each train's stops: a stop in the same place as the last one is the same stop.
struct StopCounter : TrainObserver {
    GameController* game = nullptr;
    int stops[3] = {0, 0, 0};
    // NAN equals nothing, itself included, so a train's first stop always counts as a new place.
    glm::vec3 at[3]{glm::vec3(NAN), glm::vec3(NAN), glm::vec3(NAN)};
    void onTrainEvent(const Train& t, TrainEvent e) override {
        const int k = game ? game->trainIndex(t) : -1;
        if (e != TrainEvent::STOP || k < 0) return;
        const glm::vec3 p = t.bodyPosition(0);
        if (p == at[k]) return;
        at[k] = p;
        ++stops[k];
    }
};

struct Watch {
    GameController* g;
    SoakResult& result;
    double lastMove[3] = {0, 0, 0};
    glm::vec3 lastPos[3]{};
    bool stuck[3] = {false, false, false};

    // Any of the three may be null, and callers skip those.
    Train* train(int k) const { return k == 0 ? g->train.get() : k == 1 ? g->altTrain1.get() : g->altTrain2.get(); }

    void find(std::string what) {
        if (result.findings.size() < kMaxFindings) result.findings.push_back(std::move(what));
    }

    void check(double now) {
        for (int k = 0; k < 3; ++k) {
            Train* t = train(k);
            if (!t) continue;
            const std::string who = "train " + std::to_string(k);
            const std::string when = " at " + std::to_string(now) + " s";
            if (!std::isfinite(t->speed)) find(who + ": speed is not finite" + when);
            // Relies on the rail path and position lists having an entry for each wagon.
            for (std::size_t i = 0; i < t->wagons.size(); ++i) {
                const RailPath* p = t->targetRailPaths[i];
                const float s = t->targetRailPathPositions[i];
                // The small allowance past the end absorbs rounding: on a path 10 long, 10.0005
                // passes and 10.002 is a finding. There is none below zero.
                if (!p || !std::isfinite(s) || s < 0.0f || s > p->length() + 1e-3f) {
                    find(who + " body " + std::to_string(i) + ": off its rail" + when);
                    continue;
                }
                const glm::vec3 got = t->wagons[i]->node()->position();
                if (!std::isfinite(got.x) || !std::isfinite(got.y) || !std::isfinite(got.z))
                    find(who + " body " + std::to_string(i) + ": position is not finite" + when);
            }
            const glm::vec3 p0 = t->bodyPosition(0);
            // The distance is per frame, so at 60 fps anything slower than about 0.0006 units a
            // second counts as standing. Real movement also rearms the standstill finding.
            if (glm::length(p0 - lastPos[k]) > 1e-5f) {
                lastMove[k] = now;
                stuck[k] = false;
            }
            lastPos[k] = p0;
            // Once per standstill: a stuck train is one finding, not one a frame.
            if (!stuck[k] && now - lastMove[k] > kLongestStand) {
                stuck[k] = true;
                find(who + ": standing since " + std::to_string(lastMove[k]) + " s" + when + " (speed " +
                     std::to_string(t->speed) + ")");
            }
        }
    }

};

}  // namespace

SoakResult runSoak(const SoakOptions& o, const std::filesystem::path& assets, const std::filesystem::path& data) {
    SoakResult result;
    result.stage = o.stage;
    const auto wallStart = std::chrono::steady_clock::now();
    engine::Log::setEnabled(false);
    Define::useDataFolder(data);
    engine::Files::setAssetsDir(assets);
    {
        // This block ends the world and its scene before Define is reset further down.
        engine::World world;
        engine::TweenManager tweens(world);
        engine::Input input;
        engine::EventSystem events(input);
        world.install(&events);
        world.provide(&input);
        registerGameTemplates(world.templates());
        world.registerScene("Game", [](engine::World& w, engine::Node& root) { buildGameScene(w, root, {.report = false}); });
        // Stage and train are set before the scene loads, so they are in place when it is built.
        Define::world_id = o.stage;
        Define::userTrain = trainOfCars(o.cars);
        world.loadScene("Game");

        const float dt = 1.0f / static_cast<float>(o.fps);
        GameController* g = nullptr;
        // Up to 5 simulated seconds, 300 frames at 60 fps. The wait ends early on a train, a load
        // error or a missing controller.
        for (int i = 0; i < o.fps * 5; ++i) {
            world.frame(dt);
            g = world.findFirst<GameController>();
            if (!g || g->train || !g->loadError.empty()) break;
        }
        if (!g || !g->train) {
            result.error = g && !g->loadError.empty() ? g->loadError : "the stage has no train after 5 s";
        } else {
            StopCounter counter;
            counter.game = g;
            g->listener = &counter;
            Watch watch{g, result};
            RandomHands hands(*g, o.seed);
            for (int k = 0; k < 3; ++k)
                if (Train* t = watch.train(k)) {
                    ++result.trains;
                    // The standstill clock starts here and not at zero, or the time spent loading
                    // would count as standing.
                    watch.lastMove[k] = world.time().time;
                    watch.lastPos[k] = t->bodyPosition(0);
                }
            const long long frames = static_cast<long long>(o.seconds * o.fps);
            // Frames between memory samples: 216000 frames and 24 samples give 9000. The inner max
            // prevents a division by zero, the outer one a modulo by zero when there are fewer
            // frames than samples.
            const long long every = std::max<long long>(1, frames / std::max(1, o.samples));
            result.rssKb.push_back(residentKb());
            for (long long f = 0; f < frames; ++f) {
                const double now = world.time().time;
                hands.step(now, dt);
                world.frame(dt);
                // Reads the time again, because the frame has moved it on since now was taken.
                watch.check(world.time().time);
                if ((f + 1) % every == 0) result.rssKb.push_back(residentKb());
            }
            result.frames = frames;
            // The counter dies at the end of this branch while the controller lives on, so the
            // pointer must go first.
            g->listener = nullptr;
            for (int k = 0; k < result.trains; ++k) result.stops.push_back(counter.stops[k]);
        }
        result.simulatedSeconds = world.time().time;
        // Both were declared after the world and are destroyed before it, so the world has to let
        // go of them here.
        world.uninstall(&events);
        world.withdraw(&input);
    }
    Define::resetTransientValues();
    // The kernel's peak, or the highest sample where that counts pages differently.
    result.peakRssKb = peakKb();
    for (long kb : result.rssKb) result.peakRssKb = std::max(result.peakRssKb, kb);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace Velorin::Kivuto::Soak
