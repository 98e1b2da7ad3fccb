// The metadata record of a stage template (<stage>.metadata): start rails, stations, and
// the brake and reversing rails of the additional trains. Members absent from the text
// keep their defaults.
//
//   WorldMeta wm;
//   if (engine::json::parseRecord(text, wm)) use(wm.first_target_rail_id);
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {

struct WorldMeta {
    std::string world_id;
    int version = 0;
    std::string user_title;
    int play_sec = 0;
    int first_target_pin_id = 0;
    int first_target_rail_id = 0;
    int first_target_rail_id_for_alter_train1 = 0;
    int first_target_rail_id_for_alter_train2 = 0;
    int left_break_rail_id_for_alter_train1 = 0;
    int right_break_rail_id_for_alter_train1 = 0;
    int left_break_rail_id_for_alter_train2 = 0;
    int right_break_rail_id_for_alter_train2 = 0;
    int stage_size = 0;
    bool show_attention = false;
    std::vector<int> start_rails_ids;
    std::vector<int> end_rails_ids;
    int start_rails_id_for_alter_train1 = 0;
    int end_rails_id_for_alter_train1 = 0;
    int start_rails_id_for_alter_train2 = 0;
    int end_rails_id_for_alter_train2 = 0;

    WorldMeta() = default;
    WorldMeta(std::string _world_id, int _version, std::string _user_title)
        : world_id(std::move(_world_id)), version(_version), user_title(std::move(_user_title)) {}

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j);
    // The first member of j whose value does not fit its field (which fromJson would pass
    // over silently, leaving the default), or none.
    static std::optional<std::string> findFault(const engine::Json& j);
};

}  // namespace Velorin::Kivuto
