// One row of the train catalogue: the half-lengths the editor spaces cars with (hundredths
// of an editor unit), whether the end cars open for a front-to-front coupling, and rarity.
//
//   TrainParam p("Type12", 157, 157, 158, 157, false, 1);
//   p.REAR_L2;  // 158: rear-car lengths mirror the lead car's
#pragma once
#include <string>

namespace Velorin::Kivuto {

class TrainParam final {
public:
    TrainParam(std::string id, float LEAD_L, float LEAD_R1, float LEAD_R2, float MIDDLE_L, bool canOpen, int rarity);

    std::string id;
    float LEAD_L;    // lead car: centre to rear coupler
    float LEAD_R1;   // lead car: centre to front coupler, nothing coupled in front
    float LEAD_R2;   // lead car: centre to front coupler, a car coupled in front
    float MIDDLE_L;  // middle car: centre to rear coupler
    float MIDDLE_R;  // = MIDDLE_L
    float REAR_L1;   // = LEAD_R1: the rear car is the lead car turned round
    float REAR_L2;   // = LEAD_R2
    float REAR_R;    // = LEAD_L
    bool canOpen;
    int rarity;                   // stars, 1..3
    int collectionPageIndex = 0;  // kept for the record form; nothing sets it

    // Rows are the same train when their ids match; a missing row equals nothing.
    bool Equals(const TrainParam* other) const { return other != nullptr && other->id == id; }
    bool Equals(const TrainParam& other) const { return other.id == id; }
};

}  // namespace Velorin::Kivuto
