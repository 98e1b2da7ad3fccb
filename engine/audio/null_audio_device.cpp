/*
 * Simulates voices in a fixed pool on a clock that moves only in update(). start() logs the
 * request, claims an inactive slot and returns an id made of slot and generation; the other calls
 * go through find(), so a stale id changes nothing and reads as silent. A voice frees its slot
 * when it is stopped or, if not looping, when its position reaches the clip's end.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(int maxVoices) : voices_(static_cast<std::size_t>(std::max(1, maxVoices))) {}

void NullAudioDevice::update(float realSeconds) {
    const double before = now_;
    // Negative steps count as zero, so the clock never runs backwards.
    now_ += std::max(0.0f, realSeconds);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        // Counts only the part of the step after the voice's start. From 1.00 to 1.05 with a start
        // at 1.01 and pitch 2, the position gains 0.04 * 2 = 0.08 seconds.
        const double from = std::max(before, v.startTime);
        if (now_ <= from) continue;  // still scheduled
        v.position += (now_ - from) * v.pitch;
        const double length = v.clip->length();
        if (v.loop) {
            // The remainder handles a step that spans several loops: position 5 in a 2-second clip
            // becomes 1.
            if (length > 0.0) v.position = std::fmod(v.position, length);
        } else if (v.position >= length) {
            v.active = false;
            v.clip.reset();
        }
    }
}

VoiceId NullAudioDevice::start(const VoiceDesc& desc) {
    // A long headless run must not grow without bound; tests look at recent requests.
    if (requests_.size() >= kMaxRequests) requests_.erase(requests_.begin(), requests_.begin() + kMaxRequests / 2);
    // Logged before the checks below, so refused requests appear too. A start time in the past is
    // recorded as now.
    requests_.push_back({std::string(desc.tag), desc.clip ? desc.clip->name() : std::string(), desc.loop, desc.gain,
                         desc.pitch, std::max(desc.startTime, now_), now_});
    if (!desc.clip || desc.clip->frameCount() == 0) return {};
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (it == voices_.end()) return {};
    Voice& v = *it;
    v.clip = desc.clip;
    // Invalidates ids from the slot's earlier use: the first voice in slot 0 is {1, 1}, the next
    // {1, 2}, and the old id no longer matches.
    v.generation++;
    v.active = true;
    v.loop = desc.loop;
    v.gain = desc.gain;
    v.pitch = desc.pitch;
    v.startTime = std::max(desc.startTime, now_);
    v.position = 0.0;
    return {static_cast<std::uint32_t>(it - voices_.begin()) + 1, v.generation};
}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId id) {
    if (id.index == 0 || id.index > voices_.size()) return nullptr;
    Voice& v = voices_[id.index - 1];
    return v.active && v.generation == id.generation ? &v : nullptr;
}
const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId id) const {
    // The cast is sound because the other overload changes nothing itself.
    return const_cast<NullAudioDevice*>(this)->find(id);
}

void NullAudioDevice::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->active = false;
        v->clip.reset();
    }
}
void NullAudioDevice::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) v->gain = gain;
}
void NullAudioDevice::setPitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = pitch;
}
void NullAudioDevice::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) v->loop = loop;
}
bool NullAudioDevice::isPlaying(VoiceId voice) const { return find(voice) != nullptr; }
double NullAudioDevice::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->position : 0.0;
}
float NullAudioDevice::gain(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->gain : 0.0f;
}
float NullAudioDevice::pitch(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->pitch : 0.0f;
}
int NullAudioDevice::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace engine
