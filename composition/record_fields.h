// Strict field reading for the user records: a present field of the wrong type makes the
// whole record unreadable, so a damaged file is set aside instead of being half-read and
// then written back over the user's data. Absent and null fields keep their defaults.
#pragma once
#include <string_view>
#include <vector>

#include "engine/storage/json_record.h"

namespace Velorin::Kivuto::records {

template <class T>
bool readField(const engine::Json& obj, std::string_view key, T& field) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    return engine::json::fromJson(*it, field);
}

// A list of records, each read with its own strict reader (bool readFrom(const Json&)).
template <class R>
bool readRecordList(const engine::Json& obj, std::string_view key, std::vector<R>& field) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    std::vector<R> list;
    list.reserve(it->size());
    for (const auto& e : *it) {
        R r;
        if (!r.readFrom(e)) return false;
        list.push_back(std::move(r));
    }
    field = std::move(list);
    return true;
}

}  // namespace Velorin::Kivuto::records
