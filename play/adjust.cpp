/*
 * Lays out three models for each catalogue row in one long line and, each frame, shifts whichever
 * of the two train nodes are set by the offset. The models become children of trains, or of this
 * node when trains is unset.
 */
#include "play/adjust.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "play/catalogue/train_define.h"
#include "play/wagon_and_connecter.h"

namespace Velorin::Kivuto {

void Adjust::update() {
    for (auto* r : {&trains, &trains2})
        if (auto* n = r->get()) n->setLocalPosition(n->localPosition() + offset);
}

void Adjust::ShowTrains() {
    engine::Node* parent = trains ? trains.get() : node();
    if (!parent || !parent->world()) return;
    float s = 0.0f;
    for (const TrainParam& row : TrainDefine::Instance().trainParams) {
        for (int k = 0; k < 3; ++k) {
            const std::string name = row.id + WagonAndConnecter::modelSuffix(k);
            engine::Log::info(name);
            if (engine::Node* m = parent->world()->templates().instantiate(name, parent)) {
                // Cars stand 3 units apart and trains 9, so the second row's land at -9, -12 and
                // -15.
                m->setLocalPosition({s - 3.0f * static_cast<float>(k), 0.0f, 0.0f});
                m->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
            }
        }
        s -= 9.0f;
    }
}

}  // namespace Velorin::Kivuto
