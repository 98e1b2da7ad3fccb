// Music, effects, voice and the train-run loop. Made once at start-up from the template
// "SoundManager" and kept for the whole run; a second copy removes itself.
#pragma once
#include "shell/singleton_component.h"

namespace Velorin::Kivuto {

class SoundManager : public SingletonComponent<SoundManager> {
public:
    SoundManager() { dontDestroyOnLoad = true; }
};

}  // namespace Velorin::Kivuto
