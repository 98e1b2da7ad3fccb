// One body of a train (a car or a coupler) on the body template's "AxisOfRotation/Body2".
//
//   auto* w = bodyNode->addComponent<WagonAndConnecter>();
//   w->setup(path, 5.0f, userConnecter);            // places it and hangs the coupler model
//   glm::vec3 p = w->setPosAndRot(path, 5.4f);       // each frame
#pragma once
#include <glm/glm.hpp>

#include "composition/user_connecter.h"
#include "composition/user_wagon.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class RailPath;
class TemplateHolder;

class WagonAndConnecter : public engine::Component {
public:
    enum class MODE { WAGON = 0, CONNECTER = 1 };

    MODE mode = MODE::CONNECTER;
    engine::Ref<engine::Node> body;  // the model shown (none for a coupler of type NONE)

    void setup(const RailPath* _path, float railPathPosition, const UserWagon& userWagon,
               const TemplateHolder* holder);
    void setup(const RailPath* _path, float railPathPosition, const UserConnecter& userConnecter,
               const TemplateHolder* holder);
    // Puts the body at the path lookup, facing along the path; returns the world position.
    glm::vec3 setPosAndRot(const RailPath* targetPath, float targetRailPathPosition);

    static const char* modelSuffix(int wagonType);

private:
    engine::Node* makeModel(const char* name, const TemplateHolder* holder);
};

}  // namespace Velorin::Kivuto
