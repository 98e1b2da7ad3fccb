/*
 * Rings a single looping source, stopping it before each start so the bell begins afresh. The
 * sound manager is asked for a clip only while the source has none.
 */
#include "play/crossing_sound.h"

#include "shell/define.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {

void CrossingSound::closeSoundStart() {
    soundStop();
    if (!Define::isSEOn()) return;
    engine::AudioSource* s = as_Open.get();
    if (!s) return;
    if (!s->clip())
        if (SoundManager* sm = SoundManager::Instance()) s->setClip(sm->namedClip(kBellClip));
    s->setLoop(true);
    s->play();
}

void CrossingSound::soundStop() {
    if (auto* s = as_Open.get()) s->stop();
}

}  // namespace Velorin::Kivuto
