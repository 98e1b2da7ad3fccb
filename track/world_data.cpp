/*
 * Converts stage records to and from JSON, and checks a JSON text for faults before it is read.
 * Each record has a writer and a reader that share the same keys, with positions nested as objects
 * of x, y and z. The checker walks the same structure by way of field tables, descending from the
 * top lists into records and from there into tips and wagons. It tries the conversions on scratch
 * values and returns the first fault as a message that names the place. Call findFault before
 * fromJson, since the readers themselves return no error.
 */
#include "track/world_data.h"

namespace Velorin::Kivuto {
namespace {
namespace js = engine::json;

// Replaces whatever the key held with a new object, so no older members survive.
void writePos(engine::Json& j, const char* key, const glm::vec3& v) {
    engine::Json p = engine::Json::object();
    js::write(p, "x", v.x);
    js::write(p, "y", v.y);
    js::write(p, "z", v.z);
    j[key] = std::move(p);
}

// Leaves v as it was when the key is missing or is not an object, so the caller's default stands.
void readPos(const engine::Json& j, const char* key, glm::vec3& v) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    js::read(*it, "x", v.x);
    js::read(*it, "y", v.y);
    js::read(*it, "z", v.z);
}
}  // namespace

// The keys are the stored format, spelling included. Changing one means changing the reader and
// the field table below with it, or the value is no longer read or checked.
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

// The tips are nested records, so reading a pin also reads its TipData entries.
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

// A new member here also needs a row in kTrain, otherwise a bad value in it goes unreported.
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

// --- checking a text before it is read ----------------------------------------------------

