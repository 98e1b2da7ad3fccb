/*
 * Turns WorldMeta into JSON and back, and names the first member that would not fit. The three
 * methods all run through eachField, which pairs each key with its field and leaves the work to
 * the callback. WorldMeta::fromJson reports nothing itself, so a caller that wants misfits refused
 * runs findFault on the same JSON first.
 */
#include "track/world_meta.h"

namespace Velorin::Kivuto {

// One list of fields for both directions keeps the text in declaration order.
template <class J, class M, class F>
static void eachField(J& j, M& m, F&& f) {
    // A field added here is written, read and checked at once; one left out is skipped by all
    // three.
    f(j, "world_id", m.world_id);
    f(j, "version", m.version);
    f(j, "user_title", m.user_title);
    f(j, "play_sec", m.play_sec);
    f(j, "first_target_pin_id", m.first_target_pin_id);
    f(j, "first_target_rail_id", m.first_target_rail_id);
    f(j, "first_target_rail_id_for_alter_train1", m.first_target_rail_id_for_alter_train1);
    f(j, "first_target_rail_id_for_alter_train2", m.first_target_rail_id_for_alter_train2);
    f(j, "left_break_rail_id_for_alter_train1", m.left_break_rail_id_for_alter_train1);
    f(j, "right_break_rail_id_for_alter_train1", m.right_break_rail_id_for_alter_train1);
    f(j, "left_break_rail_id_for_alter_train2", m.left_break_rail_id_for_alter_train2);
    f(j, "right_break_rail_id_for_alter_train2", m.right_break_rail_id_for_alter_train2);
    f(j, "stage_size", m.stage_size);
    f(j, "show_attention", m.show_attention);
    f(j, "start_rails_ids", m.start_rails_ids);
    f(j, "end_rails_ids", m.end_rails_ids);
    f(j, "start_rails_id_for_alter_train1", m.start_rails_id_for_alter_train1);
    f(j, "end_rails_id_for_alter_train1", m.end_rails_id_for_alter_train1);
    f(j, "start_rails_id_for_alter_train2", m.start_rails_id_for_alter_train2);
    f(j, "end_rails_id_for_alter_train2", m.end_rails_id_for_alter_train2);
}

void WorldMeta::toJson(engine::Json& j) const {
    eachField(j, *this, [](engine::Json& o, const char* k, const auto& v) { engine::json::write(o, k, v); });
}

void WorldMeta::fromJson(const engine::Json& j) {
    eachField(j, *this, [](const engine::Json& o, const char* k, auto& v) { engine::json::read(o, k, v); });
}

std::optional<std::string> WorldMeta::findFault(const engine::Json& j) {
    if (!j.is_object()) return "the text is not a JSON object";
    std::optional<std::string> fault;
    WorldMeta probe;
    // eachField cannot stop early, so once fault is set the remaining calls return at once. The
    // fault kept is the first in field order, not in text order, and an absent key is none.
    eachField(j, probe, [&](const engine::Json& o, const char* k, auto& v) {
        auto it = o.find(k);
        if (fault || it == o.end() || engine::json::fromJson(*it, v)) return;
        using T = std::decay_t<decltype(v)>;
        // The last branch takes whatever is not bool, string or int, here the int lists; a field
        // of a further type needs its own.
        const char* kind = std::is_same_v<T, bool>          ? "true or false"
                           : std::is_same_v<T, std::string> ? "a text"
                           : std::is_same_v<T, int>         ? "a whole number that fits 32 bits"
                                                            : "a list of whole numbers that fit 32 bits";
        fault = std::string("\"") + k + "\" is not " + kind;
    });
    return fault;
}

}  // namespace Velorin::Kivuto
