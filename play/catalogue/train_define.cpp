/*
 * Holds the train table in memory and answers lookups by id and lists of ids from it. The
 * constructor fills the rows through updateDefine(), so the first call of Instance() already
 * returns a complete catalogue. Row order carries meaning, since the default list is simply the
 * first rows of the table.
 */
#include "play/catalogue/train_define.h"

namespace Velorin::Kivuto {

TrainDefine& TrainDefine::Instance() {
    static TrainDefine single;
    return single;
}

void TrainDefine::updateDefine() {
    // The rows are built aside and moved in at the end, which destroys the old ones: pointers
    // handed out earlier by getParam() are invalid after this call.
    std::vector<TrainParam> rows;
    rows.reserve(58);
    // Every row passes its lead length as the middle length too: (id, A, B, C, canOpen, rarity)
    // stands for LEAD_L = MIDDLE_L = A, LEAD_R1 = B, LEAD_R2 = C.
    auto add = [&rows](const char* id, float a, float b, float c, bool canOpen, int rarity) {
        rows.emplace_back(id, a, b, c, a, canOpen, rarity);
    };
    // In rows that can open, C is smaller than B, here 153 against 157, so a coupled front sits
    // closer than a free one. In the closed rows C is always B + 1.
    add("Type201", 157, 157, 153, true, 3);
    add("Type202", 157, 157, 153, true, 3);
    add("Type203", 157, 157, 149, true, 2);
    add("Type01", 157, 157, 158, false, 1);
    add("Type02", 157, 157, 158, false, 1);
    add("Type03", 157, 157, 158, false, 1);
    add("Type04", 157, 157, 158, false, 1);
    add("Type204", 157, 157, 149, true, 2);
    add("Type12", 157, 157, 158, false, 1);
    add("Type13", 157, 157, 158, false, 1);
    add("Type15", 157, 157, 158, false, 1);
    add("Type79", 157, 162, 163, false, 2);
    add("Type17", 157, 157, 158, false, 1);
    add("Type19", 157, 157, 158, false, 1);
    add("Type20", 157, 157, 158, false, 1);
    // This is the sixteenth row and the last one defaultTrainList() returns. Inserting, removing
    // or moving a row up to here changes which trains are unlocked from the start.
    add("Type82", 157, 163, 164, false, 2);
    add("Type205", 157, 157, 155, true, 3);
    add("Type27", 157, 161, 162, false, 1);
    add("Type40", 157, 160, 161, false, 2);
    add("Type45", 157, 161, 162, false, 1);
    add("Type46", 157, 161, 162, false, 2);
    add("Type62", 157, 162, 163, false, 1);
    add("Type69", 157, 159, 160, false, 1);
    add("Type99", 157, 168, 169, false, 3);
    add("Type16", 157, 157, 158, false, 1);
    add("Type37", 157, 163, 164, false, 1);
    add("Type41", 157, 160, 161, false, 2);
    add("Type54", 157, 160, 161, false, 1);
    add("Type63", 157, 162, 163, false, 1);
    add("Type64", 157, 160, 161, false, 1);
    add("Type76", 157, 159, 160, false, 1);
    add("Type206", 157, 157, 146, true, 3);
    add("Type207", 157, 157, 146, true, 3);
    add("Type95", 157, 157, 158, false, 1);
    add("Type109", 157, 158, 159, false, 2);
    add("Type113", 157, 158, 159, false, 2);
    add("Type31", 157, 158, 159, false, 1);
    add("Type47", 157, 161, 162, false, 1);
    add("Type55", 157, 170, 171, false, 1);
    add("Type73", 157, 165, 166, false, 1);
    add("Type80", 157, 165, 166, false, 1);
    add("Type208", 157, 157, 146, true, 3);
    add("Type94", 157, 158, 159, false, 1);
    add("Type96", 157, 157, 158, false, 1);
    add("Type101", 157, 167, 168, false, 2);
    add("Type110", 157, 157, 158, false, 2);
    add("Type111", 157, 157, 158, false, 3);
    add("Type112", 157, 157, 158, false, 2);
    // From this row on the lead and middle length is 158 instead of 157.
    add("Type124", 158, 165, 166, false, 2);
    add("Type125", 158, 169, 170, false, 2);
    add("Type126", 158, 157, 158, false, 2);
    add("Type127", 158, 162, 163, false, 2);
    add("Type128", 158, 161, 162, false, 2);
    add("Type129", 158, 163, 164, false, 2);
    add("Type130", 158, 156, 157, false, 2);
    add("Type131", 158, 168, 169, false, 2);
    add("Type209", 158, 162, 153, true, 3);
    add("Type210", 158, 163, 148, true, 3);
    trainParams = std::move(rows);
}

const TrainParam* TrainDefine::getParam(std::string_view searchid) const {
    // Ids must match exactly, including case and leading zeros: "Type1" doesn't find "Type01". The
    // result points into trainParams and must not outlive a change to that vector.
    for (const TrainParam& p : trainParams)
        if (p.id == searchid) return &p;
    return nullptr;
}

std::vector<std::string> TrainDefine::defaultTrainList() const {
    std::vector<std::string> ids;
    // The size is tested as well, so a table shorter than the default count yields all its rows.
    for (std::size_t i = 0; i < trainParams.size() && i < static_cast<std::size_t>(kDefaultTrainCount); ++i)
        ids.push_back(trainParams[i].id);
    return ids;
}

std::vector<std::string> TrainDefine::completeTrainList() const {
    // The ids are copies, so the list stays valid when the table is replaced.
    std::vector<std::string> ids;
    ids.reserve(trainParams.size());
    for (const TrainParam& p : trainParams) ids.push_back(p.id);
    return ids;
}

}  // namespace Velorin::Kivuto
