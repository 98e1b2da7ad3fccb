// Every shipped stage, run long with trains of 1, 4, 10 and 16 cars at 30 and 60 frames per
// second: first left alone (each train must complete a station cycle at both ends), then
// with random point flips and random use of the accelerator and brake. Fails when a train
// stands still longer than a station cycle, leaves its rails, comes apart (a point flipped
// under it) or shows a non-finite number.
//
// Under the sanitizers a lighter run is made (4 1/3 minutes, two train lengths a stage);
// KIVUTO_FULL_VALIDATION=1 asks for the full run there too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "play/fixtures/play_scene.h"
#include "engine/core/log.h"
#include "track/pin.h"
#include "tools/soak/random_hands.h"
#include "track/rail_path.h"

namespace Velorin::Kivuto::testing {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Durations {
    double alone;
    double random;
    bool everyPairing;  // every length at both rates on every stage, else two runs a stage
};

// The longest a shipped stage has needed to see a cycle at both ends is under 3 minutes.
Durations durations() {
    const char* full = std::getenv("KIVUTO_FULL_VALIDATION");
    if (!kSanitized || (full && std::string(full) == "1")) return {600.0, 600.0, true};
    return {200.0, 60.0, false};
}

// Stopped at a station: 1 s, the departure, 4.5 s; a touch blocks the cycle for 3 s more.
constexpr double kLongestStand = 1.0 + 4.5 + 3.0 + 1.5;

fs::path shippedStages() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return fs::path(src ? src : ".") / "assets";
}

struct CycleCounter : TrainObserver {
    GameController* game = nullptr;
    // Per train: a stop seen and not yet completed (which end), completed cycles per end.
    struct PerTrain {
        int pendingEnd = -1;
        int done[2] = {0, 0};
        double bothAt = -1.0;  // when both ends had a cycle
    } trains[3];
    int endOf(const Train& t) const {
        const float mid = 0.5f * (t.startPointX + t.endPointX);
        const float x = 0.5f * (t.bodyPosition(0).x + t.bodyPosition(t.placedCount() - 1).x);
        return x < mid ? 0 : 1;
    }
    void onTrainEvent(const Train& t, TrainEvent e) override {
        const int k = game ? game->trainIndex(t) : -1;
        if (k < 0) return;
        if (e == TrainEvent::STOP) trains[k].pendingEnd = t.userInteraction ? -1 : endOf(t);
        if (e == TrainEvent::CRUISE && trains[k].pendingEnd >= 0) {
            ++trains[k].done[trains[k].pendingEnd];
            trains[k].pendingEnd = -1;
            if (trains[k].done[0] && trains[k].done[1] && trains[k].bothAt < 0) trains[k].bothAt = game->world()->time().time;
        }
    }
};

struct Runner {
    PlayScene& s;
    GameController* g;
    std::string label;
    double lastMove[3] = {0, 0, 0};
    glm::vec3 lastPos[3]{};

    Train* train(int k) const {
        return k == 0 ? g->train.get() : k == 1 ? g->altTrain1.get() : g->altTrain2.get();
    }

    std::string railsOf(const Train& t) const {
        std::string out = "; rails";
        for (std::size_t i = 0; i < t.wagons.size(); ++i)
            out += " " + std::to_string(g->railIdOf(t.targetRailPaths[i]->cachedRail.get())) + "@" +
                   std::to_string(t.targetRailPathPositions[i]);
        return out + " speed " + std::to_string(t.speed);
    }

    // How far body i stands from body i - 1 along the track: the record's spacing.
    static float spacing(const Train& t, std::size_t i) {
        auto x = [&t](std::size_t j) {
            const auto& cs = t.userTrain.userConnecters;
            const auto& ws = t.userTrain.userWagons;
            return j % 2 == 0 ? cs[cs.size() - 1 - j / 2].localPosX : ws[ws.size() - 1 - j / 2].localPosX;
        };
        return std::abs(x(i) - x(i - 1)) * Train::SPACING_SCALE;
    }

    // False (with a gtest failure) as soon as a train misbehaves.
    bool checkFrame(double now) {
        for (int k = 0; k < 3; ++k) {
            Train* t = train(k);
            if (!t) continue;
            if (!std::isfinite(t->speed)) {
                ADD_FAILURE() << label << " train " << k << ": speed " << t->speed << " at " << now;
                return false;
            }
            for (std::size_t i = 0; i < t->wagons.size(); ++i) {
                const RailPath* p = t->targetRailPaths[i];
                const float s = t->targetRailPathPositions[i];
                if (!p || !std::isfinite(s) || s < 0.0f || s > p->length() + 1e-3f) {
                    ADD_FAILURE() << label << " train " << k << " body " << i << ": off its rail (position " << s
                                  << ") at " << now;
                    return false;
                }
                const glm::vec3 want = p->getPoint(s).position;
                const glm::vec3 got = t->wagons[i]->node()->position();
                if (!std::isfinite(got.x + got.y + got.z) || glm::length(got - want) > 1e-3f) {
                    ADD_FAILURE() << label << " train " << k << " body " << i << ": at (" << got.x << ", " << got.y
                                  << ", " << got.z << ") not on its path lookup, at " << now;
                    return false;
                }
            }
            // Bodies on one track are never further apart than along it (give or take the path
            // lookup's step over a sample); a train split by a point runs on two tracks that part.
            for (std::size_t i = 1; i < t->wagons.size(); ++i) {
                const float d = glm::length(t->bodyPosition(static_cast<int>(i)) - t->bodyPosition(static_cast<int>(i) - 1));
                if (d > spacing(*t, i) + 0.3f) {
                    ADD_FAILURE() << label << " train " << k << ": bodies " << i - 1 << " and " << i << " are " << d
                                  << " apart (spacing " << spacing(*t, i) << ") at " << now << ": the train split"
                                  << railsOf(*t);
                    return false;
                }
            }
            const glm::vec3 p0 = t->bodyPosition(0);
            if (glm::length(p0 - lastPos[k]) > 1e-5f) lastMove[k] = now;
            lastPos[k] = p0;
            if (now - lastMove[k] > kLongestStand) {
                ADD_FAILURE() << label << " train " << k << ": standing since " << lastMove[k] << " (now " << now
                              << ", speed " << t->speed << ")";
                return false;
            }
        }
        return true;
    }

};

