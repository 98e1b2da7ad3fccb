/*
 * Hands the model builders a set of functions that put the play behaviours on moving parts. Each
 * function gets a node and a record of its parts, adds the component and passes it the parts it
 * will work with. None captures anything, so one set serves any number of models.
 */
#include "play/play_model_hooks.h"

#include "engine/audio/audio_source.h"
#include "play/crossing.h"
#include "play/crossing_sound.h"
#include "play/ferriswheel1.h"
#include "play/point_switch.h"
#include "play/shinkansen.h"
#include "play/windmill1.h"

namespace Velorin::Kivuto {

ModelHooks playModelHooks() {
    ModelHooks h;
    h.point = [](engine::Node& collider, const PointParts& p) {
        auto* lever = collider.addComponent<PointSwitch>();
        lever->Bar = p.bar;
        lever->PointTurnLeftCylinder = p.turnLeftMarker;
        lever->PointTurnRightCylinder = p.turnRightMarker;
    };
    h.crossing = [](engine::Node& root, const CrossingParts& p) {
        auto* sound = root.addComponent<CrossingSound>();
        auto* bell = root.addComponent<engine::AudioSource>();
        // The bell loops, so one start keeps it ringing until it is stopped.
        bell->setLoop(true);
        sound->as_Open = bell;
        auto* c = root.addComponent<Crossing>();
        c->CrossingSe = sound;
        // The crossing switches whole lights on and off: hand it each lamp's glowing part.
        for (engine::Node* l : p.lightsL) c->LightArrL.emplace_back(l->find("Lit"));
        for (engine::Node* r : p.lightsR) c->LightArrR.emplace_back(r->find("Lit"));
        for (engine::Node* b : p.barsL) c->BarArrL.emplace_back(b);
        for (engine::Node* b : p.barsR) c->BarArrR.emplace_back(b);
    };
    h.ferrisWheel = [](engine::Node& body, const WheelParts& p) {
        auto* w = body.addComponent<Ferriswheel1>();
        w->WheelPoint = p.wheel;
        for (engine::Node* c : p.chairs) w->ChairArr.emplace_back(c);
    };
    // A windmill gets the same parts record as the Ferris wheel but uses only the wheel; chairs
    // are ignored.
    h.windmill = [](engine::Node& body, const WheelParts& p) { body.addComponent<Windmill1>()->WheelPoint = p.wheel; };
    h.nose = [](engine::Node& car, const NoseParts& p) {
        auto* nose = car.addComponent<Shinkansen>();
        // The cast relies on the number following the order of the enum: 0 is T201 and 9 is T210.
        nose->type = static_cast<Shinkansen::Type>(p.type);
        nose->t_left = p.left;
        nose->t_right = p.right;
        nose->withConnectionBody = p.withConnectionBody;
        nose->noConnectionBody = p.noConnectionBody;
    };
    return h;
}

ModelStats registerPlayModelTemplates(engine::TemplateRegistry& registry) {
    return registerModelTemplates(registry, playModelHooks());
}

}  // namespace Velorin::Kivuto
