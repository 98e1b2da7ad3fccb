/*
 * Registers bare node trees under the template names the play scene uses. Every name goes through
 * addIfMissing(), so whatever was registered earlier wins and the order of registration decides
 * which version is built. The builders run later, when a template is built, and so carry their own
 * copies of the values they need.
 */
#include "play/play_placeholder_templates.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "play/crossing.h"
#include "play/crossing_sound.h"
#include "play/shinkansen.h"
#include "play/train.h"
#include "play/catalogue/train_define.h"
#include "play/wagon_and_connecter.h"

namespace Velorin::Kivuto {

namespace {

void addIfMissing(engine::TemplateRegistry& reg, const std::string& name, engine::TemplateRegistry::Builder b) {
    if (!reg.has(name)) reg.add(name, std::move(b));
}

void buildCrossing(engine::Node& root) {
    auto* sound = root.addComponent<CrossingSound>();
    auto* bell = root.addComponent<engine::AudioSource>();
    bell->setLoop(true);
    sound->as_Open = bell;
    auto* c = root.addComponent<Crossing>();
    c->CrossingSe = sound;
    // Side 0 is left and side 1 right; each gets one bar and one light, put in the matching array.
    for (int side = 0; side < 2; ++side) {
        const char* s = side == 0 ? "L" : "R";
        engine::Node* bar = root.addChild(std::string("Bar") + s);
        bar->setLocalEulerAngles({0.0f, 0.0f, -90.0f});  // raised
        engine::Node* light = root.addChild(std::string("Light") + s);
        // Lights are switched as whole nodes, so an inactive one is a dark one.
        light->setActive(false);
        (side == 0 ? c->BarArrL : c->BarArrR).emplace_back(bar);
        (side == 0 ? c->LightArrL : c->LightArrR).emplace_back(light);
    }
}

}  // namespace

void registerPlayPlaceholderTemplates(engine::TemplateRegistry& reg) {
    addIfMissing(reg, "Train", [](engine::Node& root) { root.addComponent<Train>(); });
    addIfMissing(reg, "Wagon", [](engine::Node& root) {
        root.addChild("AxisOfRotation")->addChild("Body2");
        root.addComponent<WagonAndConnecter>();
    });
    for (const char* c : {"Coupler_01", "Coupler_02L", "Coupler_02R"})
        addIfMissing(reg, c, [](engine::Node&) {});
    int opening = 0;
    for (const TrainParam& row : TrainDefine::Instance().trainParams) {
        const bool canOpen = row.canOpen;
        // Opening rows are numbered in catalogue order, counted even when their names are already
        // registered, so a row's nose type does not depend on which models exist.
        const int type = canOpen ? opening++ : 0;
        for (int k = 0; k < 3; ++k) {
            addIfMissing(reg, row.id + WagonAndConnecter::modelSuffix(k), [canOpen, type, k](engine::Node& root) {
                // Only the ends of an opening train have a nose.
                if (!canOpen || k == 1) return;
                auto* nose = root.addComponent<Shinkansen>();
                // The ten nose types are reused in turn: the opening row numbered 12 gets 12 % 10
                // = 2, which is T203.
                nose->type = static_cast<Shinkansen::Type>(type % 10);
                nose->t_left = root.addChild("NoseLeft");
                nose->t_right = root.addChild("NoseRight");
                nose->withConnectionBody = root.addChild("WithConnection");
                nose->noConnectionBody = root.addChild("NoConnection");
            });
        }
    }
    addIfMissing(reg, "Crossing1", buildCrossing);
    addIfMissing(reg, "Crossing2", buildCrossing);
}

}  // namespace Velorin::Kivuto
