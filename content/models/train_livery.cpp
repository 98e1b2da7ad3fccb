#include "content/models/train_livery.h"

#include <string>

#include "content/models/palette.h"

namespace Velorin::Kivuto {
namespace {

constexpr glm::vec4 kBodies[12] = {palette::kRed,    palette::kBlue,   palette::kYellow, palette::kGreen,
                                   palette::kOrange, palette::kSky,    palette::kPurple, palette::kWhite,
                                   palette::kPink,   palette::kTeal,   palette::kLime,   palette::kNavy};

bool sameColour(const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::equal(a, b)); }

}  // namespace

int noseType(const TrainParam& param) {
    if (!param.canOpen || param.id.size() < 7 || param.id.rfind("Type2", 0) != 0) return -1;
    try {
        const int n = std::stoi(param.id.substr(4));
        return n >= 201 && n <= 210 ? n - 201 : -1;
    } catch (...) {
        return -1;
    }
}

TrainLivery trainLivery(const TrainParam& param, int index) {
    TrainLivery l;
    l.special = param.rarity >= 3;
    const int nose = noseType(param);
    if (nose >= 0) {
        // Bullet trains: mostly white with a bold stripe, a few in full colour.
        constexpr glm::vec4 stripes[10] = {palette::kBlue,  palette::kGreen, palette::kPurple, palette::kRed,
                                           palette::kGold,  palette::kPink,  palette::kTeal,   palette::kOrange,
                                           palette::kNavy,  palette::kLime};
        constexpr glm::vec4 bodies[10] = {palette::kWhite, palette::kGreen, palette::kWhite, palette::kWhite,
                                          palette::kWhite, palette::kRed,   palette::kSilver, palette::kWhite,
                                          palette::kYellow, palette::kWhite};
        l.style = TrainStyle::BULLET;
        l.body = bodies[nose];
        l.stripe = stripes[nose];
        if (sameColour(l.body, l.stripe)) l.stripe = palette::kNavy;
        l.roof = sameColour(l.body, palette::kWhite) ? palette::kLightGrey : palette::kWhite;
        return l;
    }
    constexpr TrainStyle styles[5] = {TrainStyle::COMMUTER, TrainStyle::EXPRESS, TrainStyle::STEAM, TrainStyle::DIESEL,
                                      TrainStyle::TRAM};
    l.style = styles[index % 5];
    l.body = kBodies[index % 12];
    l.stripe = kBodies[(index * 5 + 4) % 12];
    if (sameColour(l.stripe, l.body)) l.stripe = kBodies[(index * 5 + 5) % 12];
    l.roof = l.style == TrainStyle::STEAM ? palette::kBlack : palette::kLightGrey;
    if (l.style == TrainStyle::STEAM && sameColour(l.body, palette::kWhite)) l.body = palette::kBlack;
    return l;
}

}  // namespace Velorin::Kivuto
