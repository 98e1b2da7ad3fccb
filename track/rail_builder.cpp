/*
 * Assembles a rail as a node tree: the frame template, the model of its shape under the axis node,
 * a tip at each end and a path component. The heading and shape are worked out first, because the
 * shape picks the model, the end tip's direction and the path table. A failed step logs an error
 * and returns null, so callers must check the result.
 */
#include "track/rail_builder.h"

#include "engine/core/log.h"
#include "track/rail.h"
#include "track/rail_helper.h"

namespace Velorin::Kivuto {
namespace {
engine::Ref<RailBuilder> g_instance;  // the scene's registered builder

// The direction a tip points out of the rail, relative to the rail's heading.
DIRECTION endTipLocalDirection(RAIL_TYPE t) {
    // Curves leave 45 degrees to the left (NE) or right (SE) of the heading; straights and slopes
    // leave straight ahead.
    switch (t) {
        case RAIL_TYPE::C0_L:
        case RAIL_TYPE::C1_L: return DIRECTION::NE;
        case RAIL_TYPE::C0_R:
        case RAIL_TYPE::C1_R: return DIRECTION::SE;
        default: return DIRECTION::E;
    }
}

// A tip already on the model keeps its own direction, and local is then ignored.
Tip* ensureTip(engine::Node* n, DIRECTION local) {
    if (Tip* t = n->getComponent<Tip>()) return t;
    return n->addComponent<Tip>(local);
}
}  // namespace

RailBuilder* RailBuilder::Instance() { return g_instance.get(); }

void RailBuilder::awake() {
    // The check against this lets the registered builder pass here again without destroying
    // itself.
    if (RailBuilder* other = g_instance.get(); other && other != this) {
        destroy();
        return;
    }
    g_instance = this;
}

engine::Node* RailBuilder::InstantiateRestoreRailObject(const glm::vec3& _startPos, DIRECTION _from,
                                                        DESTINATION _dest, bool isShort) {
    engine::Node* parent = templates.nodeParent.get();
    const engine::TemplateRegistry* reg = templates.registryFor(parent);
    if (!parent || !reg) {
        engine::Log::error("RailBuilder: no parent node for rails");
        return nullptr;
    }
    engine::Node* root = reg->instantiate(templates.railTemplate, parent);
    if (!root) {
        engine::Log::error("RailBuilder: no rail template \"", templates.railTemplate, "\"");
        return nullptr;
    }
    Rail* rail = root->getComponent<Rail>();
    if (!rail) rail = root->addComponent<Rail>();
    rail->destination = _dest;
    rail->fromto = RailHelper::getFromTo(_from, _dest);
    // _from is the side the rail comes from, so the heading is its opposite: from W it heads E, at
    // 0 degrees.
    rail->direction = RailHelper::getInverseDirection(_from);
    // For turns the start position matters as well, since it decides between the C0 and C1 curves.
    rail->railType = RailHelper::getRailType(_from, _dest, _startPos, isShort);

    root->setLocalRotation(glm::quat(1, 0, 0, 0));
    root->setLocalScale(glm::vec3(1.0f));
    root->setPosition(_startPos);

    // Headings turn counter-clockwise seen from above; the engine's positive yaw is clockwise.
    const glm::quat heading = engine::eulerToQuat({0.0f, -RailHelper::getDegree(rail->direction), 0.0f});
    engine::Node* axis = root->find("AxisOfRotation");
    engine::Node* pathNode = root->find("AxisOfRotation/RailPath");
    const std::string& modelName = templates.railTemplates[toInt(rail->railType)];
    engine::Node* model = axis ? reg->instantiate(modelName, axis) : nullptr;
    engine::Node* startNode = model ? model->find("Tips/Start") : nullptr;
    engine::Node* endNode = model ? model->find("Tips/End") : nullptr;
    if (!axis || !pathNode || !startNode || !endNode) {
        engine::Log::error("RailBuilder: template \"", templates.railTemplate, "\" or model \"", modelName,
                           "\" lacks AxisOfRotation, AxisOfRotation/RailPath or Tips/Start and Tips/End");
        // Removes the half-built tree, including a model already hung on it, so no incomplete rail
        // stays under the track parent.
        root->destroy();
        return nullptr;
    }
    rail->axisOfRotation = axis;
    model->setLocalPosition(glm::vec3(0.0f));
    model->setLocalRotation(heading);
    model->setLocalScale(glm::vec3(1.0f));
    rail->railGO = model;
    Tip* start = ensureTip(startNode, DIRECTION::W);
    Tip* end = ensureTip(endNode, endTipLocalDirection(rail->railType));
    start->setRail(rail);
    end->setRail(rail);
    rail->startTip = start;
    rail->endTip = end;

    pathNode->setLocalPosition(glm::vec3(0.0f));
    // fromto.from is _from unchanged, so this is the same yaw as the model's, and the path runs
    // along the rails.
    pathNode->setLocalRotation(engine::eulerToQuat(
        {0.0f, -RailHelper::getDegree(RailHelper::getInverseDirection(rail->fromto.from)), 0.0f}));
    RailPath* path = pathNode->getComponent<RailPath>();
    if (!path) path = pathNode->addComponent<RailPath>();
    path->railType = rail->railType;
    // Looks up the tree for the Rail, so it must come after the Rail was added to the root.
    path->cacheReferences();
    rail->railPath = path;
    rail->railPathGO = pathNode;
    return root;
}

}  // namespace Velorin::Kivuto
