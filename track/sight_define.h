// The catalogue of free-standing scenery: ids and how each may be placed. Built once on
// first use.
//
//   if (const SightParam* p = SightDefine::Instance().GetSightParam("House1")) ...
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Velorin::Kivuto {

enum class SIGHT_SE_TYPE : std::int32_t { NONE = 0, NORMAL = 1, CHEER = 2 };
enum class SIGHT_FX_TYPE : std::int32_t { NONE = 0, NORMAL = 1 };

struct SightParam {
    std::string id;
    float rotateUnit = 45.0f;
    bool canStacking = false;
    bool hasEffect = false;
    bool ignoreGirder = false;
    SIGHT_SE_TYPE seType = SIGHT_SE_TYPE::NONE;
    SIGHT_FX_TYPE fxType = SIGHT_FX_TYPE::NONE;
    bool isHalfShifting = false;
    SightParam(std::string id_, float rotateUnit_, bool canStacking_, bool ignoreGirder_, SIGHT_SE_TYPE seType_,
               SIGHT_FX_TYPE fxType_, bool isHalfShifting_)
        : id(std::move(id_)), rotateUnit(rotateUnit_), canStacking(canStacking_), ignoreGirder(ignoreGirder_),
          seType(seType_), fxType(fxType_), isHalfShifting(isHalfShifting_) {}
};

class SightDefine {
public:
    static const SightDefine& Instance();

    const std::vector<SightParam>& sightParams() const { return params_; }
    // The first row with this id, or none.
    const SightParam* GetSightParam(std::string_view sightName) const;

private:
    SightDefine();
    std::vector<SightParam> params_;
};

}  // namespace Velorin::Kivuto
