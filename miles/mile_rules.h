// The rules of miles and the roulette as plain steps: state in, state out, no scene. The
// miles screen (MileController) runs them and animates what they give.
//
//   MileRules::Tunables t = MileRules::Tunables::fromRemote();
//   MileRules::Earned e = MileRules::earned(Define::playTime, firstPlaysCounter, t, false);
//   MileRules::Fill f = MileRules::fill(Define::currentMile(), Define::totalMile(), e.miles);
//   auto pieces = MileRules::rouletteList(lockedIds, random);   // the draw is this shuffle
//   int won = MileRules::hitIndex(discDegrees);                  // piece under the pointer
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Velorin::Kivuto::MileRules {

inline constexpr int kGauge = 100;      // a full gauge
inline constexpr int kPieces = 6;       // pieces on the roulette disc
inline constexpr float kStopAngle = -1000.0f;  // where the stop turn always ends: 80 degrees

// The remote values the rules read, with their defaults.
struct Tunables {
    bool on = true;
    std::int32_t unitSec = 180;
    std::int32_t milePerUnit = 10;
    std::int32_t maxPerGame = 30;
    std::int32_t bonusFirstHigherSec = 30;
    std::int32_t bonusFirstNTimes = 1;
    std::int32_t bonusFirstMile = 10;
    // From the remote configuration when there is one, else the defaults.
    static Tunables fromRemote();
};

struct Earned {
    std::int32_t miles = 0;
    bool bonus = false;  // the first-plays bonus is in it: its counter advances when saved
};

// Miles a play of `playTime` seconds earned. `firstPlays` is the stored bonus counter
// ("prefKeySetFirstNTimesMile"). The test variant has no cap and no bonus, at most a gauge.
Earned earned(double playTime, std::int32_t firstPlays, const Tunables& t, bool isTest);

struct Fill {
    std::int32_t from = 0;     // gauge before
    std::int32_t to = 0;       // gauge after, at most a full gauge
    bool achieve = false;      // it reached full: the roulette runs
    std::int32_t current = 0;  // the stored gauge after (0 after a full one)
    std::int32_t total = 0;    // the stored total after
    std::int32_t rewardMile = 0;  // what a rewarded video would add again (0: no offer)
};

// Adds earned miles to the gauge; miles beyond a full gauge are lost, and a full gauge keeps
// the offer as it was (`rewardBefore`, 0 on a fresh screen).
Fill fill(std::int32_t current, std::int32_t total, std::int32_t miles, std::int32_t rewardBefore = 0);
// The same for the rewarded video's miles; the offer is used up.
Fill rewardFill(std::int32_t current, std::int32_t total, std::int32_t rewardMile);

// The screen opens only while a train is locked, the miles are on and the play earned some.
bool opens(std::size_t unlocked, std::size_t catalogue, const Tunables& t, std::int32_t earnedMiles);

// The locked trains in catalogue order, from the catalogue's ids and the unlocked ones.
std::vector<std::string> lockedTrains(const std::vector<std::string>& catalogue,
                                      const std::vector<std::string>& unlocked);
// The six pieces: the locked trains shuffled (every order equally likely), a short list
// repeated around the disc. Empty when nothing is locked.
std::vector<std::string> rouletteList(std::vector<std::string> locked, engine::Random& random);
// The piece under the pointer when the disc stands at `degrees`.
int hitIndex(float degrees);

}  // namespace Velorin::Kivuto::MileRules
