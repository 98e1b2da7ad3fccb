// A developer aid that lines up the car models of every catalogue train.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class Adjust : public engine::Component {
public:
    engine::Ref<engine::Node> trains;
    engine::Ref<engine::Node> trains2;
    glm::vec3 offset{0.0f};

    void update() override;
    void ShowTrains();
};

}  // namespace Velorin::Kivuto
