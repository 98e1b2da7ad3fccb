/*
 * Holds the fixed table of attachments and answers lookups by id or by rail shape and height. The
 * constructor fills the table once, and both lookups scan it in row order, so that order decides
 * which duplicate is found first and how the usable ids are listed.
 */
#include "track/rail_attachment_define.h"

#include <algorithm>

namespace Velorin::Kivuto {

const RailAttachmentDefine& RailAttachmentDefine::Instance() {
    static const RailAttachmentDefine instance;
    return instance;
}

RailAttachmentDefine::RailAttachmentDefine() {
    using R = RAIL_TYPE;
    using A = ATTACHEMENT_TYPE;
    // "Platform" and "Station" appear twice, first as GROUND and later as NOT_GROUND, which lets
    // them fit at every level from 1 up. A lookup by id returns the GROUND row.
    params_ = {
        {"Bridge", {R::S0}, A::NOT_GROUND},
        {"Platform", {R::S0}, A::GROUND},
        {"Station", {R::S0}, A::GROUND},
        {"Tunnel_S0", {R::S0}, A::GROUND},
        {"Tunnel_S1", {R::S1}, A::GROUND},
        {"Tunnel_S2", {R::S2}, A::GROUND},
        {"Tunnel_C0_R", {R::C0_R}, A::GROUND},
        {"Tunnel_C0_L", {R::C0_L}, A::GROUND},
        {"Tunnel_C1_R", {R::C1_R}, A::GROUND},
        {"Tunnel_C1_L", {R::C1_L}, A::GROUND},
        {"Crossing1", {R::S0}, A::ALL},
        {"Crossing2", {R::S0}, A::ALL},
        {"Station_elevated", {R::S0}, A::NOT_GROUND},
        {"Platform_elevated", {R::S0}, A::NOT_GROUND},
        {"Platform", {R::S0}, A::NOT_GROUND},
        {"Station", {R::S0}, A::NOT_GROUND},
        {"Bridge_Arch_bottom", {R::S0}, A::NOT_GROUND},
        {"Bridge_Arch_bottom_slant", {R::S1}, A::NOT_GROUND},
        {"Bridge_Arch_up", {R::S0}, A::NOT_GROUND},
        {"Bridge_Arch_up_slant", {R::S1}, A::NOT_GROUND},
        {"Bridge_Digit_bottom", {R::S0}, A::NOT_GROUND},
        {"Bridge_Digit_bottom_slant", {R::S1}, A::NOT_GROUND},
        {"Station_local", {R::S0}, A::GROUND},
        {"Platform_local", {R::S0}, A::GROUND},
        {"Station_island", {R::S0}, A::GROUND},
        {"Platform_island", {R::S0}, A::GROUND},
    };
}

// The pointer leads into the static instance's table, which is not changed after construction, so
// callers may keep it.
const RailAttachmentParam* RailAttachmentDefine::GetRailAttachmentParam(std::string_view railAttachmentName) const {
    for (const auto& p : params_)
        if (p.id == railAttachmentName) return &p;
    return nullptr;
}

std::optional<std::vector<std::string>> RailAttachmentDefine::getUsableAttachementIds(RAIL_TYPE rail_type,
                                                                                      int level) const {
    std::vector<std::string> ids;
    for (const auto& p : params_) {
        if (std::find(p.rail_types.begin(), p.rail_types.end(), rail_type) == p.rail_types.end()) continue;
        // Level 1 is the ground and anything higher is off it; a level below 1 fits ALL rows
        // alone. For S1, level 1 gives "Tunnel_S1" and level 2 the three slanted bridges.
        const bool fits = p.attachement_type == ATTACHEMENT_TYPE::ALL ||
                          (p.attachement_type == ATTACHEMENT_TYPE::GROUND && level == 1) ||
                          (p.attachement_type == ATTACHEMENT_TYPE::NOT_GROUND && level > 1);
        if (fits) ids.push_back(p.id);
    }
    if (ids.empty()) return std::nullopt;
    return ids;
}

// Maps the short id "Tunnel" to its catalogue row; other ids pass through unchanged, even when the
// catalogue lacks them.
std::string RailAttachmentDefine::getCanonicalId(std::string_view id) {
    if (id == "Tunnel") return "Tunnel_S0";
    return std::string(id);
}

}  // namespace Velorin::Kivuto
