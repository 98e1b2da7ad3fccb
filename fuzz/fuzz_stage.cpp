// A stage through the reader's checks and the world builder, then a train on it.
#include <cmath>
#include <string>
#include <string_view>

#include "composition/user_train.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/json_record.h"
#include "fuzz/fuzz_targets.h"
#include "play/game_scene.h"
#include "play/train.h"
#include "track/independent_sight_builder.h"
#include "track/pin.h"
#include "track/pin_builder.h"
#include "track/rail.h"
#include "track/rail_builder.h"
#include "track/rail_path.h"
#include "track/tip.h"
#include "track/world_builder.h"
#include "track/world_meta.h"

namespace Velorin::Kivuto::Fuzz {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Builds n cars and n + 1 couplers, 3.14 apart, with each car halfway between two couplers. For n
// = 3 the couplers stand at 0, -3.14, -6.28 and -9.42 and the cars at -1.57, -4.71 and -7.85. The
// end couplers take 0 and the inner ones 1. A single car is both first and last, and the test for
// the first wins, so it takes 0.
UserTrain trainOfCars(int n) {
    UserTrain t;
    for (int i = 0; i <= n; ++i) t.userConnecters.push_back({i == 0 || i == n ? 0 : 1, -3.14f * static_cast<float>(i)});
    for (int i = 0; i < n; ++i)
        t.userWagons.push_back({"Type12", i == 0 ? 0 : (i == n - 1 ? 2 : 1), -3.14f * (static_cast<float>(i) + 0.5f), false});
    return t;
}

void checkBuilt(const StageBuildResult& r) {
    for (const auto& ref : r.rails) {
        const Rail* rail = ref.get();
        require(rail != nullptr, "a built rail is gone");
        require(finite(rail->node()->position()), "a rail stands at a non-finite position");
        // A rail without a path is accepted; one with a path is sampled at its start, middle and
        // end.
        if (const RailPath* path = rail->railPath.get()) {
            const float len = path->length();
            require(std::isfinite(len) && len >= 0.0f, "a rail path has a non-finite length");
            for (float f : {0.0f, 0.5f, 1.0f})
                require(finite(path->getPoint(f * len).position), "a rail path gives a non-finite point");
        }
    }
    // Every way across every pin leads to a tip of a built rail, or nowhere.
    for (const auto& ref : r.pins) {
        const Pin* pin = ref.get();
        require(pin != nullptr, "a built pin is gone");
        for (const auto& t : pin->tips)
            if (const Tip* tip = t.get())
                if (const Tip* next = pin->getConnectTip(tip)) require(next->getRail() != nullptr, "a pin leads to a tip without rail");
    }
}

}  // namespace

int stageEntry(const std::uint8_t* data, std::size_t size) {
    quietLog();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Only the first newline divides the input, and later ones belong to the data. Without a
    // newline the whole input is data and the metadata is an empty object.
    const auto newline = input.find('\n');
    const std::string_view metaText = newline == std::string_view::npos ? std::string_view("{}") : input.substr(0, newline);
    const std::string_view dataText = newline == std::string_view::npos ? input : input.substr(newline + 1);
    // Sizes 0 to 15 give 1 to 16 cars, and size 16 starts again at 1, so the same input always
    // gets the same train.
    const int cars = 1 + static_cast<int>(size % 16);

    // As the template reader takes the metadata: refused when a member does not fit.
    WorldMeta wm;
    // Metadata that does not parse or has a fault leaves wm at its defaults, and the stage is
    // still tried with them.
    if (auto j = engine::json::parse(metaText))
        if (!WorldMeta::findFault(*j)) wm.fromJson(*j);

    engine::World world;
    registerGameTemplates(world.templates());
    engine::Node& root = world.sceneRoot();
    TrackTemplates t;
    t.nodeParent = root.addChild("Track");
    t.sightParent = root.addChild("Sights");
    engine::Node* b = root.addChild("Builders");
    auto* rb = b->addComponent<RailBuilder>();
    auto* pb = b->addComponent<PinBuilder>();
    auto* sb = b->addComponent<IndependentSightBuilder>();
    // All three builders get the same two parents, so counting the children of these two nodes
    // shows whether a refused build left anything there.
    rb->templates = pb->templates = sb->templates = t;
    WorldBuilder builder(*rb, *pb, *sb);
    const StageBuildResult r = builder._deserializeWorld(dataText, wm, wm.first_target_pin_id, wm.first_target_rail_id,
                                                         false, cars, "fuzz.data");
    // One frame passes before the result is looked at, for a refused stage as well as for a built
    // one.
    world.frame(1.0f / 60.0f);
    if (!r.ok) {
        require(t.nodeParent->childCount() == 0 && t.sightParent->childCount() == 0, "a refused stage left nodes behind");
        return 0;
    }
    checkBuilt(r);

    // The player's train on the start rail, for a second of running.
    Rail* start = r.startRail();
    // A stage without a start rail is no broken promise; there is just nothing to put a train on.
    if (!start) return 0;
    auto* train = root.addChild("Train")->addComponent<Train>();
    train->setParam(trainOfCars(cars));
    // A train that calculate turns down ends the run quietly. Cars and couplers are created only
    // after it has succeeded.
    if (!train->calculate(start, 0, -1)) return 0;
    train->createWagonAndConnecters();
    train->MAX_SPEED = 0.2f;
    train->speed = 0.2f;
    train->startPointX = r.start_point_x_for_direction;
    train->endPointX = r.end_point_x_for_direction;
    // Sixty steps of a sixtieth make the one second. Crossings and brakes are looked at before
    // each step, and speed and positions are checked after each one, so a bad value is caught at
    // the step that made it.
    for (int i = 0; i < 60; ++i) {
        train->checkCrossing();
        train->checkBrake();
        train->step(1.0f / 60.0f);
        require(std::isfinite(train->speed), "the train's speed is not finite");
        for (int k = 0; k < train->placedCount(); ++k)
            require(finite(train->bodyPosition(k)), "a train body stands at a non-finite position");
    }
    return 0;
}

}  // namespace Velorin::Kivuto::Fuzz
