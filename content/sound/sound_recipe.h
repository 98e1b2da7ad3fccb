// How a clip of the sound bank is made, so that the bank can make it when it is needed
// rather than at start-up: a job that does its work in slices (a long tune note by note) or
// all at once, and hands over the clip when done.
//
//   SoundRecipe r = SoundRecipe::whole("SE901_common_btn_default", [] { return makePop(); });
//   auto job = r.start();
//   while (!job->step()) {}        // or a few steps a frame
//   auto clip = job->take();
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

class SoundJob {
public:
    virtual ~SoundJob() = default;
    // Does one slice of the work; true once the clip is complete.
    virtual bool step() = 0;
    // The finished clip (after step() said so); none when it could not be made.
    virtual std::shared_ptr<const engine::AudioClip> take() = 0;
};

struct SoundRecipe {
    std::string name;
    std::function<std::unique_ptr<SoundJob>()> start;
    bool loop = false;  // plays on and on once started (a bank makes these ahead of need)

    // A clip made in one step.
    static SoundRecipe whole(std::string name, std::function<std::shared_ptr<const engine::AudioClip>()> make);
};

}  // namespace Velorin::Kivuto
