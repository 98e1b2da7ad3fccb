// Per-frame cost of running trains: stage8's three trains (a 21-body player's train) with
// their brake and crossing checks, and 1 to 100 trains of 33 bodies on a large generated
// layout, reported per body so that the cost per body can be seen to stay flat. Counts what
// a frame allocates.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "play/game_scene.h"
#include "play/train.h"
#include "track/stage_nodes.h"
#include "track/world_builder.h"
#include "track/world_template_reader.h"

namespace {
using namespace Velorin::Kivuto;

constexpr float kFrame = 1.0f / 60.0f;

// A train of n cars has n + 1 connecters and n wagons, so 2n + 1 bodies: 21 for 10 cars, 33 for
// 16. Each wagon sits halfway between two connecters: connecter 0 is at 0, wagon 0 at -1.57,
// connecter 1 at -3.14.
UserTrain trainOfCars(int n) {
    UserTrain t;
    for (int i = 0; i <= n; ++i) t.userConnecters.push_back({i == 0 || i == n ? 0 : 1, -3.14f * static_cast<float>(i)});
    for (int i = 0; i < n; ++i)
        t.userWagons.push_back({"Type12", i == 0 ? 0 : (i == n - 1 ? 2 : 1), -3.14f * (static_cast<float>(i) + 0.5f), false});
    return t;
}

// A world with the track builders over the placeholder templates.
struct Layout {
    engine::World world;
    StageBuildResult built;
    std::vector<Train*> trains;

    explicit Layout(const WorldData& wd, const WorldMeta& wm, int cars) {
        engine::Log::setEnabled(false);
        registerGameTemplates(world.templates());
        engine::Node& root = world.sceneRoot();
        WorldBuilder builder = StageNodes::build(root).worldBuilder();
        built = builder.build(wd, wm, cars, "bench");
        world.frame(kFrame);
    }

    // The node hangs under the scene root and trains keeps just a raw pointer to its component, so
    // the pointer is good only while this world lives.
    Train* add(const UserTrain& record, Rail* start, float speed) {
        auto* t = world.sceneRoot().addChild("Train")->addComponent<Train>();
        t->setParam(record);
        t->calculate(start, 0, -1);
        t->createWagonAndConnecters();
        t->MAX_SPEED = 0.2f;
        t->speed = speed;
        trains.push_back(t);
        return t;
    }

    // One frame of every train: the checks the controller makes, then the motion.
    void frame() {
        // Every train is checked before any train moves, so all the checks see the positions left
        // by the previous frame, whatever the order of the list.
        for (Train* t : trains) {
            t->checkCrossing();
            t->checkBrake();
        }
        for (Train* t : trains) t->step(kFrame);
    }
};

void BM_Stage8ThreeTrains(benchmark::State& state) {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    const std::filesystem::path dir = std::filesystem::path(src ? src : ".") / "assets" / "WorldTemplate";
    auto meta = engine::Files::readText(dir / "stage8.metadata");
    auto data = engine::Files::readText(dir / "stage8.data");
    WorldMeta wm;
    WorldData wd;
    // Both reads are tested first because the later operands dereference meta and data.
    if (!meta || !data || !engine::json::parseRecord(WorldTemplateReader::dropLeadingBytes(*meta).value_or(""), wm) ||
        !engine::json::parseRecord(WorldTemplateReader::dropLeadingBytes(*data).value_or(""), wd)) {
        state.SkipWithError("stage8 not found: run from the source tree or set KIVUTO_SOURCE_DIR");
        return;
    }
    Layout l(wd, wm, 10);
    if (!l.built.ok || !l.built.firstRailForAlterTrain1 || !l.built.firstRailForAlterTrain2) {
        state.SkipWithError("stage8 did not build with its extra trains");
        return;
    }
    l.add(trainOfCars(10), l.built.startRail(), 0.1f);
    Train* a1 = l.add(trainOfCars(10), l.built.firstRailForAlterTrain1.get(), 0.08f);
    Train* a2 = l.add(trainOfCars(10), l.built.firstRailForAlterTrain2.get(), 0.12f);
    a1->isAlterTrain1 = true;
    a2->isAlterTrain2 = true;
    for (int i = 0; i < 10; ++i) l.frame();
    {
        // The counter reports from its destructor, so the warm-up stays before this block and the
        // block closes right after the loop.
        bench::AllocationCounter allocs(state);
        for (auto _ : state) l.frame();
    }
    // Three trains of 21 bodies make 63 items a frame.
    state.SetItemsProcessed(state.iterations() * 63);
}
BENCHMARK(BM_Stage8ThreeTrains);

// n parallel lines of 60 rails, one 16-car train on each, bouncing between their ends.
void BM_TrainsOnALargeLayout(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Kept between calls, so the 100 lines are built once, outside the timed loop, and shared by
    // every train count.
    static std::unique_ptr<Layout> layout;
    static std::vector<Rail*> starts;
    if (!layout) {
        WorldData wd;
        constexpr int kRails = 60;
        for (int line = 0; line < 100; ++line) {
            const int base = line * 1000;
            const float z = 20.0f * static_cast<float>(line);
            for (int i = 1; i <= kRails; ++i) {
                RailData r(base + i, {10.0f * (i - 1), 0, z}, DIRECTION::W, DESTINATION::STRAIGHT, "", false);
                r.start_tip_pin_id = base + 100 + i - 1;
                r.end_tip_pin_id = base + 100 + i;
                wd.rails.push_back(r);
            }
            for (int i = 0; i <= kRails; ++i) {
                // Pin i joins the end of rail i to the start of rail i + 1; the first and last
                // pins hold one tip each, which leaves the line open.
                PinData p(base + 100 + i, {10.0f * i, 0, z}, 1);
                if (i > 0) p.tips.emplace_back(base + i, false);
                if (i < kRails) p.tips.emplace_back(base + i + 1, true);
                wd.pins.push_back(p);
            }
        }
        layout = std::make_unique<Layout>(wd, WorldMeta("bench", 1, "bench"), 16);
        for (int line = 0; line < 100; ++line) starts.push_back(layout->built.rails[static_cast<std::size_t>(line * kRails + 20)].get());
    }
    // Trains from earlier calls are reused and only the shortfall is added: going from 1 to 10
    // adds nine. There is one start per line, so n must not pass 100.
    Layout& l = *layout;
    while (static_cast<int>(l.trains.size()) < n) l.add(trainOfCars(16), starts[l.trains.size()], 0.2f);
    // frame() runs whatever is in the list, so it is cut to n for this call and restored
    // afterwards. Without the restore, a later call would add second trains on lines already
    // taken.
    std::vector<Train*> all = l.trains;
    l.trains.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < 10; ++i) l.frame();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) l.frame();
    }
    l.trains = all;
    state.SetItemsProcessed(state.iterations() * n * 33);
    state.counters["bodies"] = n * 33;
}
BENCHMARK(BM_TrainsOnALargeLayout)->Arg(1)->Arg(10)->Arg(30)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
