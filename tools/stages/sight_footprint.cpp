/*
 * Gives a scenery id its ground radius, height and touching rules. Exact ids are answered first,
 * then the first matching prefix in the table sets the sizes, and the water and block flags come
 * from the name alone. An id that matches nothing keeps the default radius 2.0 and height 3.0.
 */
#include "tools/stages/sight_footprint.h"

#include <array>
#include <string>

namespace Velorin::Kivuto::Tools {
namespace {

// An empty prefix would match every id, so the array's size must equal the number of rows written:
// a spare row would give zero sizes.
struct Row {
    std::string_view prefix;
    float radius, height;
};

// Longest prefix first where one names another's family.
constexpr std::array<Row, 38> kRows = {{
    {"House4", 2.3f, 3.9f},         {"House", 2.0f, 3.7f},          {"Shop", 2.1f, 4.2f},
    {"Block5x5_slope1", 2.5f, 1.8f}, {"Block5x5_slope2", 2.5f, 3.5f}, {"Block5x5", 2.5f, 3.6f},
    {"Block10x10", 5.0f, 3.6f},     {"Block20x20", 10.0f, 3.6f},    {"Block2.5x2.5", 1.25f, 3.6f},
    {"WaterSquare5x5", 3.0f, 0.2f}, {"WaterSquare10x10", 5.5f, 0.2f}, {"WaterSquare20x20", 10.5f, 0.2f},
    {"WaterSquare2.5x2.5", 1.75f, 0.2f}, {"WaterRound_0", 2.7f, 1.0f}, {"WaterRound_1", 5.1f, 1.0f},
    {"TreeSakura", 1.5f, 3.3f},     {"Tree", 1.25f, 3.5f},          {"Apartment", 2.6f, 6.8f},
    {"BigBuilding", 4.1f, 12.3f},   {"Building", 2.3f, 15.3f},      {"Construction", 3.1f, 6.1f},
    {"FactoryTower", 1.5f, 13.1f},  {"Factory", 3.5f, 5.8f},        {"Church", 3.4f, 7.8f},
    {"Museum", 3.5f, 4.6f},         {"Windmill", 3.2f, 7.8f},       {"FerrisWheel", 4.6f, 9.5f},
    {"Stadium", 6.1f, 5.3f},        {"Statue", 0.8f, 3.9f},         {"Tower3", 1.6f, 13.2f},
    {"Tower", 1.1f, 9.8f},          {"Farm", 4.9f, 3.0f},           {"ChinatownEntrance", 3.0f, 4.6f},
    {"AbenoHarukasu", 2.6f, 18.4f}, {"Torii", 2.5f, 3.7f},          {"Tsutenkaku", 1.8f, 10.7f},
    {"JapCastle", 3.0f, 9.6f},      {"TokyoTower", 2.7f, 16.6f},
}};

}  // namespace

SightFootprint sightFootprint(std::string_view id) {
    SightFootprint f;
    // This must come before the table, where the "Farm" row would claim it with radius 4.9.
    if (id == "FarmWindmill") return {1.7f, 6.3f, false, false};
    if (id == "BigSight") return {3.0f, 5.5f, false, false};
    if (id == "SanjyuTower") return {2.0f, 7.9f, false, false};
    // The first match wins: "Block5x5_slope1" gets height 1.8 only because its row precedes
    // "Block5x5" at 3.6.
    for (const Row& r : kRows)
        if (id.substr(0, r.prefix.size()) == r.prefix) {
            f.radius = r.radius;
            f.height = r.height;
            break;
        }
    f.water = id.rfind("Water", 0) == 0;
    f.block = id.rfind("Block", 0) == 0;
    return f;
}

}  // namespace Velorin::Kivuto::Tools
