/*
 * Derives a row's eight lengths from four: the middle car is symmetric, and the rear car takes the
 * lead car's with its ends swapped.
 */
#include "play/catalogue/train_param.h"

#include <utility>

namespace Velorin::Kivuto {

TrainParam::TrainParam(std::string id_, float leadL, float leadR1, float leadR2, float middleL, bool open, int stars)
    : id(std::move(id_)),
      LEAD_L(leadL),
      LEAD_R1(leadR1),
      LEAD_R2(leadR2),
      MIDDLE_L(middleL),
      MIDDLE_R(middleL),
      REAR_L1(leadR1),
      REAR_L2(leadR2),
      REAR_R(leadL),
      canOpen(open),
      rarity(stars) {}

}  // namespace Velorin::Kivuto
