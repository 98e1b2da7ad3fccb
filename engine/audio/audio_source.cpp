/*
 * Plays one main voice and a fixed set of one-shot voices on a device it holds only weakly.
 * Setters store their value first and then push it to the voices, so a setting made before there
 * is a device still applies at the next start. The play calls meet in startMain(), which replaces
 * the main voice, while playOneShot() picks a slot of its own.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

AudioSource::AudioSource(AudioSystem* system) : resolved_(system != nullptr) {
    if (system) device_ = system->deviceHandle();
}

std::shared_ptr<AudioDevice> AudioSource::device() const {
    // Looked up once: a device that has gone since stays gone (its system may be too).
    if (resolved_) return device_.lock();
    // Failing here leaves resolved_ false, so a later call tries again once the node is in a
    // world.
    if (!node() || !node()->world()) return nullptr;
    auto* system = node()->world()->service<AudioSystem>();
    if (!system) return nullptr;
    resolved_ = true;
    device_ = system->deviceHandle();
    return device_.lock();
}

AudioSource::~AudioSource() { stop(); }

// Only the main voice stops, and the new clip does not start by itself; one-shots play on.
void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // A new clip replaces the playing one, as a player holds a single clip.
    if (clip != clip_ && main_)
        if (auto d = device()) d->stop(main_);
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (auto d = device()) d->setLoop(main_, loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.05f, 8.0f);
    auto d = device();
    if (!d) return;
    d->setPitch(main_, pitch_);
    for (auto& s : oneShots_) d->setPitch(s.voice, pitch_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyGain();
}

void AudioSource::applyGain() {
    auto d = device();
    if (!d) return;
    d->setGain(main_, effectiveGain(1.0f));
    // Each slot keeps its own scale so that its gain can be worked out again: volume 0.5 with
    // scale 0.8 gives 0.4.
    for (auto& s : oneShots_) d->setGain(s.voice, effectiveGain(s.scale));
}

void AudioSource::startMain(double audioTime) {
    auto d = device();
    if (!d) return;
    // The old voice goes first, which makes a second play() a restart, and main_ is cleared so
    // that having no clip leaves the source silent.
    d->stop(main_);
    main_ = {};
    if (!clip_) return;
    main_ = d->start({.clip = clip_,
                      .loop = loop_,
                      .gain = effectiveGain(1.0f),
                      .pitch = pitch_,
                      .startTime = audioTime,
                      .tag = node() ? std::string_view(node()->name()) : std::string_view()});
}

void AudioSource::play() {
    auto d = device();
    // The 0.0 is never used to start anything, as startMain() also returns when there is no
    // device.
    startMain(d ? d->time() : 0.0);
}

void AudioSource::playScheduled(double audioTime) { startMain(audioTime); }

void AudioSource::playDelayed(double seconds) {
    auto d = device();
    startMain((d ? d->time() : 0.0) + std::max(0.0, seconds));
}

void AudioSource::stop() {
    // Also keeps the destructor from looking up a world service for a source that never needed
    // one.
    if (!resolved_) return;  // nothing ever played
    auto d = device();
    if (!d) return;
    d->stop(main_);
    main_ = {};
    for (auto& s : oneShots_) {
        d->stop(s.voice);
        s.voice = {};
    }
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    auto d = device();
    if (!d || !clip) return;
    // A finished slot first, else the oldest.
    OneShot* slot = &oneShots_[0];
    // The first slot that is not playing ends the search; otherwise the lowest order wins. With
    // orders 1 to 8 all busy, a ninth sound replaces order 1 and takes order 9.
    for (auto& s : oneShots_) {
        if (!d->isPlaying(s.voice)) {
            slot = &s;
            break;
        }
        if (s.order < slot->order) slot = &s;
    }
    // Stopped before the new start, so a busy slot's voice is given up before another is asked
    // for.
    d->stop(slot->voice);
    // Negative scales become 0, but there is no upper limit, so a scale above 1 can exceed the
    // source's volume.
    slot->scale = std::max(0.0f, volumeScale);
    slot->order = ++oneShotCounter_;
    slot->voice = d->start({.clip = std::move(clip),
                            .loop = false,
                            .gain = effectiveGain(slot->scale),
                            .pitch = pitch_,
                            .startTime = d->time(),
                            .tag = node() ? std::string_view(node()->name()) : std::string_view()});
}

bool AudioSource::isPlaying() const {
    auto d = device();
    return d && d->isPlaying(main_);
}

float AudioSource::time() const {
    auto d = device();
    return d ? static_cast<float>(d->position(main_)) : 0.0f;
}

int AudioSource::oneShotsPlaying() const {
    auto d = device();
    if (!d) return 0;
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return d->isPlaying(s.voice); }));
}

}  // namespace engine
