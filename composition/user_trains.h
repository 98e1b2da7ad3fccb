// An ordered list of composed trains: the user's trains and the play history.
//
//   UserTrains history = ...;
//   history.AddList(played);              // most recent first, length kept
//   if (list.migrateSerials()) save(list);  // old lists get serials 10000, 10001, ...
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "composition/user_train.h"
#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {

struct UserTrains {
    static constexpr std::size_t kHistoryLength = 3;
    static constexpr int kFirstMigratedSerial = 10000;

    std::vector<UserTrain> userTrains;

    // Every serial followed by a comma, for log lines.
    std::string ToString() const;
    // Puts ut at the front: an equal train (same serial) moves there; a new one is inserted
    // and the entry beyond the history length is dropped.
    void AddList(const UserTrain& ut);
    // Lists written before trains had serials: when the first train has none, numbers every
    // train from 10000 by its index. True when it changed the list (the caller saves it).
    bool migrateSerials();

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j) { readFrom(j); }
    // False when j is not an object or "userTrains" is not a list. A train that cannot be
    // read (a mistyped field, more cars than the editor makes) is left out on its own, so
    // one damaged entry does not cost the others; skipped, when given, counts them.
    bool readFrom(const engine::Json& j, std::size_t* skipped = nullptr);
    // None when the text is not a list at all (not JSON, not an object, no list).
    static std::optional<UserTrains> parse(std::string_view text, std::size_t* skipped = nullptr);
};

}  // namespace Velorin::Kivuto
