// The user's train lists and the unlocked list: what reads must come back the same when
// written and read again, or a save would change the user's data.
#include <cmath>
#include <string>
#include <string_view>

#include "composition/available_trains.h"
#include "composition/user_trains.h"
#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "fuzz/fuzz_targets.h"

namespace Velorin::Kivuto::Fuzz {
namespace {

void checkTrain(const UserTrain& t) {
    require(t.userWagons.size() <= UserTrain::kMaxWagons, "a train of more cars than the editor makes was read");
    // A row of n cars has n + 1 couplers, one between each two cars and one at each end, so this
    // limit is one higher.
    require(t.userConnecters.size() <= UserTrain::kMaxWagons + 1, "a train of more couplers than the editor makes was read");
    for (const auto& w : t.userWagons) require(std::isfinite(w.localPosX), "a car was read at a non-finite position");
    for (const auto& c : t.userConnecters) require(std::isfinite(c.localPosX), "a coupler was read at a non-finite position");
}

}  // namespace

int userFilesEntry(const std::uint8_t* data, std::size_t size) {
    quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::size_t skipped = 0;
    // The same text is offered to three readers in turn, and a refusal by one does not keep it
    // from the next. Entries skipped in this first read are allowed, since the input can be
    // anything.
    if (auto list = UserTrains::parse(text, &skipped)) {
        for (const auto& t : list->userTrains) checkTrain(t);
        const std::string saved = engine::json::dumpRecord(*list);
        std::size_t skippedAgain = 0;
        auto again = UserTrains::parse(saved, &skippedAgain);
        // The text was written by the program itself, so nothing in it may be skipped the second
        // time.
        require(again.has_value() && skippedAgain == 0, "a saved train list does not read back whole");
        // Comparing the two written texts covers whatever the record writes, without naming its
        // members here.
        require(engine::json::dumpRecord(*again) == saved, "a train list changes on its way through a save");
    }

    if (auto j = engine::json::parse(text)) {
        UserTrain t;
        if (t.readFrom(*j)) {
            checkTrain(t);
            UserTrain back;
            auto saved = engine::json::parse(engine::json::dumpRecord(t));
            // The copy must parse, read as a train and have the same content, in that order, since
            // each test relies on the one before.
            require(saved && back.readFrom(*saved) && back.sameContent(t), "a train changes on its way through a save");
        }
    }

    if (auto ids = AvailableTrains::parse(text)) {
        auto back = AvailableTrains::parse(engine::json::dumpRecord(*ids));
        require(back && back->availableTrains == ids->availableTrains, "the unlocked list changes on its way through a save");
    }
    return 0;
}

}  // namespace Velorin::Kivuto::Fuzz
