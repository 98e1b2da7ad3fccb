// The ids of the trains the child has unlocked, as stored in the preferences.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {

struct AvailableTrains {
    std::vector<std::string> availableTrains;

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j) { readFrom(j); }
    bool readFrom(const engine::Json& j);
    // None when the text is not a well-formed record (not JSON, not an object, not strings).
    static std::optional<AvailableTrains> parse(std::string_view text);
};

}  // namespace Velorin::Kivuto
