// Scales an element uniformly on screens longer than 16:9, once, when it starts; a scale
// of 0 means none.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class UiRectScaler : public engine::Component {
public:
    float iPhoneXScale = 0.0f;

    void start() override;
};

}  // namespace Velorin::Kivuto
