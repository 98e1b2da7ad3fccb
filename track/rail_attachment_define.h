// The catalogue of rail attachments (stations, platforms, bridges, tunnels, level crossings):
// which rail shapes and heights can carry each. Built once on first use.
//
//   const RailAttachmentParam* p = RailAttachmentDefine::Instance().GetRailAttachmentParam("Station");
//   auto ids = RailAttachmentDefine::Instance().getUsableAttachementIds(RAIL_TYPE::S0, 1);  // none if nothing fits
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/rail_enums.h"

namespace Velorin::Kivuto {

enum class ATTACHEMENT_TYPE : std::int32_t { ALL = 0, GROUND = 1, NOT_GROUND = 2 };

struct RailAttachmentParam {
    std::string id;
    std::vector<RAIL_TYPE> rail_types;
    ATTACHEMENT_TYPE attachement_type = ATTACHEMENT_TYPE::ALL;
    RailAttachmentParam(std::string id_, std::vector<RAIL_TYPE> rail_types_, ATTACHEMENT_TYPE type)
        : id(std::move(id_)), rail_types(std::move(rail_types_)), attachement_type(type) {}
};

class RailAttachmentDefine {
public:
    static const RailAttachmentDefine& Instance();

    const std::vector<RailAttachmentParam>& railAttachmentParams() const { return params_; }
    // The first row with this id, or none.
    const RailAttachmentParam* GetRailAttachmentParam(std::string_view railAttachmentName) const;
    // Ids in catalogue order that fit the shape and height; none (not empty) when nothing fits.
    std::optional<std::vector<std::string>> getUsableAttachementIds(RAIL_TYPE rail_type, int level) const;
    static std::string getCanonicalId(std::string_view id);

private:
    RailAttachmentDefine();
    std::vector<RailAttachmentParam> params_;
};

}  // namespace Velorin::Kivuto
