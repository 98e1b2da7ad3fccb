/*
 * Keeps an ordered list of trains, newest first when filled through AddList(), and reads it
 * tolerantly from JSON. Matching goes by UserTrain::Equals(), so a train with an empty serial is
 * inserted as new each time.
 */
#include "composition/user_trains.h"

#include <algorithm>

#include "composition/record_fields.h"

namespace Velorin::Kivuto {

std::string UserTrains::ToString() const {
    std::string s;
    for (const UserTrain& t : userTrains) {
        s += t.serial;
        s += ',';
    }
    return s;
}

void UserTrains::AddList(const UserTrain& ut) {
    auto found = std::find_if(userTrains.begin(), userTrains.end(), [&ut](const UserTrain& t) { return ut.Equals(t); });
    if (found != userTrains.end()) {
        // The old entry gives way to ut itself, so changed cars come along and the length stays
        // the same.
        userTrains.erase(found);
        userTrains.insert(userTrains.begin(), ut);
        return;
    }
    // Adding D to A, B, C gives D, A, B: the fourth entry, at index 3, goes.
    userTrains.insert(userTrains.begin(), ut);
    // A shorter list (never produced by the game) just grows instead of losing an entry.
    if (userTrains.size() > kHistoryLength) userTrains.erase(userTrains.begin() + kHistoryLength);
}

bool UserTrains::migrateSerials() {
    // Only the front train is tested, so a second call finds 10000 there and changes nothing.
    if (userTrains.empty() || !userTrains.front().serial.empty()) return false;
    for (std::size_t i = 0; i < userTrains.size(); ++i)
        userTrains[i].serial = std::to_string(kFirstMigratedSerial + static_cast<int>(i));
    return true;
}

void UserTrains::toJson(engine::Json& j) const { engine::json::write(j, "userTrains", userTrains); }

bool UserTrains::readFrom(const engine::Json& j, std::size_t* skipped) {
    if (!j.is_object()) return false;
    UserTrains r;
    std::size_t bad = 0;
    // A missing or null list reads as an empty one and still succeeds.
    if (auto it = j.find("userTrains"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return false;
        r.userTrains.reserve(it->size());
        for (const auto& e : *it) {
            UserTrain t;
            if (t.readFrom(e)) r.userTrains.push_back(std::move(t));
            else ++bad;
        }
    }
    *this = std::move(r);
    // Written only on success; after a false return the caller's count is untouched.
    if (skipped) *skipped = bad;
    return true;
}

std::optional<UserTrains> UserTrains::parse(std::string_view text, std::size_t* skipped) {
    auto j = engine::json::parse(text);
    UserTrains r;
    if (!j || !r.readFrom(*j, skipped)) return std::nullopt;
    return r;
}

}  // namespace Velorin::Kivuto