void runStage(const std::string& stage, const fs::path& assets, int cars, int fps, Durations d) {
    std::ostringstream label;
    label << stage << " " << cars << " cars " << fps << " fps";
    PlayScene s(assets);
    engine::Log::setEnabled(false);
    s.load(stage, trainOfCars(cars, "V" + std::to_string(cars)));
    GameController* g = s.game();
    ASSERT_TRUE(g) << label.str();
    for (int i = 0; i < fps * 2 && !g->train; ++i) s.frames(1, fps);
    ASSERT_TRUE(g->train) << label.str() << ": " << g->loadError;
    ASSERT_EQ(g->train->placedCount(), 2 * cars + 1) << label.str() << ": the train does not fit on its start";
    const int expectedTrains = stage == "stage8" ? 3 : 1;
    if (stage == "stage8") {
        ASSERT_TRUE(g->altTrain1 && g->altTrain2) << label.str();
    }

    CycleCounter cycles;
    cycles.game = g;
    g->listener = &cycles;
    Runner r{s, g, label.str()};
    RandomHands hands(*g, 12345);
    const float dt = 1.0f / static_cast<float>(fps);
    const double t0 = s.world.time().time;
    for (int k = 0; k < 3; ++k) {
        r.lastMove[k] = t0;
        if (Train* t = r.train(k)) r.lastPos[k] = t->bodyPosition(0);
    }

    const long long aloneFrames = static_cast<long long>(d.alone * fps);
    for (long long f = 0; f < aloneFrames; ++f) {
        s.world.frame(dt);
        if (!r.checkFrame(s.world.time().time)) return;
    }
    for (int k = 0; k < expectedTrains; ++k)
        for (int end = 0; end < 2; ++end)
            EXPECT_GE(cycles.trains[k].done[end], 1)
                << label.str() << " train " << k << ": no station cycle at the " << (end ? "high" : "low")
                << "-x end in " << d.alone << " s left alone";

    if (std::getenv("KIVUTO_VALIDATION_VERBOSE"))
        for (int k = 0; k < expectedTrains; ++k)
            std::printf("%s train %d: both ends by %.0f s\n", label.str().c_str(), k, cycles.trains[k].bothAt - t0);
    const long long randomFrames = static_cast<long long>(d.random * fps);
    for (long long f = 0; f < randomFrames; ++f) {
        hands.step(s.world.time().time, dt);
        s.world.frame(dt);
        if (!r.checkFrame(s.world.time().time)) return;
    }
    g->listener = nullptr;
    engine::Log::setEnabled(true);
}

std::vector<std::string> stageIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 8; ++i) ids.push_back("stage" + std::to_string(i));
    return ids;
}

class ShippedStage : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedStage, TrainsRunLongWithoutStickingLeavingTheRailsOrMissingAStation) {
    const fs::path assets = shippedStages();
    if (!fs::exists(assets / "WorldTemplate" / (GetParam() + ".metadata")))
        GTEST_SKIP() << GetParam() << " is not among the shipped stages";
    const Durations d = durations();
    const int lengths[] = {1, 4, 10, 16};
    if (d.everyPairing) {
        for (int cars : lengths)
            for (int fps : {30, 60}) runStage(GetParam(), assets, cars, fps, d);
        return;
    }
    // Two runs a stage, chosen so that across the eight stages every length meets both rates.
    const int i = std::stoi(GetParam().substr(5));
    runStage(GetParam(), assets, lengths[i % 4], 30, d);
    runStage(GetParam(), assets, lengths[(i + 1) % 4], 60, d);
}

INSTANTIATE_TEST_SUITE_P(Validation, ShippedStage, ::testing::ValuesIn(stageIds()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The same checks on the small test stages, so the rules stay covered without the shipped ones.
TEST(Validation, TestStagesPassTheSameChecks) {
    PlayScene probe;  // only for its folder
    const fs::path dir = probe.folder.dir();
    probe.folder.write("stage4", lineStage(30));
    probe.folder.write("stage8", threeLineStage(30));
    probe.folder.write("stage3", pointStage());
    const std::pair<const char*, int> runs[] = {{"stage4", 16}, {"stage8", 1}, {"stage3", 4}};
    for (const auto& [id, cars] : runs) runStage(id, dir, cars, 30, {200.0, 30.0, false});
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
