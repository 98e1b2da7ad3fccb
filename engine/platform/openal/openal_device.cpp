/*
 * Plays clips through OpenAL, either to the system's output or into memory. start() claims a free
 * slot, shares one AL buffer per clip id, and plays at once or leaves the voice pending until
 * startDue(), which update() and the loopback's render() call. The clock is wall time on an output
 * device and rendered frames on a loopback. Callers hold ids that find() checks against the slot's
 * generation. Public calls make this device's context current before touching AL; the private
 * helpers rely on that.
 */
#include "engine/platform/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define KIVUTO_AL_LOOPBACK 1
#else
// The browser's OpenAL plays to the speakers only: no loopback rendering there.
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"

namespace engine {

struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Stays null on an output device, where render() returns before reaching it.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

namespace {
constexpr ALCint kNoAttributes[] = {0};

// Leaves the new context current, since alDistanceModel acts on the current one. On null the
// device is still open and the caller must close it.
ALCcontext* makeContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* ctx = alcCreateContext(device, attributes);
    if (!ctx) return nullptr;
    alcMakeContextCurrent(ctx);
    alDistanceModel(AL_NONE);  // every voice is plain stereo, never attenuated
    return ctx;
}
}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::openDefault(int maxVoices) {
    auto h = std::make_unique<Handles>();
    h->device = alcOpenDevice(nullptr);
    if (!h->device) return nullptr;
    h->context = makeContext(h->device, kNoAttributes);
    if (!h->context) {
        alcCloseDevice(h->device);
        return nullptr;
    }
    ALCint rate = 48000;
    alcGetIntegerv(h->device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(h), false, rate, maxVoices));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate, int maxVoices) {
#ifndef KIVUTO_AL_LOOPBACK
    return nullptr;
#else
    // These are extension functions, so they are looked up at run time, with a null device because
    // none is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto h = std::make_unique<Handles>();
    h->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !supported || !h->renderSamples) return nullptr;
    h->device = openLoop(nullptr);
    if (!h->device) return nullptr;
    // render() hands over a buffer of two floats per frame, so a device that cannot mix that
    // format is given up here.
    if (!supported(h->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(h->device);
        return nullptr;
    }
    // Pairs of key and value, ended by a zero. HRTF is off so the stereo is not filtered for
    // headphones.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    h->context = makeContext(h->device, attributes);
    if (!h->context) {
        alcCloseDevice(h->device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(h), true, sampleRate, maxVoices));
#endif
}

// There is at least one slot, even for a maxVoices of 0 or less. The vector keeps its size
// afterwards, so slot indexes and pointers from find() stay valid.
OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles, bool loopback, int sampleRate, int maxVoices)
    : handles_(std::move(handles)), loopback_(loopback), sampleRate_(sampleRate),
      voices_(static_cast<std::size_t>(std::max(1, maxVoices))), opened_(std::chrono::steady_clock::now()) {}

// The order matters: AL refuses to delete a buffer still attached to a source, so sources go
// first, then buffers, then the context, then its device.
OpenAlDevice::~OpenAlDevice() {
    makeCurrent();
    for (Voice& v : voices_)
        if (v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    alcCloseDevice(handles_->device);
}

void OpenAlDevice::makeCurrent() const {
    // Two devices may live at once (a test's loopback beside the game's); AL state is per context.
    if (alcGetCurrentContext() != handles_->context) alcMakeContextCurrent(handles_->context);
}

// A loopback's clock moves only with rendering: 24000 frames at 48 kHz read as 0.5 s, however long
// the mixing took.
double OpenAlDevice::time() const {
    if (loopback_) return static_cast<double>(renderedFrames_) / sampleRate_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
}

// Ids count slots from 1, so index 0 finds nothing. A released or reused slot makes old ids stale:
// an id of generation 3 finds nothing once the slot is at 4, and calls such as stop() or setGain()
// then do nothing.
OpenAlDevice::Voice* OpenAlDevice::find(VoiceId id) {
    if (id.index == 0 || id.index > voices_.size()) return nullptr;
    Voice& v = voices_[id.index - 1];
    return v.active && v.generation == id.generation ? &v : nullptr;
}
const OpenAlDevice::Voice* OpenAlDevice::find(VoiceId id) const {
    return const_cast<OpenAlDevice*>(this)->find(id);
}

// Uploads a clip on its first use and returns the cached buffer afterwards. A failed upload
// returns 0 and is not cached, so the next start tries again.
unsigned OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.id;
    const auto pcm = clip->pcm();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size_bytes()), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::error("OpenAL: cannot upload clip ", clip->name());
        return 0;
    }
    // The cache's clip pointer is weak, so it does not keep the clip alive; update() deletes the
    // buffer once the last owner lets go.
    buffers_.emplace(clip->id(), Buffer{id, clip});
    return id;
}

