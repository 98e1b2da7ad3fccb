#include "track/world_data.h"

namespace Velorin::Kivuto {
namespace {
namespace js = engine::json;

void writePos(engine::Json& j, const char* key, const glm::vec3& v) {
    engine::Json p = engine::Json::object();
    js::write(p, "x", v.x);
    js::write(p, "y", v.y);
    js::write(p, "z", v.z);
    j[key] = std::move(p);
}

void readPos(const engine::Json& j, const char* key, glm::vec3& v) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    js::read(*it, "x", v.x);
    js::read(*it, "y", v.y);
    js::read(*it, "z", v.z);
}
}  // namespace

void RailData::toJson(engine::Json& j) const {
    js::write(j, "rail_id", rail_id);
    writePos(j, "start_pos", start_pos);
    js::write(j, "from", from);
    js::write(j, "dest", dest);
    js::write(j, "start_tip_pin_id", start_tip_pin_id);
    js::write(j, "end_tip_pin_id", end_tip_pin_id);
    js::write(j, "rail_attachment_id", rail_attachment_id);
    js::write(j, "is_short_stright", is_short_stright);
    js::write(j, "is_rail_attachment_reverse", is_rail_attachment_reverse);
}

void RailData::fromJson(const engine::Json& j) {
    js::read(j, "rail_id", rail_id);
    readPos(j, "start_pos", start_pos);
    js::read(j, "from", from);
    js::read(j, "dest", dest);
    js::read(j, "start_tip_pin_id", start_tip_pin_id);
    js::read(j, "end_tip_pin_id", end_tip_pin_id);
    js::read(j, "rail_attachment_id", rail_attachment_id);
    js::read(j, "is_short_stright", is_short_stright);
    js::read(j, "is_rail_attachment_reverse", is_rail_attachment_reverse);
}

void TipData::toJson(engine::Json& j) const {
    js::write(j, "rail_id", rail_id);
    js::write(j, "is_start_tip", is_start_tip);
}

void TipData::fromJson(const engine::Json& j) {
    js::read(j, "rail_id", rail_id);
    js::read(j, "is_start_tip", is_start_tip);
}

void PinData::toJson(engine::Json& j) const {
    js::write(j, "pin_id", pin_id);
    writePos(j, "position", position);
    js::write(j, "level", level);
    js::write(j, "hasGirder", hasGirder);
    js::write(j, "girderDegree", girderDegree);
    js::write(j, "switch_state_left", switch_state_left);
    js::write(j, "tips", tips);
}

void PinData::fromJson(const engine::Json& j) {
    js::read(j, "pin_id", pin_id);
    readPos(j, "position", position);
    js::read(j, "level", level);
    js::read(j, "hasGirder", hasGirder);
    js::read(j, "girderDegree", girderDegree);
    js::read(j, "switch_state_left", switch_state_left);
    js::read(j, "tips", tips);
}

void IndependentSightData::toJson(engine::Json& j) const {
    js::write(j, "sight_id", sight_id);
    js::write(j, "sight_string_id", sight_string_id);
    writePos(j, "position", position);
    js::write(j, "degree", degree);
}

void IndependentSightData::fromJson(const engine::Json& j) {
    js::read(j, "sight_id", sight_id);
    js::read(j, "sight_string_id", sight_string_id);
    readPos(j, "position", position);
    js::read(j, "degree", degree);
}

void WagonData::toJson(engine::Json& j) const {
    js::write(j, "rail_id_for_target_spline", rail_id_for_target_spline);
    js::write(j, "target_spline_position", target_spline_position);
    js::write(j, "is_reverse", is_reverse);
}

void WagonData::fromJson(const engine::Json& j) {
    js::read(j, "rail_id_for_target_spline", rail_id_for_target_spline);
    js::read(j, "target_spline_position", target_spline_position);
    js::read(j, "is_reverse", is_reverse);
}

void TrainData::toJson(engine::Json& j) const {
    js::write(j, "train_id", train_id);
    js::write(j, "direction", direction);
    js::write(j, "wagons", wagons);
    js::write(j, "not_run_at_start", not_run_at_start);
}

void TrainData::fromJson(const engine::Json& j) {
    js::read(j, "train_id", train_id);
    js::read(j, "direction", direction);
    js::read(j, "wagons", wagons);
    js::read(j, "not_run_at_start", not_run_at_start);
}

void WorldData::toJson(engine::Json& j) const {
    js::write(j, "rails", rails);
    js::write(j, "pins", pins);
    js::write(j, "independent_sights", independent_sights);
    js::write(j, "trains", trains);
}

void WorldData::fromJson(const engine::Json& j) {
    js::read(j, "rails", rails);
    js::read(j, "pins", pins);
    js::read(j, "independent_sights", independent_sights);
    js::read(j, "trains", trains);
}

}  // namespace Velorin::Kivuto
