// Each catalogue train's look: a body style and its colours, so that a child tells every
// train apart; rarity-3 trains carry gold trim and a star.
//
//   TrainLivery l = trainLivery(TrainDefine::Instance().trainParams[i], i);
#pragma once
#include <glm/glm.hpp>

#include "play/catalogue/train_param.h"

namespace Velorin::Kivuto {

enum class TrainStyle { BULLET, COMMUTER, EXPRESS, STEAM, DIESEL, TRAM };

struct TrainLivery {
    TrainStyle style = TrainStyle::COMMUTER;
    glm::vec4 body{1.0f};
    glm::vec4 stripe{1.0f};
    glm::vec4 roof{1.0f};
    glm::vec4 window{0.2f, 0.3f, 0.5f, 1.0f};
    bool special = false;  // gold trim
};

// catalogueIndex is the row's position in the catalogue (it spreads styles and colours).
TrainLivery trainLivery(const TrainParam& param, int catalogueIndex);
// 0 for Type201 ... 9 for Type210; -1 for trains without an opening nose.
int noseType(const TrainParam& param);

}  // namespace Velorin::Kivuto
