/*
 * Turns a play's length into miles, miles into a new gauge state, and locked trains into a
 * roulette disc. The results of earned go into fill, and the rewardMile that fill gives can later
 * go into rewardFill. Nothing is stored here: the caller passes the saved numbers in and has to
 * save what comes back.
 */
#include "miles/mile_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/random.h"
#include "services/firebase_remote_config_variables.h"

namespace Velorin::Kivuto::MileRules {
namespace {

// Remote values are read as 32-bit integers; the counters they feed never wrap.
std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// The sum is made in 64 bits and clamped afterwards, so a total near the 32-bit limit stays at the
// limit.
std::int32_t addSaturated(std::int32_t a, std::int32_t b) { return clamp32(std::int64_t(a) + b); }

}  // namespace

Tunables Tunables::fromRemote() {
    Tunables t;
    using Helper::Firebase::FirebaseRemoteConfigVariables;
    const FirebaseRemoteConfigVariables* rc = FirebaseRemoteConfigVariables::Instance();
    if (!rc) return t;
    t.on = rc->Mile_on();
    t.unitSec = clamp32(rc->Mile_giveUnitSec());
    t.milePerUnit = clamp32(rc->Mile_giveMilePerUnit());
    t.maxPerGame = clamp32(rc->Mile_giveMileMaxPerGame());
    t.bonusFirstHigherSec = clamp32(rc->Mile_bonusFirstHigherSec());
    t.bonusFirstNTimes = clamp32(rc->Mile_bonusFirstNTimes());
    t.bonusFirstMile = clamp32(rc->Mile_bonusFirstMile());
    return t;
}

Earned earned(double playTime, std::int32_t firstPlays, const Tunables& t, bool isTest) {
    // Whole seconds, toward zero; a broken clock earns nothing.
    const std::int64_t seconds =
        std::isfinite(playTime) ? static_cast<std::int64_t>(std::clamp(playTime, 0.0, 1e12)) : 0;
    // A unit length of zero or less earns no units, which also keeps the division valid.
    const std::int64_t units = t.unitSec > 0 ? seconds / t.unitSec : 0;
    std::int64_t miles = units * std::max<std::int32_t>(t.milePerUnit, 0);
    if (isTest) return {clamp32(std::min<std::int64_t>(miles, kGauge)), false};
    // With the defaults, 400 seconds are 2 whole units, so 20 miles; 600 seconds are 3 units, 30
    // miles, just at the cap.
    miles = std::min<std::int64_t>(miles, std::max<std::int32_t>(t.maxPerGame, 0));
    // A counter equal to bonusFirstNTimes still gets the bonus.
    if (firstPlays > t.bonusFirstNTimes || seconds < t.bonusFirstHigherSec) return {clamp32(miles), false};
    // The bonus is added after the cap, so 30 capped miles become 40 with the defaults.
    return {clamp32(miles + std::max<std::int32_t>(t.bonusFirstMile, 0)), true};
}

Fill fill(std::int32_t current, std::int32_t total, std::int32_t miles, std::int32_t rewardBefore) {
    Fill f;
    f.from = std::clamp(current, 0, kGauge);
    const std::int64_t to = std::int64_t(f.from) + std::max(miles, 0);
    // Reaching exactly 100 counts as full. From 40 with 20 miles the gauge goes to 60 and 20 is
    // offered again; from 90 with 20 miles it stops at 100, achieve is set and the stored gauge
    // restarts at 0.
    if (to < kGauge) {
        f.to = static_cast<std::int32_t>(to);
        f.rewardMile = f.to - f.from;
        f.current = f.to;
    } else {
        f.achieve = true;
        f.to = kGauge;
        f.current = 0;
        f.rewardMile = rewardBefore;
    }
    // The total grows by what the gauge took, not by what was earned: 90 plus 20 miles adds 10.
    f.total = addSaturated(total, f.to - f.from);
    return f;
}

Fill rewardFill(std::int32_t current, std::int32_t total, std::int32_t rewardMile) {
    Fill f = fill(current, total, rewardMile);
    f.rewardMile = 0;
    return f;
}

bool opens(std::size_t unlocked, std::size_t catalogue, const Tunables& t, std::int32_t earnedMiles) {
    return unlocked < catalogue && t.on && earnedMiles > 0;
}

std::vector<std::string> lockedTrains(const std::vector<std::string>& catalogue,
                                      const std::vector<std::string>& unlocked) {
    std::vector<std::string> left;
    for (const auto& id : catalogue)
        if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) left.push_back(id);
    return left;
}

std::vector<std::string> rouletteList(std::vector<std::string> locked, engine::Random& random) {
    if (locked.empty()) return {};
    // Ordered by a fresh random key per id: every order equally likely.
    std::vector<std::pair<std::uint32_t, std::string>> keyed;
    keyed.reserve(locked.size());
    for (auto& id : locked) keyed.emplace_back(random.next(), std::move(id));
    // Only the keys are compared, so ids that drew the same key keep their catalogue order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> pieces;
    pieces.reserve(kPieces);
    // The index wraps around a short list: A and B give A B A B A B. From a list longer than six
    // only the first six after the shuffle get on the disc.
    for (int i = 0; i < kPieces; ++i) pieces.push_back(keyed[static_cast<std::size_t>(i) % keyed.size()].second);
    return pieces;
}

int hitIndex(float degrees) {
    // The disc's turn as an angle of 0 to 360 (-1000 reads 80).
    double a = std::fmod(static_cast<double>(degrees), 360.0);
    if (a < 0) a += 360.0;
    // Pieces count down as the angle grows: 0 up to 60 is piece 5, and the stop angle's 80 is
    // piece 4. A tiny negative turn can round to 360 after the addition, which would give -1, so
    // the clamp makes it piece 0.
    return std::clamp(5 - static_cast<int>(std::floor(a / 60.0)), 0, kPieces - 1);
}

}  // namespace Velorin::Kivuto::MileRules
