/*
 * Works out a train's whole look from its catalogue entry and its position there. An id that names
 * an opening nose gets the bullet look, picked by its nose number from tables inside the function.
 * For other trains the position alone sets style, colours and shape, by remainders into the tables
 * here, so inserting or moving a catalogue row repaints and reshapes the ordinary trains behind
 * it. The same input gives the same result, as no state is kept between calls.
 */
#include "content/models/train_livery.h"

#include <string>

#include "content/models/palette.h"

namespace Velorin::Kivuto {
namespace {

// The body and the stripe both draw from this list, at different steps. Its length is the 12 in
// trainLivery's remainders, so change them together.
constexpr glm::vec4 kBodies[12] = {palette::kRed,    palette::kBlue,   palette::kYellow, palette::kGreen,
                                   palette::kOrange, palette::kSky,    palette::kPurple, palette::kWhite,
                                   palette::kPink,   palette::kTeal,   palette::kLime,   palette::kNavy};

// Exact comparison of all four components. It works because both sides are palette constants
// copied unchanged; a blended or computed colour could miss by a rounding error.
bool sameColour(const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::equal(a, b)); }

using C = CabShape;
using R = RoofShape;
using W = WindowShape;
using T = TopGear;

// Shapes by style, one row for each of the style's trains (its catalogue index / 5): no two
// trains of a style share an outline.
constexpr TrainShape kCommuter[12] = {
    {C::FLAT, R::FLAT, W::SQUARE, T::DIAMOND_PANTOGRAPH, 3},   {C::SLOPED, R::ARCHED, W::BAND, T::ARM_PANTOGRAPH, 2},
    {C::FLAT, R::DOUBLE_DECK, W::BAND, T::ARM_PANTOGRAPH, 2}, {C::ROUNDED, R::FLAT, W::SQUARE, T::ARM_PANTOGRAPH, 3},
    {C::SLOPED, R::FLAT, W::BAND, T::DIAMOND_PANTOGRAPH, 4},  {C::FLAT, R::ARCHED, W::SQUARE, T::ARM_PANTOGRAPH, 2},
    {C::ROUNDED, R::DOUBLE_DECK, W::SQUARE, T::DIAMOND_PANTOGRAPH, 2}, {C::SLOPED, R::CLERESTORY, W::SQUARE, T::DIAMOND_PANTOGRAPH, 3},
    {C::FLAT, R::CLERESTORY, W::BAND, T::ARM_PANTOGRAPH, 3},  {C::ROUNDED, R::ARCHED, W::BAND, T::DIAMOND_PANTOGRAPH, 2},
    {C::SLOPED, R::DOUBLE_DECK, W::BAND, T::DIAMOND_PANTOGRAPH, 3}, {C::ROUNDED, R::CLERESTORY, W::BAND, T::ARM_PANTOGRAPH, 4},
};
// The last value is the skirt, which the commuter rows leave out and so keep at false.
constexpr TrainShape kExpress[12] = {
    {C::WEDGE, R::ARCHED, W::BAND, T::ARM_PANTOGRAPH, 1, true},    {C::ROUNDED, R::ARCHED, W::SQUARE, T::ARM_PANTOGRAPH, 1, true},
    {C::WEDGE, R::DOUBLE_DECK, W::BAND, T::ARM_PANTOGRAPH, 1, true}, {C::SLOPED, R::FLAT, W::BAND, T::DIAMOND_PANTOGRAPH, 1, true},
    {C::WEDGE, R::FLAT, W::SQUARE, T::NONE, 1, true},              {C::ROUNDED, R::CLERESTORY, W::BAND, T::ARM_PANTOGRAPH, 1, false},
    {C::WEDGE, R::CLERESTORY, W::SQUARE, T::DIAMOND_PANTOGRAPH, 1, true}, {C::ROUNDED, R::DOUBLE_DECK, W::SQUARE, T::NONE, 1, true},
    {C::SLOPED, R::ARCHED, W::BAND, T::NONE, 2, true},             {C::WEDGE, R::ARCHED, W::SQUARE, T::DIAMOND_PANTOGRAPH, 2, false},
    {C::ROUNDED, R::FLAT, W::BAND, T::ARM_PANTOGRAPH, 2, false},    {C::SLOPED, R::DOUBLE_DECK, W::BAND, T::ARM_PANTOGRAPH, 1, true},
};
// The cab is the same in each row, so the rest must tell the trains apart. Rows 1 and 10 differ
// only in their doors, 2 against 4.
constexpr TrainShape kSteam[12] = {
    {C::BOILER, R::ARCHED, W::SQUARE, T::TALL_CHIMNEY, 2},     {C::BOILER, R::CLERESTORY, W::SQUARE, T::FLARED_CHIMNEY, 2},
    {C::BOILER, R::ARCHED, W::ROUND, T::FLARED_CHIMNEY, 1},    {C::BOILER, R::CLERESTORY, W::ROUND, T::TALL_CHIMNEY, 1},
    {C::BOILER, R::FLAT, W::SQUARE, T::TALL_CHIMNEY, 3},       {C::BOILER, R::ARCHED, W::BAND, T::FLARED_CHIMNEY, 3},
    {C::BOILER, R::CLERESTORY, W::BAND, T::TALL_CHIMNEY, 2},   {C::BOILER, R::FLAT, W::ROUND, T::FLARED_CHIMNEY, 2},
    {C::BOILER, R::ARCHED, W::SQUARE, T::FLARED_CHIMNEY, 4},   {C::BOILER, R::FLAT, W::BAND, T::TALL_CHIMNEY, 1},
    {C::BOILER, R::CLERESTORY, W::SQUARE, T::FLARED_CHIMNEY, 4}, {C::BOILER, R::ARCHED, W::ROUND, T::TALL_CHIMNEY, 3},
};
// The roof gear is the same throughout, but no pair of cab and roof occurs twice, so keep that
// when changing a row.
constexpr TrainShape kDiesel[12] = {
    {C::HOOD, R::FLAT, W::SQUARE, T::EXHAUST, 2},     {C::FLAT, R::FLAT, W::SQUARE, T::EXHAUST, 1},
    {C::ROUNDED, R::ARCHED, W::BAND, T::EXHAUST, 2},  {C::HOOD, R::ARCHED, W::SQUARE, T::EXHAUST, 1},
    {C::SLOPED, R::FLAT, W::BAND, T::EXHAUST, 2},     {C::HOOD, R::CLERESTORY, W::BAND, T::EXHAUST, 3},
    {C::FLAT, R::CLERESTORY, W::SQUARE, T::EXHAUST, 2}, {C::ROUNDED, R::FLAT, W::SQUARE, T::EXHAUST, 3},
    {C::HOOD, R::DOUBLE_DECK, W::BAND, T::EXHAUST, 2}, {C::SLOPED, R::ARCHED, W::SQUARE, T::EXHAUST, 1},
    {C::FLAT, R::ARCHED, W::BAND, T::EXHAUST, 3},     {C::ROUNDED, R::CLERESTORY, W::BAND, T::EXHAUST, 1},
};
// Rounded cab with arched roof occurs in rows 0 and 10; windows, roof gear and doors separate
// them.
constexpr TrainShape kTram[12] = {
    {C::ROUNDED, R::ARCHED, W::BAND, T::TROLLEY_POLE, 2, true},  {C::FLAT, R::ARCHED, W::SQUARE, T::ARM_PANTOGRAPH, 3, true},
    {C::ROUNDED, R::FLAT, W::ROUND, T::TROLLEY_POLE, 2, true},   {C::SLOPED, R::ARCHED, W::BAND, T::ARM_PANTOGRAPH, 2, true},
    {C::FLAT, R::CLERESTORY, W::SQUARE, T::TROLLEY_POLE, 2, false}, {C::ROUNDED, R::CLERESTORY, W::ROUND, T::DIAMOND_PANTOGRAPH, 3, true},
    {C::SLOPED, R::FLAT, W::SQUARE, T::TROLLEY_POLE, 3, true},   {C::ROUNDED, R::DOUBLE_DECK, W::BAND, T::TROLLEY_POLE, 2, true},
    {C::FLAT, R::FLAT, W::BAND, T::ARM_PANTOGRAPH, 4, false},    {C::SLOPED, R::CLERESTORY, W::BAND, T::TROLLEY_POLE, 3, true},
    {C::ROUNDED, R::ARCHED, W::SQUARE, T::DIAMOND_PANTOGRAPH, 4, true}, {C::FLAT, R::DOUBLE_DECK, W::SQUARE, T::ARM_PANTOGRAPH, 2, false},
};

}  // namespace

