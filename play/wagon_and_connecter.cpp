/*
 * Sets one body of a train on its rail path and hangs the matching car or coupler model beneath
 * it. Both setup overloads place the node first, then pick a template name and let makeModel build
 * it. From then on setPosAndRot alone moves the body, and the model follows as a descendant of the
 * node.
 */
#include "play/wagon_and_connecter.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/world.h"
#include "play/shinkansen.h"
#include "shell/template_holder.h"
#include "track/rail_path.h"

namespace Velorin::Kivuto {

// Every type other than 0 and 1 gets the third suffix, so type 1 of a train "X" asks for the
// template "X_02" and type 7 for "X_03".
const char* WagonAndConnecter::modelSuffix(int wagonType) {
    switch (wagonType) {
        case 0: return "_01";
        case 1: return "_02";
        default: return "_03";
    }
}

glm::vec3 WagonAndConnecter::setPosAndRot(const RailPath* targetPath, float targetRailPathPosition) {
    engine::Node* n = node();
    // Without a path the body stays where it is and its present position is returned.
    if (!targetPath || !n) return n ? n->position() : glm::vec3(0.0f);
    const PathPoint p = targetPath->getPoint(targetRailPathPosition);
    n->setPosition(p.position);
    const float len = glm::length(p.direction);
    // A zero or non-finite direction cannot be normalised; the body then moves but keeps its last
    // rotation.
    if (len > 1e-6f && std::isfinite(len)) {
        // The body faces along the path: local z forward, so slopes tilt it too.
        const glm::vec3 f = p.direction / len;
        // Within about 2.6 degrees of vertical, world up is nearly parallel to the heading and
        // fixes no roll, so z takes its place.
        const glm::vec3 up = std::fabs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        n->setRotation(glm::quatLookAtLH(f, up));
    }
    return p.position;
}

engine::Node* WagonAndConnecter::makeModel(const char* name, const TemplateHolder* holder) {
    engine::Node* n = node();
    engine::Node* parent = n ? n->find("AxisOfRotation/Body2") : nullptr;
    if (!parent) parent = n;
    if (!parent || !parent->world()) return nullptr;
    // The scene lists the car models it has; without a list any registered template will do.
    if (holder && !holder->wagonTypeTemplates.empty() && !holder->findWagonTypeTemplate(name)) return nullptr;
    engine::Node* model = parent->world()->templates().instantiate(name, parent);
    if (!model) return nullptr;
    model->setLocalPosition(glm::vec3(0.0f));
    model->setLocalRotation(glm::quat(1, 0, 0, 0));
    model->setActive(true);
    return model;
}

void WagonAndConnecter::setup(const RailPath* _path, float railPathPosition, const UserWagon& userWagon,
                              const TemplateHolder* holder) {
    mode = MODE::WAGON;
    setPosAndRot(_path, railPathPosition);
    const std::string name = userWagon.trainId + modelSuffix(userWagon.wagonType);
    engine::Node* model = makeModel(name.c_str(), holder);
    body = model;
    if (!model) return;
    Shinkansen::setUpOnTrack(*model, userWagon.isOpen);
}

void WagonAndConnecter::setup(const RailPath* _path, float railPathPosition, const UserConnecter& userConnecter,
                              const TemplateHolder* holder) {
    mode = MODE::CONNECTER;
    setPosAndRot(_path, railPathPosition);
    switch (userConnecter.connecterType) {
        case 1: body = makeModel("Coupler_01", holder); break;
        case 2: body = makeModel("Coupler_02L", holder); break;
        case 3: body = makeModel("Coupler_02R", holder); break;
        // Both halves are hung, but body refers to the right one only.
        case 4:
            makeModel("Coupler_02L", holder);
            body = makeModel("Coupler_02R", holder);
            break;
        default: break;
    }
}

}  // namespace Velorin::Kivuto
