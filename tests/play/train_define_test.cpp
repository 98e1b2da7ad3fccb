/*
 * Pins down the table of train types that the shared TrainDefine holds: the order of its rows, the
 * lengths and flags in them, and the lookup by id. Some checks compare chosen rows with literal
 * values, others walk the whole table for rules that every row must keep. The instance is shared
 * by the tests, so a rebuild must leave it as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "play/catalogue/train_define.h"

using namespace Velorin::Kivuto;

TEST(TrainDefine, RowsInCatalogueOrder) {
    const std::vector<std::string> expected = {
        "Type201", "Type202", "Type203", "Type01",  "Type02",  "Type03",  "Type04",  "Type204", "Type12",  "Type13",
        "Type15",  "Type79",  "Type17",  "Type19",  "Type20",  "Type82",  "Type205", "Type27",  "Type40",  "Type45",
        "Type46",  "Type62",  "Type69",  "Type99",  "Type16",  "Type37",  "Type41",  "Type54",  "Type63",  "Type64",
        "Type76",  "Type206", "Type207", "Type95",  "Type109", "Type113", "Type31",  "Type47",  "Type55",  "Type73",
        "Type80",  "Type208", "Type94",  "Type96",  "Type101", "Type110", "Type111", "Type112", "Type124", "Type125",
        "Type126", "Type127", "Type128", "Type129", "Type130", "Type131", "Type209", "Type210"};
    const TrainDefine& def = TrainDefine::Instance();
    EXPECT_EQ(def.completeTrainList(), expected);
    // The default trains are the first 16 entries of the complete list, so moving a row across
    // that border changes what is offered by default.
    EXPECT_EQ(def.defaultTrainList(), std::vector<std::string>(expected.begin(), expected.begin() + 16));
    EXPECT_EQ(def.defaultTrainList().back(), "Type82");
}

TEST(TrainDefine, RowValuesAndDerivedLengths) {
    struct Row {
        const char* id;
        float a, b, c;
        bool open;
        int rarity;
    };
    const Row rows[] = {
        {"Type201", 157, 157, 153, true, 3}, {"Type203", 157, 157, 149, true, 2}, {"Type79", 157, 162, 163, false, 2},
        {"Type55", 157, 170, 171, false, 1}, {"Type99", 157, 168, 169, false, 3}, {"Type126", 158, 157, 158, false, 2},
        {"Type130", 158, 156, 157, false, 2}, {"Type209", 158, 162, 153, true, 3}, {"Type210", 158, 163, 148, true, 3},
    };
    // A row is described by three lengths: a fills the four plain ends, b the two ends marked 1
    // and c the two marked 2. Type79 thus has 157, 162 and 163.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const TrainParam* p = TrainDefine::Instance().getParam(r.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->LEAD_L, r.a);
        EXPECT_EQ(p->MIDDLE_L, r.a);
        EXPECT_EQ(p->MIDDLE_R, r.a);
        EXPECT_EQ(p->REAR_R, r.a);
        EXPECT_EQ(p->LEAD_R1, r.b);
        EXPECT_EQ(p->REAR_L1, r.b);
        EXPECT_EQ(p->LEAD_R2, r.c);
        EXPECT_EQ(p->REAR_L2, r.c);
        EXPECT_EQ(p->canOpen, r.open);
        EXPECT_EQ(p->rarity, r.rarity);
        EXPECT_EQ(p->collectionPageIndex, 0);
    }
    // An id without a row gives a null pointer, which callers have to check.
    EXPECT_EQ(TrainDefine::Instance().getParam("Type00"), nullptr);
    EXPECT_EQ(TrainDefine::Instance().getParam(""), nullptr);
}

TEST(TrainDefine, RarityCountsAndOpeningNoses) {
    std::map<int, int> byRarity;
    std::vector<std::string> opening;
    for (const TrainParam& p : TrainDefine::Instance().trainParams) {
        ++byRarity[p.rarity];
        if (p.canOpen) {
            opening.push_back(p.id);
            EXPECT_LT(p.LEAD_R2, p.LEAD_R1) << p.id;  // the opened nose couples closer
        } else {
            // A nose that stays shut adds exactly one unit, as in 162 and 163 for Type79; whole
            // numbers this small are exact in a float, so equality holds.
            EXPECT_EQ(p.LEAD_R2, p.LEAD_R1 + 1) << p.id;
        }
    }
    // The three counts add up to the 58 rows.
    EXPECT_EQ(byRarity, (std::map<int, int>{{1, 28}, {2, 20}, {3, 10}}));
    EXPECT_EQ(opening, (std::vector<std::string>{"Type201", "Type202", "Type203", "Type204", "Type205", "Type206",
                                                 "Type207", "Type208", "Type209", "Type210"}));
}

TEST(TrainDefine, UpdateDefineRebuildsTheSameTable) {
    TrainDefine& def = TrainDefine::Instance();
    const auto before = def.completeTrainList();
    // The rebuild has to replace the rows; appending them would give 116.
    def.updateDefine();
    EXPECT_EQ(def.completeTrainList(), before);
    EXPECT_EQ(def.trainParams.size(), 58u);
}

TEST(TrainParam, EqualsById) {
    TrainParam a("Type12", 157, 157, 158, 157, false, 1);
    // Every value but the id differs from a, so only the id can make them equal.
    TrainParam sameId("Type12", 1, 2, 3, 4, true, 3);
    TrainParam other("Type13", 157, 157, 158, 157, false, 1);
    EXPECT_TRUE(a.Equals(sameId));
    EXPECT_TRUE(a.Equals(&sameId));
    EXPECT_FALSE(a.Equals(other));
    EXPECT_FALSE(a.Equals(nullptr));
}
