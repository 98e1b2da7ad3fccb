// Music, effects, voice and the train-run loop. Made once at start-up from the template
// "SoundManager" and kept for the whole run; a second copy removes itself.
#pragma once
#include <string_view>

#include "shell/singleton_component.h"

namespace Velorin::Kivuto {

class SoundManager : public SingletonComponent<SoundManager> {
public:
    SoundManager() { dontDestroyOnLoad = true; }

    // Entry points the play scene calls, clips by slot name; the full manager fills them.
    void playBGM(std::string_view clip) {}
    void playSE(std::string_view clip) {}
    void playSETrain() {}
    void stopSETrain() {}
    void setTrainSpeed(float level) {}
    void stopBGM() {}
    void playSEBtnZoomIn() {}
    void playSEBtnZoomOut() {}
};

}  // namespace Velorin::Kivuto
