// A composed train: its serial, cars and couplers, front to rear.
//
//   UserTrain a = ..., b = ...;
//   a.Equals(b);        // same non-empty serial; a train without one equals nothing
//   a.sameContent(b);   // field by field (tests, change detection)
//   std::string text = engine::json::dumpRecord(a);
#pragma once
#include <string>
#include <vector>

#include "composition/user_connecter.h"
#include "composition/user_wagon.h"
#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {

struct UserTrain {
    // The editor's limit: its plus buttons stop at 16 cars, so a record with more was not
    // made by the game.
    static constexpr std::size_t kMaxWagons = 16;

    std::string serial;  // empty in the built-in trains and in old records
    std::vector<UserWagon> userWagons;
    std::vector<UserConnecter> userConnecters;  // one more than userWagons

    // Identity by serial: records are renumbered/edited in place, so content may differ.
    bool Equals(const UserTrain* other) const;
    bool Equals(const UserTrain& other) const { return Equals(&other); }
    bool sameContent(const UserTrain& other) const;

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j) { readFrom(j); }
    // False when j is not an object, any field, car or coupler has the wrong type, or it has
    // more than kMaxWagons cars (kMaxWagons + 1 couplers).
    bool readFrom(const engine::Json& j);
};

}  // namespace Velorin::Kivuto
