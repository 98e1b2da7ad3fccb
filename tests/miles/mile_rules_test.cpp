#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "miles/mile_rules.h"

using namespace Velorin::Kivuto;
namespace R = Velorin::Kivuto::MileRules;

TEST(MileRules, MilesEarnedByAPlayWithTheDefaultValues) {
    const R::Tunables t;
    struct Case {
        double seconds;
        int firstPlays;  // the stored counter: 1 before the bonus was given, 2 after
        bool isTest;
        int miles;
        bool bonus;
    };
    const Case cases[] = {
        {179.9, 2, false, 0, false},  {179.0, 1, false, 10, true},  // the first play of 30 s or more
        {29.9, 1, false, 0, false},   {600.0, 2, false, 30, false}, {1000.0, 2, false, 30, false},  // capped
        {600.0, 1, false, 40, true},  // the bonus comes after the cap
        {1080.0, 2, true, 60, false}, {5000.0, 1, true, 100, false},  // the test variant: no cap, no bonus
        {-5.0, 1, false, 0, false},   {1e300, 2, false, 30, false},
    };
    for (const Case& c : cases) {
        const R::Earned e = R::earned(c.seconds, c.firstPlays, t, c.isTest);
        EXPECT_EQ(e.miles, c.miles) << c.seconds << " s, counter " << c.firstPlays;
        EXPECT_EQ(e.bonus, c.bonus) << c.seconds << " s, counter " << c.firstPlays;
    }
    R::Tunables none = t;
    none.unitSec = 0;  // a unit length of 0 gives no units, and no division by it
    EXPECT_EQ(R::earned(600.0, 2, none, false).miles, 0);
    EXPECT_EQ(R::earned(600.0, 2, none, true).miles, 0);
}

TEST(MileRules, TheGaugeFillsToAFullHundredAndLosesWhatLiesBeyond) {
    // 90 + 30: full, the roulette runs, the stored gauge goes to 0, 20 are lost, total + 10.
    R::Fill full = R::fill(90, 500, 30);
    EXPECT_EQ(full.from, 90);
    EXPECT_EQ(full.to, 100);
    EXPECT_TRUE(full.achieve);
    EXPECT_EQ(full.current, 0);
    EXPECT_EQ(full.total, 510);
    EXPECT_EQ(full.rewardMile, 0);  // no offer after a full gauge

    // 50 + 30: the offer is the same 30; the video brings 80 to 100 and the roulette.
    R::Fill half = R::fill(50, 0, 30);
    EXPECT_EQ(half.to, 80);
    EXPECT_FALSE(half.achieve);
    EXPECT_EQ(half.current, 80);
    EXPECT_EQ(half.rewardMile, 30);
    R::Fill video = R::rewardFill(half.current, half.total, half.rewardMile);
    EXPECT_EQ(video.from, 80);
    EXPECT_EQ(video.to, 100);
    EXPECT_TRUE(video.achieve);
    EXPECT_EQ(video.current, 0);
    EXPECT_EQ(video.total, 50);
    EXPECT_EQ(video.rewardMile, 0);  // used up

    // Exactly full is full; a stored total at the top stays there.
    EXPECT_TRUE(R::fill(70, 0, 30).achieve);
    EXPECT_EQ(R::fill(0, 2147483647, 30).total, 2147483647);
}

TEST(MileRules, TheScreenOpensOnlyWhileATrainIsLockedAndMilesWereEarned) {
    const R::Tunables t;
    EXPECT_TRUE(R::opens(3, 58, t, 10));
    EXPECT_FALSE(R::opens(58, 58, t, 100));  // everything unlocked
    EXPECT_FALSE(R::opens(3, 58, t, 0));
    R::Tunables off = t;
    off.on = false;
    EXPECT_FALSE(R::opens(3, 58, off, 10));
}

TEST(MileRules, TheDiscHoldsTheShuffledLockedTrainsAndPieceFourIsWon) {
    const std::vector<std::string> catalogue = {"Type01", "Type02", "Type03", "Type04", "Type05"};
    EXPECT_EQ(R::lockedTrains(catalogue, {"Type01", "Type04", "Type05"}),
              (std::vector<std::string>{"Type02", "Type03"}));

    engine::Random random(7);
    // One locked train: all six pieces show it.
    EXPECT_EQ(R::rouletteList({"Type09"}, random), std::vector<std::string>(6, "Type09"));
    // Three: they repeat around the disc in their shuffled order.
    const auto three = R::rouletteList({"A", "B", "C"}, random);
    ASSERT_EQ(three.size(), 6u);
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()), (std::set<std::string>{"A", "B", "C"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(three[i], three[i + 3]);
    // Many: six different ones.
    const auto many = R::rouletteList({"A", "B", "C", "D", "E", "F", "G", "H"}, random);
    EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), 6u);
    EXPECT_TRUE(R::rouletteList({}, random).empty());

    // The stop turn always ends at -1000 degrees: 80 degrees, piece 4 under the pointer.
    EXPECT_EQ(R::hitIndex(R::kStopAngle), 4);
    EXPECT_EQ(R::hitIndex(0.0f), 5);
    EXPECT_EQ(R::hitIndex(-359.0f), 5);  // reads 1 degree
    EXPECT_EQ(R::hitIndex(-1.0f), 0);    // reads 359
    EXPECT_EQ(R::hitIndex(125.0f), 3);
}

TEST(MileRules, EveryLockedTrainIsEquallyLikelyToBeWon) {
    // Piece 4 over many seeded draws: a chi-square bound, not an exact count.
    const std::vector<std::string> locked = {"A", "B", "C", "D", "E", "F", "G"};
    engine::Random random(2024);
    std::map<std::string, int> wins;
    constexpr int kDraws = 14000;
    for (int i = 0; i < kDraws; ++i) ++wins[R::rouletteList(locked, random)[R::hitIndex(R::kStopAngle)]];
    const double expected = double(kDraws) / locked.size();
    double chi2 = 0.0;
    for (const auto& id : locked) chi2 += (wins[id] - expected) * (wins[id] - expected) / expected;
    EXPECT_LT(chi2, 22.46) << "6 degrees of freedom, p = 0.001";
}
