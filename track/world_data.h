// The data record of a stage template (<stage>.data): rails, pins with the tips that meet
// at them, free-standing scenery and placed trains. Members absent from the text keep their
// defaults; positions are objects with "x", "y", "z".
//
//   WorldData wd;
//   if (engine::json::parseRecord(text, wd)) for (const RailData& r : wd.rails) ...
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "track/rail_enums.h"

namespace Velorin::Kivuto {

struct RailData {
    int rail_id = 0;
    glm::vec3 start_pos{0.0f};
    DIRECTION from = DIRECTION::E;
    DESTINATION dest = DESTINATION::STRAIGHT;
    int start_tip_pin_id = 0;
    int end_tip_pin_id = 0;
    std::string rail_attachment_id;
    bool is_short_stright = false;
    bool is_rail_attachment_reverse = false;

    RailData() = default;
    RailData(int _rail_id, glm::vec3 _start_pos, DIRECTION _from, DESTINATION _dest, std::string _rail_attachment_id,
             bool _is_rail_attachment_reverse)
        : rail_id(_rail_id), start_pos(_start_pos), from(_from), dest(_dest),
          rail_attachment_id(std::move(_rail_attachment_id)), is_rail_attachment_reverse(_is_rail_attachment_reverse) {}
    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
};

struct TipData {
    int rail_id = 0;
    bool is_start_tip = false;

    TipData() = default;
    TipData(int _rail_id, bool _is_start_tip) : rail_id(_rail_id), is_start_tip(_is_start_tip) {}
    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
};

struct PinData {
    int pin_id = 0;
    glm::vec3 position{0.0f};
    int level = 0;
    bool hasGirder = false;
    float girderDegree = 0.0f;
    bool switch_state_left = false;
    std::vector<TipData> tips;

    PinData() = default;
    PinData(int _pin_id, glm::vec3 _position, int _level) : pin_id(_pin_id), position(_position), level(_level) {}
    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
};

struct IndependentSightData {
    int sight_id = 0;
    std::string sight_string_id;
    glm::vec3 position{0.0f};
    float degree = 0.0f;

    IndependentSightData() = default;
    IndependentSightData(int _sight_id, std::string _sight_string_id, glm::vec3 _position)
        : sight_id(_sight_id), sight_string_id(std::move(_sight_string_id)), position(_position) {}
    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
};

struct WagonData {
    int rail_id_for_target_spline = 0;
    float target_spline_position = 0.0f;
    bool is_reverse = false;

    WagonData() = default;
    WagonData(int _rail_id_for_target_spline, float _target_spline_position, bool _is_reverse)
        : rail_id_for_target_spline(_rail_id_for_target_spline), target_spline_position(_target_spline_position),
          is_reverse(_is_reverse) {}
    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
};

struct TrainData {
    std::string train_id;
    float direction = 0.0f;
    std::vector<WagonData> wagons;
    bool not_run_at_start = false;

    TrainData() = default;
    TrainData(std::string _train_id, float _direction) : train_id(std::move(_train_id)), direction(_direction) {}
    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
};

struct WorldData {
    // No stage comes near this many entries in a list (the largest has about a hundred); a
    // text with more is refused instead of taking minutes to build.
    static constexpr std::size_t kMaxEntries = 10000;

    std::vector<RailData> rails;
    std::vector<PinData> pins;
    std::vector<IndependentSightData> independent_sights;
    std::vector<TrainData> trains;

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
    // The first thing in j that fromJson would pass over silently: a list that is not one,
    // an entry that is not a record, a member whose value does not fit its field (a text
    // for a number, a number beyond a float), or more than kMaxEntries entries. None when
    // every present member reads as it is.
    static std::optional<std::string> findFault(const engine::Json& j);
};

}  // namespace Velorin::Kivuto
