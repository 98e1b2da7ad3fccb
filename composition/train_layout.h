// The editor's rules as plain arithmetic, with no scene behind them: which coupler joins
// two cars, which picture a piece shows, how long a car is toward each end, and where the
// pieces go when a car is coupled or taken out. Positions are x in the train's space, in
// editor units (catalogue hundredths x 0.01), the front at the right.
//
//   CouplerRule r = TrainLayout::couplerType(WagonType::LEAD, WagonType::REAR);  // LEFTRIGHT, main
//   std::string name = TrainLayout::wagonSpriteName("Type201", WagonType::LEAD, true);  // "Type201_01_1.00"
//   FrontAddition a = TrainLayout::addInFront(x, recordedX, CarRef{&leadRow, WagonType::LEAD}, newCar, true);
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "composition/train_piece_types.h"
#include "play/catalogue/train_param.h"

namespace Velorin::Kivuto {

struct CouplerRule {
    ConnecterType type = ConnecterType::NONE;
    bool mainCoupling = false;  // a lead car's nose meets a rear car's tail
};

// A car as the placement rules see it: its catalogue row and its type.
struct CarRef {
    const TrainParam* param = nullptr;
    WagonType type = WagonType::MIDDLE;
    bool is(WagonType t) const { return param && type == t; }
};

// Case A: a car coupled at the front coupler C.
struct FrontAddition {
    float couplerX;     // C's place; moved back when a lead car's nose is being coupled
    bool couplerMoved;  // C is set to couplerX at once
    float wagonX;       // the new car's centre
    float newCouplerX;  // the new front coupler's place
    float shift;        // how far every piece then moves (0 when the button was on the left half)
};

// Case B: a car coupled at the rear coupler C.
struct RearAddition {
    float couplerX;
    bool couplerMoved;
    float wagonX;
    float newCouplerX;  // the new rear coupler's place
    float shift;        // 0 when the button was on the right half
};

// Case C: a car inserted at a coupler with cars on both sides; the car stays at the coupler.
struct Insertion {
    float leftShift;   // the coupler and everything left of it (negative)
    float rightShift;  // the new coupler and everything right of it (positive)
};

// Taking a car out: both halves close the gap toward the removed car's centre.
struct Removal {
    float leftShift;   // every piece left of the new coupler
    float rightShift;  // every piece right of it
};

class TrainLayout {
public:
    TrainLayout() = delete;

    static constexpr float CONVERT_VAL = 0.01f;

    // The rule for a coupler between two cars (none: that end is free).
    static CouplerRule couplerType(std::optional<WagonType> left, std::optional<WagonType> right);
    static const char* couplerSpriteName(ConnecterType type);
    static const char* wagonSuffix(WagonType type);  // "_01", "_02", "_03"
    static constexpr std::string_view kOpenSuffix = "_1.00";
    static std::string wagonSpriteName(std::string_view trainId, WagonType type, bool open);
    // A lead car whose front coupler, or a rear car whose rear coupler, is LEFTRIGHT shows
    // its coupling end open, when its train's ends open at all.
    static bool showsOpen(WagonType type, bool canOpen, std::optional<ConnecterType> leftCoupler,
                          std::optional<ConnecterType> rightCoupler);

    // Half-lengths of a car, catalogue hundredths, toward the front (right) and the rear.
    static float frontHalf(const TrainParam& p, WagonType type, bool coupledInFront);
    static float rearHalf(const TrainParam& p, WagonType type, bool coupledBehind);

    // A new train's car at 0 and its two couplers, spaced by the middle-car lengths.
    static float firstFrontCouplerX(const TrainParam& p) { return p.MIDDLE_R * CONVERT_VAL; }
    static float firstRearCouplerX(const TrainParam& p) { return -p.MIDDLE_L * CONVERT_VAL; }

    // x is C's shown place, recordedX its recorded one; left/right the car already at C.
    static FrontAddition addInFront(float x, float recordedX, CarRef left, CarRef added, bool buttonOnRight);
    static RearAddition addBehind(float x, float recordedX, CarRef right, CarRef added, bool buttonOnRight);
    static Insertion insert(CarRef added);
    // x, xl, xr: the removed car's and its two couplers' shown places; left/right the cars
    // beyond those couplers (either may be missing).
    static Removal remove(float x, float xl, float xr, CarRef left, CarRef right);
};

}  // namespace Velorin::Kivuto
