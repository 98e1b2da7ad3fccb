/*
 * Fills one table of scenery rows in the constructor, through small helpers that each stand for a
 * placement profile, and answers lookups by walking it. The single instance is const and the table
 * private, so row pointers handed out stay valid while the instance lives.
 */
#include "track/sight_define.h"

namespace Velorin::Kivuto {

const SightDefine& SightDefine::Instance() {
    static const SightDefine instance;
    return instance;
}

SightDefine::SightDefine() {
    using SE = SIGHT_SE_TYPE;
    constexpr SIGHT_FX_TYPE fx = SIGHT_FX_TYPE::NORMAL;
    // The values after the id are rotateUnit, canStacking, ignoreGirder, seType, fxType and
    // isHalfShifting. hasEffect has no constructor argument, so it stays false in each row.
    auto normal = [&](std::string id) { params_.emplace_back(std::move(id), 45.0f, false, false, SE::NORMAL, fx, false); };
    auto cheer = [&](std::string id) { params_.emplace_back(std::move(id), 45.0f, false, false, SE::CHEER, fx, false); };
    auto block = [&](std::string id, bool half) { params_.emplace_back(std::move(id), 90.0f, true, true, SE::NORMAL, fx, half); };
    auto water = [&](std::string id, bool half) { params_.emplace_back(std::move(id), 90.0f, false, true, SE::NORMAL, fx, half); };
    auto farm = [&](std::string id) { params_.emplace_back(std::move(id), 90.0f, false, false, SE::NORMAL, fx, false); };
    // Counts from 1 without padding: numbered("House", 4) adds House1 to House4.
    auto numbered = [&](const char* stem, int count) {
        for (int i = 1; i <= count; ++i) normal(stem + std::to_string(i));
    };

    numbered("House", 4);
    numbered("Shop", 6);
    for (const char* id : {"Block5x5", "Block10x10", "Block20x20", "Block5x5_slope1", "Block5x5_slope2"}) block(id, false);
    // Only the 2.5 x 2.5 tiles, this one and its water counterpart, use half shifting.
    block("Block2.5x2.5", true);
    for (const char* id : {"WaterSquare5x5", "WaterSquare10x10", "WaterSquare20x20", "WaterRound_0", "WaterRound_1"})
        water(id, false);
    water("WaterSquare2.5x2.5", true);
    numbered("Tree", 12);
    numbered("Apartment", 6);
    numbered("Building", 6);
    numbered("Construction", 4);
    for (const char* id : {"Factory1", "FactoryTower", "Church1", "Museum1", "Windmill1"}) normal(id);
    for (const char* id : {"BigBuilding1", "FerrisWheel1", "Stadium1", "Statue1", "Tower1", "Tower2", "Tower3"}) cheer(id);
    for (int i = 1; i <= 4; ++i) farm("Farm" + std::to_string(i));
    for (const char* id : {"ChinatownEntrance", "FarmWindmill", "AbenoHarukasu"}) normal(id);
    numbered("TreeSakura", 4);
    for (const char* id : {"Torii", "Tsutenkaku", "BigSight", "JapCastle", "TokyoTower", "SanjyuTower"}) normal(id);
}

// Compares the whole id, case included, so "house1" finds nothing and the caller gets null.
const SightParam* SightDefine::GetSightParam(std::string_view sightName) const {
    for (const auto& p : params_)
        if (p.id == sightName) return &p;
    return nullptr;
}

}  // namespace Velorin::Kivuto
