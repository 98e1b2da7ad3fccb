#include "play/crossing_sound.h"

#include "shell/define.h"

namespace Velorin::Kivuto {

void CrossingSound::closeSoundStart() {
    soundStop();
    if (!Define::isSEOn()) return;
    if (auto* s = as_Open.get()) s->play();
}

void CrossingSound::soundStop() {
    if (auto* s = as_Open.get()) s->stop();
}

}  // namespace Velorin::Kivuto
