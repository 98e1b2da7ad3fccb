/*
 * Pins down the two built-in catalogues, rail attachments and scenery, against fixed expectations.
 * Both are read through shared instances and looked up by id, so the tests check row order, the
 * row a lookup returns and the columns that placement depends on. Attachments are also filtered by
 * rail shape and height level, where having no usable id is reported as an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "track/rail_attachment_define.h"
#include "track/sight_define.h"

using namespace Velorin::Kivuto;
using Ids = std::vector<std::string>;

TEST(RailAttachmentDefine, RowsInOrderWithDuplicates) {
    const auto& rows = RailAttachmentDefine::Instance().railAttachmentParams();
    // Fatal, because rows are indexed below.
    ASSERT_EQ(rows.size(), 26u);
    Ids ids;
    for (const auto& r : rows) ids.push_back(r.id);
    EXPECT_EQ(ids, (Ids{"Bridge", "Platform", "Station", "Tunnel_S0", "Tunnel_S1", "Tunnel_S2", "Tunnel_C0_R",
                        "Tunnel_C0_L", "Tunnel_C1_R", "Tunnel_C1_L", "Crossing1", "Crossing2", "Station_elevated",
                        "Platform_elevated", "Platform", "Station", "Bridge_Arch_bottom", "Bridge_Arch_bottom_slant",
                        "Bridge_Arch_up", "Bridge_Arch_up_slant", "Bridge_Digit_bottom", "Bridge_Digit_bottom_slant",
                        "Station_local", "Platform_local", "Station_island", "Platform_island"}));
    const RailAttachmentParam* station = RailAttachmentDefine::Instance().GetRailAttachmentParam("Station");
    ASSERT_NE(station, nullptr);
    // Station stands at rows 2 and 15; comparing addresses proves that the lookup returns the
    // first, which is the ground one.
    EXPECT_EQ(station, &rows[2]);
    EXPECT_EQ(station->attachement_type, ATTACHEMENT_TYPE::GROUND);
    // The short name is no row of its own. Lookup does not translate it; getCanonicalId does.
    EXPECT_EQ(RailAttachmentDefine::Instance().GetRailAttachmentParam("Tunnel"), nullptr);
    EXPECT_EQ(RailAttachmentDefine::Instance().GetRailAttachmentParam(""), nullptr);
    // No attachment may list a ramp shape, which is why the U0 and D1 cases in the next test have
    // no ids.
    for (const auto& r : rows)
        for (RAIL_TYPE t : r.rail_types)
            EXPECT_TRUE(t != RAIL_TYPE::U0 && t != RAIL_TYPE::U1 && t != RAIL_TYPE::D0 && t != RAIL_TYPE::D1) << r.id;
}

TEST(RailAttachmentDefine, UsableIdsByShapeAndHeight) {
    struct Case { RAIL_TYPE type; int level; std::optional<Ids> ids; };
    // Level 1 selects ground rows and level 2 or more raised ones. The ids must come in table
    // order: S0 at level 2 starts with Bridge from row 0 and ends with Bridge_Digit_bottom from
    // row 20.
    const Case cases[] = {
        {RAIL_TYPE::S0, 1, Ids{"Platform", "Station", "Tunnel_S0", "Crossing1", "Crossing2", "Station_local",
                               "Platform_local", "Station_island", "Platform_island"}},
        {RAIL_TYPE::S0, 2, Ids{"Bridge", "Crossing1", "Crossing2", "Station_elevated", "Platform_elevated", "Platform",
                               "Station", "Bridge_Arch_bottom", "Bridge_Arch_up", "Bridge_Digit_bottom"}},
        {RAIL_TYPE::S1, 2, Ids{"Bridge_Arch_bottom_slant", "Bridge_Arch_up_slant", "Bridge_Digit_bottom_slant"}},
        {RAIL_TYPE::S1, 1, Ids{"Tunnel_S1"}},
        {RAIL_TYPE::C1_L, 1, Ids{"Tunnel_C1_L"}},
        {RAIL_TYPE::C1_L, 3, std::nullopt},
        {RAIL_TYPE::S2, 0, std::nullopt},  // neither ground nor raised
        {RAIL_TYPE::U0, 1, std::nullopt},
        {RAIL_TYPE::D1, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(railTypeName(c.type)) + " level " + std::to_string(c.level));
        const auto ids = RailAttachmentDefine::Instance().getUsableAttachementIds(c.type, c.level);
        // Must be fatal: if only the result had a value, the comparison below would read an empty
        // optional.
        ASSERT_EQ(ids.has_value(), c.ids.has_value());
        if (ids) EXPECT_EQ(*ids, *c.ids);
    }
}

// Only the bare Tunnel is rewritten, to its straight form; ids that are already complete pass
// through unchanged.
TEST(RailAttachmentDefine, CanonicalId) {
    EXPECT_EQ(RailAttachmentDefine::getCanonicalId("Tunnel"), "Tunnel_S0");
    EXPECT_EQ(RailAttachmentDefine::getCanonicalId("Tunnel_S1"), "Tunnel_S1");
    EXPECT_EQ(RailAttachmentDefine::getCanonicalId("Station"), "Station");
}

TEST(SightDefine, RowsAndPlacementColumns) {
    const auto& rows = SightDefine::Instance().sightParams();
    // The spot checks below use fixed indexes, so a row inserted in the middle shifts them even if
    // the count is corrected.
    ASSERT_EQ(rows.size(), 79u);
    EXPECT_EQ(rows.front().id, "House1");
    EXPECT_EQ(rows[10].id, "Block5x5");
    EXPECT_EQ(rows[21].id, "WaterSquare2.5x2.5");
    EXPECT_EQ(rows[33].id, "Tree12");
    EXPECT_EQ(rows[66].id, "ChinatownEntrance");
    EXPECT_EQ(rows.back().id, "SanjyuTower");
    for (const auto& r : rows) {
        EXPECT_EQ(r.fxType, SIGHT_FX_TYPE::NORMAL) << r.id;
        EXPECT_FALSE(r.hasEffect) << r.id;
        // The lookup returns one address for an id, so two rows sharing an id could not both pass.
        EXPECT_EQ(SightDefine::Instance().GetSightParam(r.id), &r) << "ids are unique";
    }
    // One case for each kind of column setting: blocks stack and water does not, yet both ignore
    // girders. The two 2.5 sized pieces are the ones with half shifting.
    struct Case { const char* id; float rotate; bool stack; bool ignoreGirder; SIGHT_SE_TYPE se; bool half; };
    const Case cases[] = {
        {"Block20x20", 90, true, true, SIGHT_SE_TYPE::NORMAL, false},
        {"Block5x5_slope2", 90, true, true, SIGHT_SE_TYPE::NORMAL, false},
        {"Block2.5x2.5", 90, true, true, SIGHT_SE_TYPE::NORMAL, true},
        {"WaterRound_1", 90, false, true, SIGHT_SE_TYPE::NORMAL, false},
        {"WaterSquare2.5x2.5", 90, false, true, SIGHT_SE_TYPE::NORMAL, true},
        {"Farm3", 90, false, false, SIGHT_SE_TYPE::NORMAL, false},
        {"FerrisWheel1", 45, false, false, SIGHT_SE_TYPE::CHEER, false},
        {"Tower3", 45, false, false, SIGHT_SE_TYPE::CHEER, false},
        {"Windmill1", 45, false, false, SIGHT_SE_TYPE::NORMAL, false},
        {"FarmWindmill", 45, false, false, SIGHT_SE_TYPE::NORMAL, false},
        {"TokyoTower", 45, false, false, SIGHT_SE_TYPE::NORMAL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const SightParam* p = SightDefine::Instance().GetSightParam(c.id);
        // Fatal, since the checks below read through the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->rotateUnit, c.rotate);
        EXPECT_EQ(p->canStacking, c.stack);
        EXPECT_EQ(p->ignoreGirder, c.ignoreGirder);
        EXPECT_EQ(p->seType, c.se);
        EXPECT_EQ(p->isHalfShifting, c.half);
    }
    // Ids are matched whole, so a prefixed form of House1 finds nothing.
    EXPECT_EQ(SightDefine::Instance().GetSightParam("Sight_House1"), nullptr);
}
