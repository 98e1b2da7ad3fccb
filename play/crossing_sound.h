// The level crossing's bell: one looping source on the crossing's object. The models leave
// the source without a clip; the bell's clip ("CrossingBell") comes from the sound manager
// the first time the bell rings.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class CrossingSound : public engine::Component {
public:
    static constexpr const char* kBellClip = "CrossingBell";

    engine::Ref<engine::AudioSource> as_Open;

    // Restarts the bell, silently when sound effects are off.
    void closeSoundStart();
    void soundStop();
};

}  // namespace Velorin::Kivuto
