#include "track/pin_builder.h"

#include <cmath>

#include "engine/core/log.h"
#include "track/pin.h"
#include "track/rail.h"
#include "track/rail_helper.h"

namespace Velorin::Kivuto {
namespace {
engine::Ref<PinBuilder> g_instance;  // the scene's registered builder
}

PinBuilder* PinBuilder::Instance() { return g_instance.get(); }

void PinBuilder::awake() {
    if (PinBuilder* other = g_instance.get(); other && other != this) {
        destroy();
        return;
    }
    g_instance = this;
}

engine::Node* PinBuilder::InstantiatePinObject(const glm::vec3& _pos, int level, Rail*) {
    engine::Node* parent = templates.nodeParent.get();
    const engine::TemplateRegistry* reg = templates.registryFor(parent);
    if (!parent || !reg) {
        engine::Log::error("PinBuilder: no parent node for pins");
        return nullptr;
    }
    engine::Node* root = reg->instantiate(templates.pinTemplate, parent);
    if (!root) {
        engine::Log::error("PinBuilder: no pin template \"", templates.pinTemplate, "\"");
        return nullptr;
    }
    Pin* pin = root->getComponent<Pin>();
    if (!pin) pin = root->addComponent<Pin>();
    pin->level = level;
    pin->builder = this;
    root->setLocalPosition(_pos);
    root->setLocalRotation(glm::quat(1, 0, 0, 0));
    root->setLocalScale(glm::vec3(1.0f));
    return root;
}

void PinBuilder::placeLever(const Pin& pin, engine::Node& point) {
    const Tip* master = pin.pointTipMaster.get();
    if (!master) return;
    // The master tip looks from the trunk into the point; the lever's x follows it.
    const float degree = RailHelper::getDegree(master->getWorldDirection());
    const float a = glm::radians(degree);
    const glm::vec3 ahead(std::cos(a), 0.0f, std::sin(a)), left(-std::sin(a), 0.0f, std::cos(a));
    // Beside the trunk, opposite the branch that curves away (right of it when both curve).
    const Tip* r = pin.pointTipBranchR.get();
    const Tip* l = pin.pointTipBranchL.get();
    const bool rightCurves = r && r->getRail() && r->getRail()->getDestinationFromTip(r) == DESTINATION::TURNRIGHT;
    const bool leftStraight = l && l->getRail() && l->getRail()->getDestinationFromTip(l) == DESTINATION::STRAIGHT;
    const float side = rightCurves && leftStraight ? 1.0f : -1.0f;
    point.setLocalPosition(-ahead * kLeverBack + left * (side * kLeverAside));
    point.setLocalRotation(engine::eulerToQuat({0.0f, -degree, 0.0f}));
}

void PinBuilder::showTrainModePoints() const {
    const engine::Node* parent = templates.nodeParent.get();
    if (!parent) return;
    for (const auto& child : parent->children()) {
        const Pin* pin = child->getComponent<Pin>();
        if (!pin) continue;
        if (engine::Node* point = child->find("Point")) {
            point->setActive(pin->tips.size() > 2);
            if (pin->tips.size() > 2) placeLever(*pin, *point);
        }
        if (engine::Node* stop = child->find("BufferStop")) {
            const Tip* end = pin->tips.size() == 1 ? pin->tips.front().get() : nullptr;
            stop->setActive(end != nullptr);
            // The stop's +x points out of the track, the way the end tip looks; headings turn
            // east towards north, the engine's yaw north towards east.
            if (end) stop->setLocalRotation(engine::eulerToQuat({0.0f, -RailHelper::getDegree(end->getWorldDirection()), 0.0f}));
        }
    }
}

}  // namespace Velorin::Kivuto
