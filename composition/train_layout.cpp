/*
 * Works out which coupler and car pictures a train shows and where its pieces go when a car is
 * added, inserted or removed. The functions keep no state: they take positions and car lengths and
 * return positions or shifts for the caller to apply. The front is toward +x, and a lead nose or
 * rear tail has one length when free and another when coupled, which is why several results
 * correct a coupler's place first.
 */
#include "composition/train_layout.h"

namespace Velorin::Kivuto {

// The flag marks a main coupling, which needs a lead on the left and a rear on the right. Lead and
// middle give LEFTRIGHT without it; middle and lead give TARP.
CouplerRule TrainLayout::couplerType(std::optional<WagonType> left, std::optional<WagonType> right) {
    if (!left || !right) return {ConnecterType::NONE, false};
    if (*left == WagonType::LEAD) return {ConnecterType::LEFTRIGHT, *right == WagonType::REAR};
    if (*right == WagonType::REAR) return {ConnecterType::LEFTRIGHT, false};
    return {ConnecterType::TARP, false};
}

const char* TrainLayout::couplerSpriteName(ConnecterType type) {
    switch (type) {
        case ConnecterType::TARP: return "Coupler_01";
        case ConnecterType::LEFTONLY: return "Coupler_02L";
        case ConnecterType::RIGHTONLY: return "Coupler_02R";
        case ConnecterType::LEFTRIGHT: return "Coupler_02LR";
        default: return "Coupler_02None";
    }
}

const char* TrainLayout::wagonSuffix(WagonType type) {
    switch (type) {
        case WagonType::LEAD: return "_01";
        case WagonType::MIDDLE: return "_02";
        default: return "_03";
    }
}

std::string TrainLayout::wagonSpriteName(std::string_view trainId, WagonType type, bool open) {
    std::string name(trainId);
    name += wagonSuffix(type);
    if (open) name += kOpenSuffix;
    return name;
}

bool TrainLayout::showsOpen(WagonType type, bool canOpen, std::optional<ConnecterType> leftCoupler,
                            std::optional<ConnecterType> rightCoupler) {
    if (!canOpen) return false;
    // A lead can open only at its right end and a rear only at its left. An absent coupler
    // compares unequal, so the car stays closed.
    if (type == WagonType::LEAD) return rightCoupler == ConnecterType::LEFTRIGHT;
    if (type == WagonType::REAR) return leftCoupler == ConnecterType::LEFTRIGHT;
    return false;
}

// Distance from the car's centre to its front coupler, before CONVERT_VAL; only a lead's depends
// on being coupled.
float TrainLayout::frontHalf(const TrainParam& p, WagonType type, bool coupledInFront) {
    switch (type) {
        case WagonType::LEAD: return coupledInFront ? p.LEAD_R2 : p.LEAD_R1;
        case WagonType::MIDDLE: return p.MIDDLE_R;
        default: return p.REAR_R;
    }
}

float TrainLayout::rearHalf(const TrainParam& p, WagonType type, bool coupledBehind) {
    switch (type) {
        case WagonType::LEAD: return p.LEAD_L;
        case WagonType::MIDDLE: return p.MIDDLE_L;
        default: return coupledBehind ? p.REAR_L2 : p.REAR_L1;
    }
}

// added.param must be set, and left.param too when left is a lead.
FrontAddition TrainLayout::addInFront(float x, float recordedX, CarRef left, CarRef added, bool buttonOnRight) {
    FrontAddition a{};
    a.couplerMoved = left.is(WagonType::LEAD);
    if (a.couplerMoved) {
        // The lead's nose is no longer free, so its coupler moves back by the difference between
        // the two lengths.
        x = x - (left.param->LEAD_R1 - left.param->LEAD_R2) * CONVERT_VAL;
        recordedX = x;
    }
    a.couplerX = x;
    const TrainParam& w = *added.param;
    const float rear = rearHalf(w, added.type, true);
    const float front = frontHalf(w, added.type, false);
    a.wagonX = x + rear * CONVERT_VAL;
    a.newCouplerX = x + (rear + front) * CONVERT_VAL;
    // The shift brings the new end coupler to the recorded place. With x and recordedX at 5 and
    // converted halves of 1.2 and 1.3, the car goes to 6.2, the coupler to 7.5, and the shift is
    // -2.5.
    a.shift = buttonOnRight ? recordedX - a.newCouplerX : 0.0f;
    return a;
}

// The mirror of addInFront: the car goes toward -x, and a rear car's tail shortens, moving its
// coupler toward +x.
RearAddition TrainLayout::addBehind(float x, float recordedX, CarRef right, CarRef added, bool buttonOnRight) {
    RearAddition a{};
    a.couplerMoved = right.is(WagonType::REAR);
    if (a.couplerMoved) {
        x = x + (right.param->REAR_L1 - right.param->REAR_L2) * CONVERT_VAL;
        recordedX = x;
    }
    a.couplerX = x;
    const TrainParam& w = *added.param;
    const float front = frontHalf(w, added.type, true);
    const float rear = rearHalf(w, added.type, false);
    a.wagonX = x - front * CONVERT_VAL;
    a.newCouplerX = x - (front + rear) * CONVERT_VAL;
    a.shift = buttonOnRight ? 0.0f : recordedX - a.newCouplerX;
    return a;
}

// Both ends count as coupled, so the two offsets lie one full coupled car length apart.
Insertion TrainLayout::insert(CarRef added) {
    const TrainParam& w = *added.param;
    return {-rearHalf(w, added.type, true) * CONVERT_VAL, frontHalf(w, added.type, true) * CONVERT_VAL};
}

Removal TrainLayout::remove(float x, float xl, float xr, CarRef left, CarRef right) {
    // A lead nose or rear tail that becomes free is longer than it was coupled.
    if (!left.param && right.is(WagonType::REAR)) xr = xr - (right.param->REAR_L1 - right.param->REAR_L2) * CONVERT_VAL;
    if (!right.param && left.is(WagonType::LEAD)) xl = xl + (left.param->LEAD_R1 - left.param->LEAD_R2) * CONVERT_VAL;
    // Both sides close up on x: with x = 5, xl = 3.8 and xr = 6.3 the shifts are 1.2 and -1.3.
    return {x - xl, x - xr};
}

}  // namespace Velorin::Kivuto