namespace {

// The last two kinds are nested lists with a field table of their own; Pos is a nested object.
enum class Kind { Int, Float, Bool, Text, Pos, Tips, Wagons };

struct Field {
    const char* key;
    Kind kind;
};

// The members of each record and what they hold, as the readers above take them.
constexpr Field kRail[] = {{"rail_id", Kind::Int}, {"start_pos", Kind::Pos}, {"from", Kind::Int}, {"dest", Kind::Int},
                           {"start_tip_pin_id", Kind::Int}, {"end_tip_pin_id", Kind::Int},
                           {"rail_attachment_id", Kind::Text}, {"is_short_stright", Kind::Bool},
                           {"is_rail_attachment_reverse", Kind::Bool}};
// A key that is in the data but not in its table is ignored, not refused.
constexpr Field kPin[] = {{"pin_id", Kind::Int},         {"position", Kind::Pos},        {"level", Kind::Int},
                          {"hasGirder", Kind::Bool},     {"girderDegree", Kind::Float},  {"switch_state_left", Kind::Bool},
                          {"tips", Kind::Tips}};
constexpr Field kTip[] = {{"rail_id", Kind::Int}, {"is_start_tip", Kind::Bool}};
constexpr Field kSight[] = {{"sight_id", Kind::Int}, {"sight_string_id", Kind::Text}, {"position", Kind::Pos},
                            {"degree", Kind::Float}};
constexpr Field kTrain[] = {{"train_id", Kind::Text}, {"direction", Kind::Float}, {"wagons", Kind::Wagons},
                            {"not_run_at_start", Kind::Bool}};
constexpr Field kWagon[] = {{"rail_id_for_target_spline", Kind::Int}, {"target_spline_position", Kind::Float},
                            {"is_reverse", Kind::Bool}};

// Declared ahead because the checks call each other: a list checks its records, a record its
// values, and a value may be a list again. N lets tables of different lengths share the code.
template <std::size_t N>
std::optional<std::string> recordFault(const engine::Json& j, const Field (&fields)[N]);

template <std::size_t N>
std::optional<std::string> listFault(const engine::Json& list, const char* key, const Field (&fields)[N]) {
    if (!list.is_array()) return std::string("\"") + key + "\" is not a list";
    // Tested before the entries are walked, so an oversized list is refused without checking its
    // contents.
    if (list.size() > WorldData::kMaxEntries)
        return std::string("\"") + key + "\" holds " + std::to_string(list.size()) + " entries, more than the " +
               std::to_string(WorldData::kMaxEntries) + " a stage may have";
    // Entries count from 0, and each level puts its own place in front. A bad rail_id in the first
    // tip of the third pin gives: "pins" entry 2: "tips" entry 0: "rail_id" is not a whole number
    // that fits 32 bits.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto f = recordFault(list[i], fields)) return std::string("\"") + key + "\" entry " + std::to_string(i) + ": " + *f;
    return std::nullopt;
}

// The locals only receive the trial conversions and are then dropped. For plain values the message
// starts with "is not", because recordFault puts the key in front of it.
std::optional<std::string> valueFault(const engine::Json& v, Kind kind) {
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string t;
    switch (kind) {
    case Kind::Int: return js::fromJson(v, i) ? std::nullopt : std::optional<std::string>("is not a whole number that fits 32 bits");
    case Kind::Float: return js::fromJson(v, f) ? std::nullopt : std::optional<std::string>("is not a number within a float's range");
    case Kind::Bool: return js::fromJson(v, b) ? std::nullopt : std::optional<std::string>("is not true or false");
    case Kind::Text: return js::fromJson(v, t) ? std::nullopt : std::optional<std::string>("is not a text");
    case Kind::Pos:
        if (!v.is_object()) return "is not a position (an object with x, y and z)";
        // A missing axis is accepted. A bad one is named here and the key is added by the caller,
        // as in "start_pos" "x" is not a number within a float's range.
        for (const char* axis : {"x", "y", "z"})
            if (auto it = v.find(axis); it != v.end() && !js::fromJson(*it, f))
                return std::string("\"") + axis + "\" is not a number within a float's range";
        return std::nullopt;
    case Kind::Tips: return listFault(v, "tips", kTip);
    case Kind::Wagons: return listFault(v, "wagons", kWagon);
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::string> recordFault(const engine::Json& j, const Field (&fields)[N]) {
    if (!j.is_object()) return "not a record";
    for (const Field& field : fields) {
        auto it = j.find(field.key);
        // An absent member is no fault; fields are optional and the reader is left to deal with
        // it.
        if (it == j.end()) continue;
        if (auto f = valueFault(*it, field.kind)) {
            // listFault already begins its message with the key, so adding it again would name the
            // list twice.
            const bool list = field.kind == Kind::Tips || field.kind == Kind::Wagons;  // names itself
            return list ? *f : std::string("\"") + field.key + "\" " + *f;
        }
    }
    return std::nullopt;
}

}  // namespace

// Checks types, list sizes and number ranges only. That ids are unique and refer to existing
// records, and that directions are in range, is checked by WorldBuilder::validate once the records
// are read.
std::optional<std::string> WorldData::findFault(const engine::Json& j) {
    if (!j.is_object()) return "the text is not a JSON object";
    struct List {
        const char* key;
        std::optional<std::string> (*check)(const engine::Json&, const char*);
    };
    // The field tables are arrays of different lengths and so of different types; a lambda without
    // captures for each one gives them a common function pointer type that fits one array.
    const List lists[] = {
        {"rails", [](const engine::Json& v, const char* k) { return listFault(v, k, kRail); }},
        {"pins", [](const engine::Json& v, const char* k) { return listFault(v, k, kPin); }},
        {"independent_sights", [](const engine::Json& v, const char* k) { return listFault(v, k, kSight); }},
        {"trains", [](const engine::Json& v, const char* k) { return listFault(v, k, kTrain); }},
    };
    // Lists are checked in the order above and the first fault ends the search. A list that is
    // absent is accepted.
    for (const List& l : lists)
        if (auto it = j.find(l.key); it != j.end())
            if (auto f = l.check(*it, l.key)) return f;
    return std::nullopt;
}

}  // namespace Velorin::Kivuto
