/*
 * Holds recipes and finished clips by name and moves each entry from recipe to job to clip. Both
 * get() and work() go through advance(), so a clip begun in slices is carried on, not restarted,
 * when someone asks for it at once. nextToMake() decides what work() takes up.
 */
#include "content/sound/sound_bank.h"

#include <algorithm>
#include <chrono>

#include "content/sound/effect_sounds.h"
#include "content/sound/embedded_voices.h"
#include "content/sound/music_loops.h"
#include "content/sound/railway_sounds.h"
#include "content/sound/touch_sounds.h"
#include "content/sound/voice_lines.h"

namespace Velorin::Kivuto {

std::unique_ptr<SoundBank> SoundBank::build() {
    auto bank = std::make_unique<SoundBank>();
    // The loops are made ahead: the train's starts with the first run. An effect is made
    // when it first sounds (a millisecond or a few): made ahead, all of them would stay in
    // memory though a scene plays a handful.
    for (auto& r : effectSounds()) bank->add(std::move(r), When::Wanted);
    for (auto& r : touchSounds()) bank->add(std::move(r), When::Wanted);
    for (auto& r : railwaySounds()) {
        // Read before the next line moves the recipe away.
        const When when = r.loop ? When::Idle : When::Wanted;
        bank->add(std::move(r), when);
    }
    for (auto& r : musicLoops()) bank->add(std::move(r), When::Wanted);
    for (auto& r : voiceLines(embeddedVoices())) bank->add(std::move(r), When::Wanted);
    bank->voiceLines_ = true;
    return bank;
}

void SoundBank::add(Clip clip) {
    if (!clip) return;
    Entry& e = clips_[clip->name()];
    // A name added again starts afresh: the old clip, recipe and half-done job are dropped.
    e = Entry{};
    e.clip = std::move(clip);
    e.made = true;
}

void SoundBank::add(SoundRecipe recipe, When when) {
    if (recipe.name.empty() || !recipe.start) return;
    Entry& e = clips_[recipe.name];
    e = Entry{};
    e.recipe = std::move(recipe);
    e.when = when;
}

// An entry counts as made even when its recipe gives no job or no clip, so a failure is not
// retried and get() returns null for it.
bool SoundBank::advance(Entry& e) {
    if (e.made) return true;
    if (!e.job) e.job = e.recipe.start();
    if (e.job && !e.job->step()) return false;
    if (e.job) e.clip = e.job->take();
    e.job.reset();
    e.made = true;
    return true;
}

SoundBank::Clip SoundBank::get(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    // Blocks until the clip is complete, however many slices are left.
    while (!advance(it->second)) {
    }
    return it->second.clip;
}

bool SoundBank::ready(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.made;
}

void SoundBank::want(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end() || it->second.made) return;
    // The latest wish goes to the front, and a repeated name moves there instead of being listed
    // twice: after want("A") and want("B"), B is made first.
    std::erase(wanted_, name);
    wanted_.insert(wanted_.begin(), std::string(name));
}

// The front name stays listed until its clip is made, so successive slices go to the same job.
// Names that get() has made meanwhile, or that the bank lacks, are dropped here.
SoundBank::Entry* SoundBank::nextToMake() {
    while (!wanted_.empty()) {
        auto it = clips_.find(wanted_.front());
        if (it != clips_.end() && !it->second.made) return &it->second;
        wanted_.erase(wanted_.begin());
    }
    for (auto& [name, e] : clips_)
        if (!e.made && e.when == When::Idle) return &e;
    return nullptr;
}

bool SoundBank::work(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Entry* e = nextToMake()) {
        advance(*e);
        // The clock is read after a slice, so a long slice can overrun the budget.
        if (Clock::now() >= until) return nextToMake() != nullptr;
    }
    return false;
}

bool SoundBank::spokenVoice() const { return voiceLines_ && allVoiceLinesRecorded(embeddedVoices()); }

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : clips_) out.push_back(name);
    return out;
}

}  // namespace Velorin::Kivuto
