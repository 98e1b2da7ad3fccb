// Builds a whole stage from its records: rails (with station trimming, reversing and brake
// points), pins (girders, starting point settings), the join of tips to pins, scenery and
// rail attachments. Bad data is refused before anything is built; the result says why.
//
//   WorldBuilder wb(*railBuilder, *pinBuilder, *sightBuilder);
//   StageBuildResult r = wb._deserializeWorld(text, wm, wm.first_target_pin_id,
//                                             wm.first_target_rail_id, false, carCount, "stage4.data");
//   if (!r.ok) showError(r.error);
//   Rail* start = r.startRail();
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "track/independent_sight_builder.h"
#include "track/pin.h"
#include "track/pin_builder.h"
#include "track/rail.h"
#include "track/rail_builder.h"
#include "track/world_data.h"
#include "track/world_meta.h"

namespace Velorin::Kivuto {

struct StageBuildResult {
    bool ok = false;
    std::string error;  // the logged line when not ok

    std::vector<engine::Ref<Rail>> rails;  // in record order
    std::vector<engine::Ref<Pin>> pins;    // in record order
    std::vector<int> railIds;              // the records' ids, beside `rails`
    std::vector<int> pinIds;               // the records' ids, beside `pins`
    std::vector<engine::Ref<IndependentSight>> sights;
    std::vector<engine::Ref<engine::Node>> attachments;

    engine::Ref<Rail> firstRail;  // none when no rail has first_target_rail_id
    engine::Ref<Rail> firstRailForAlterTrain1;
    engine::Ref<Rail> firstRailForAlterTrain2;

    // Reversing points (x in world units); 0 when no rail sets them.
    float start_point_x_for_direction = 0.0f;
    float end_point_x_for_direction = 0.0f;
    float start_point_x_for_direction_for_alter_train1 = 0.0f;
    float end_point_x_for_direction_for_alter_train1 = 0.0f;
    float start_point_x_for_direction_for_alter_train2 = 0.0f;
    float end_point_x_for_direction_for_alter_train2 = 0.0f;

    // The player's start rail: the named one, else the first rail built.
    Rail* startRail() const;
};

class WorldBuilder {
public:
    static constexpr float POINT_THRESHOLD_OFFSET = 5.0f;

    WorldBuilder(RailBuilder& rails, PinBuilder& pins, IndependentSightBuilder& sights)
        : rails_(rails), pins_(pins), sights_(sights) {}

    // Parses the data text and builds it. source names the file in log lines; carCount is
    // the length of the player's train record's wagon list. loadFromTemplate is unused.
    StageBuildResult _deserializeWorld(std::string_view jsonStr, const WorldMeta& wm, int first_target_pin_id,
                                       int first_target_rail_id, bool loadFromTemplate, int carCount,
                                       std::string_view source);
    StageBuildResult build(const WorldData& wd, const WorldMeta& wm, int carCount, std::string_view source);

    // Hangs attachment id on the rail's model; none when no template or model fits.
    engine::Node* _makeRailAttachment(Rail& target, std::string_view id, bool reverse);

    // The first fault that would keep the stage from being built correctly, or none.
    static std::optional<std::string> validate(const WorldData& wd);

private:
    StageBuildResult fail(StageBuildResult& r, std::string_view source, const std::string& fault);
    void applyStationRecords(Rail& rail, const RailData& rd, const WorldMeta& wm, int count, StageBuildResult& r);
    void join(const WorldData& wd, StageBuildResult& r);

    RailBuilder& rails_;
    PinBuilder& pins_;
    IndependentSightBuilder& sights_;
};

}  // namespace Velorin::Kivuto
