// The GET! lettering: its child letters "G", "E", "T" and "!" each hop once per 2.25 s
// cycle, one after another, squashing before the jump and on landing; 50 cycles. Times are
// in 24ths of a second. Deactivating the object stops the lettering for good.
//
//   get->Animate();   // the miles screen, once the result is shown
#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace Velorin::Kivuto {

class DoAnimationGet : public engine::Component {
public:
    static constexpr float kFrame = 1.0f / 24.0f;
    static constexpr int kCycleFrames = 54;
    static constexpr int kCycles = 50;
    static constexpr float kHop = 20.0f;
    struct Letter {
        const char* name;
        int waitFrames, pauseFrames;
    };
    static constexpr std::array<Letter, 4> kLetters{{{"G", 16, 24}, {"E", 19, 21}, {"T", 22, 18}, {"!", 25, 15}}};

    engine::Sequence seq;

    void Animate();
    void onDisable() override;
};

}  // namespace Velorin::Kivuto
