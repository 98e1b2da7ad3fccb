// Path lookups (every car and coupler does one per frame) and building a whole stage.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "track/placeholder_templates.h"
#include "track/stage_nodes.h"
#include "track/world_builder.h"

using namespace Velorin::Kivuto;

namespace {
struct Scene {
    engine::World world;
    StageNodes nodes;
    Scene() {
        registerTrackPlaceholderTemplates(world.templates());
        nodes = StageNodes::build(world.sceneRoot());
    }
};

// n rails and n pins: a ring of joints, every seventh pin raised on a girder, a station and
// a scenery object every tenth rail.
WorldData stage(int n) {
    WorldData wd;
    for (int i = 1; i <= n; ++i) {
        RailData r(i, {10.0f * (i - 1), 0, 0}, DIRECTION::W, DESTINATION::STRAIGHT, i % 10 == 0 ? "Station" : "", false);
        r.start_tip_pin_id = 100000 + i - 1;
        r.end_tip_pin_id = 100000 + i;
        wd.rails.push_back(r);
        if (i % 10 == 0) wd.independent_sights.emplace_back(i, "House1", glm::vec3(10.0f * i, 0, 10));
    }
    for (int i = 0; i < n; ++i) {
        PinData p(100000 + i, {10.0f * i, 0, 0}, i % 7 == 0 ? 2 : 1);
        p.hasGirder = true;
        if (i > 0) p.tips.emplace_back(i, false);
        p.tips.emplace_back(i + 1, true);
        wd.pins.push_back(p);
    }
    // n pins for n rails: the last rail's end joins the first pin, closing a ring.
    wd.pins.front().tips.insert(wd.pins.front().tips.begin(), TipData(n, false));
    wd.rails.back().end_tip_pin_id = 100000;
    return wd;
}

void BM_PathLookup(benchmark::State& state) {
    Scene scene;
    engine::Node* n = scene.nodes.rails->InstantiateRestoreRailObject({15, 3.5f, 5}, DIRECTION::SW, DESTINATION::TURNLEFT);
    const RailPath& path = *n->getComponent<Rail>()->railPath;
    const float len = path.length();
    float s = 0.0f;
    for (auto _ : state) {
        PathPoint p = path.getPoint(s);
        benchmark::DoNotOptimize(p);
        s += 0.0137f;
        if (s >= len) s -= len;
    }
}
BENCHMARK(BM_PathLookup);

void BM_BuildStage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const WorldData wd = stage(n);
    WorldMeta wm;
    wm.start_rails_ids = {10, 20, 30};
    engine::Log::setEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        WorldBuilder builder = scene->nodes.worldBuilder();
        state.ResumeTiming();
        StageBuildResult r = builder.build(wd, wm, 4, "bench.data");
        benchmark::DoNotOptimize(r.ok);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    engine::Log::setEnabled(true);
    state.SetComplexityN(n);
    state.counters["rails"] = n;
}
BENCHMARK(BM_BuildStage)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
