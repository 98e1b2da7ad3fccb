// Each catalogue train's look: a body style, its shape and its colours, so that a child
// tells every train apart by its outline as well as its paint; rarity-3 trains carry gold
// trim and a star.
//
//   TrainLivery l = trainLivery(TrainDefine::Instance().trainParams[i], i);
//   if (l.shape.roof == RoofShape::DOUBLE_DECK) ...
#pragma once
#include <glm/glm.hpp>

#include "play/catalogue/train_param.h"

namespace Velorin::Kivuto {

enum class TrainStyle { BULLET, COMMUTER, EXPRESS, STEAM, DIESEL, TRAM };

// The driver's end of the lead car (the rear car has the same, turned round).
enum class CabShape { FLAT, SLOPED, ROUNDED, WEDGE, BULLET, BOILER, HOOD };
enum class RoofShape { FLAT, ARCHED, CLERESTORY, DOUBLE_DECK };
enum class WindowShape { BAND, SQUARE, ROUND };
// What stands on the roof.
enum class TopGear { NONE, DIAMOND_PANTOGRAPH, ARM_PANTOGRAPH, EXHAUST, TROLLEY_POLE, TALL_CHIMNEY, FLARED_CHIMNEY };

struct TrainShape {
    CabShape cab = CabShape::FLAT;
    RoofShape roof = RoofShape::FLAT;
    WindowShape windows = WindowShape::SQUARE;
    TopGear top = TopGear::ARM_PANTOGRAPH;
    int doors = 2;        // a side, on each car
    bool skirt = false;   // a cover over the bogies' sides
    float noseLength = 1.05f;  // bullet noses, world units
    int canopy = 0;       // a bullet nose's cockpit: 0 bubble, 1 long, 2 wrap-round
};

struct TrainLivery {
    TrainStyle style = TrainStyle::COMMUTER;
    glm::vec4 body{1.0f};
    glm::vec4 stripe{1.0f};
    glm::vec4 roof{1.0f};
    glm::vec4 window{0.2f, 0.3f, 0.5f, 1.0f};
    bool special = false;  // gold trim
    TrainShape shape;
};

// catalogueIndex is the row's position in the catalogue (it spreads styles, shapes and colours).
TrainLivery trainLivery(const TrainParam& param, int catalogueIndex);
// 0 for Type201 ... 9 for Type210; -1 for trains without an opening nose.
int noseType(const TrainParam& param);

}  // namespace Velorin::Kivuto