// The length check ensures three digits after "Type". Text after the number is ignored, so
// "Type205x" gives 4, while "Type2010" reads as 2010 and gives -1.
int noseType(const TrainParam& param) {
    if (!param.canOpen || param.id.size() < 7 || param.id.rfind("Type2", 0) != 0) return -1;
    try {
        const int n = std::stoi(param.id.substr(4));
        return n >= 201 && n <= 210 ? n - 201 : -1;
    } catch (...) {
        // The text starts with a 2, so stoi finds a number; it throws when the digits overflow an
        // int.
        return -1;
    }
}

// The index must not be negative, since a negative remainder would read before the start of the
// tables.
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
        // Nose 1 is green on green, so its stripe turns navy.
        if (sameColour(l.body, l.stripe)) l.stripe = palette::kNavy;
        l.roof = sameColour(l.body, palette::kWhite) ? palette::kLightGrey : palette::kWhite;
        // Each nose its own length and cockpit; the middle cars carry a single-arm pantograph.
        l.shape = {CabShape::BULLET, RoofShape::ARCHED, nose % 2 ? WindowShape::SQUARE : WindowShape::BAND,
                   TopGear::ARM_PANTOGRAPH, 1, true, 0.95f + 0.07f * static_cast<float>(nose % 5), nose / 5 + (nose % 3 == 2)};
        // Nothing above used the index, so a bullet train keeps its look wherever it stands in the
        // catalogue. Type206 is nose 5: square windows, length 0.95 and canopy 5 / 5 + 1 = 2.
        return l;
    }
    constexpr TrainStyle styles[5] = {TrainStyle::COMMUTER, TrainStyle::EXPRESS, TrainStyle::STEAM, TrainStyle::DIESEL,
                                      TrainStyle::TRAM};
    l.style = styles[index % 5];
    l.body = kBodies[index % 12];
    l.stripe = kBodies[(index * 5 + 4) % 12];
    // The two picks meet at every third index. Index 2 has body 2 and stripe 14 % 12 = 2, so the
    // stripe moves on to 3.
    if (sameColour(l.stripe, l.body)) l.stripe = kBodies[(index * 5 + 5) % 12];
    l.roof = l.style == TrainStyle::STEAM ? palette::kBlack : palette::kLightGrey;
    // Index 7 is such a train. This comes after the stripe is chosen, so the stripe was compared
    // with white, not black.
    if (l.style == TrainStyle::STEAM && sameColour(l.body, palette::kWhite)) l.body = palette::kBlack;
    // Dividing by 5 steps to the next row once each style has had its turn. Index 37 is steam, row
    // 7, with body 1 and stripe 189 % 12 = 9. Style, colours and row all repeat after 60 indices.
    const int row = (index / 5) % 12;
    switch (l.style) {
        case TrainStyle::COMMUTER: l.shape = kCommuter[row]; break;
        case TrainStyle::EXPRESS: l.shape = kExpress[row]; break;
        case TrainStyle::STEAM: l.shape = kSteam[row]; break;
        case TrainStyle::DIESEL: l.shape = kDiesel[row]; break;
        case TrainStyle::TRAM: l.shape = kTram[row]; break;
        case TrainStyle::BULLET: break;
    }
    return l;
}

}  // namespace Velorin::Kivuto