VoiceId OpenAlDevice::start(const VoiceDesc& desc) {
    if (!desc.clip || desc.clip->frameCount() == 0) return {};
    makeCurrent();
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (it == voices_.end()) {
        // Finished voices are normally released by update(); a caller that never updates
        // (a render tool, a test) must not run out.
        releaseFinished();
        it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
        if (it == voices_.end()) return {};
    }
    Voice& v = *it;
    if (!v.source) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            // Zero marks the slot as having no source, so a later start tries to make one again.
            v.source = 0;
            return {};
        }
        // Pinned to the listener, so a voice does not depend on where the listener is.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    const unsigned buffer = bufferFor(desc.clip);
    // The slot is not active yet, so it stays free and keeps its source for the next start.
    if (!buffer) return {};
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.source, AL_LOOPING, desc.loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.source, AL_GAIN, desc.gain);
    alSourcef(v.source, AL_PITCH, desc.pitch);
    v.clip = desc.clip;
    // Outdates every id handed out for the slot's earlier voices.
    v.generation++;
    v.active = true;
    v.startTime = desc.startTime;
    // A start time at or before now plays immediately; a later one waits for startDue().
    v.pending = desc.startTime > time();
    if (!v.pending) alSourcePlay(v.source);
    return {static_cast<std::uint32_t>(it - voices_.begin()) + 1, v.generation};
}

// Frees the slot but keeps its source for reuse. The stop comes first because AL rejects a buffer
// change on a playing source; detaching then lets update() delete the buffer. Needs the context
// current.
void OpenAlDevice::release(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.active = false;
    v.pending = false;
    v.clip.reset();
}

void OpenAlDevice::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        makeCurrent();
        release(*v);
    }
}

void OpenAlDevice::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) {
        makeCurrent();
        alSourcef(v->source, AL_GAIN, gain);
    }
}

void OpenAlDevice::setPitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) {
        makeCurrent();
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

void OpenAlDevice::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) {
        makeCurrent();
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

bool OpenAlDevice::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v) return false;
    // A scheduled voice counts as playing before its source has started.
    if (v->pending) return true;
    makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

double OpenAlDevice::position(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v || v->pending) return 0.0;
    makeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlDevice::startDue() {
    const double now = time();
    for (Voice& v : voices_)
        if (v.active && v.pending && v.startTime <= now) {
            v.pending = false;
            alSourcePlay(v.source);
        }
}

// Infinity means nothing is scheduled; render() tests for it with isfinite.
double OpenAlDevice::nextPendingTime() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Voice& v : voices_)
        if (v.active && v.pending) next = std::min(next, v.startTime);
    return next;
}

void OpenAlDevice::releaseFinished() {
    for (Voice& v : voices_) {
        // A pending voice in a reused slot has a source that already reads as stopped, so without
        // this check it would be released before it ever played.
        if (!v.active || v.pending) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) release(v);
    }
}

void OpenAlDevice::update(float) {
    makeCurrent();
    startDue();
    // Runs before the buffer sweep: a finished voice still owns its clip and has the buffer
    // attached, so releasing it first lets the same update delete the buffer.
    releaseFinished();
    // Buffers of clips nobody holds any more.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Mixes in chunks that end where the next pending voice is due, so startDue() at the top of the
// loop starts it on that frame. A frame is two floats; an odd last float is left unwritten.
void OpenAlDevice::render(std::span<float> interleavedStereo) {
    if (!loopback_) return;
    makeCurrent();
    std::size_t remaining = interleavedStereo.size() / 2;
    float* out = interleavedStereo.data();
    while (remaining > 0) {
        startDue();
        std::size_t chunk = remaining;
        const double next = nextPendingTime();
        if (std::isfinite(next)) {
            // At time 0, a voice due at 0.01 s gives 480 frames at 48 kHz; with 1000 remaining,
            // the chunks are 480 and 520. The small subtraction keeps a rounding error just above
            // 480 from becoming 481, and the minimum of 1 keeps the loop advancing.
            const double until = std::ceil((next - time()) * sampleRate_ - 1e-9);
            chunk = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1.0, until)), 1, remaining);
        }
        handles_->renderSamples(handles_->device, out, static_cast<ALCsizei>(chunk));
        renderedFrames_ += static_cast<std::int64_t>(chunk);
        out += chunk * 2;
        remaining -= chunk;
    }
}

// Half a second at 48 kHz gives 24000 frames, so 48000 floats; a negative length gives an empty
// vector.
std::vector<float> OpenAlDevice::render(double seconds) {
    std::vector<float> out(static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate_))) * 2);
    render(out);
    return out;
}

std::unique_ptr<AudioDevice> openDesktopAudioDevice() {
    if (auto device = OpenAlDevice::openDefault()) return device;
    Log::warning("Audio: no output device opened; running silent");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
