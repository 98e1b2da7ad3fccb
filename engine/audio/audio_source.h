// A sound player: one set clip (play, stop, loop, scheduled start) plus any number of
// overlapping one-shots. Volume, pitch and mute apply to everything it plays; mute keeps
// playing silently. A component, but usable as a plain object too.
//
//   auto* music = node->addComponent<engine::AudioSource>();   // the world's AudioSystem
//   music->setClip(bank.get("BGM_game_loop"));
//   music->setLoop(true);
//   music->playScheduled(audio.time() + 0.5);
//   fx->playOneShot(bank.get("SE901_common_btn_default"));
#pragma once
#include <array>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    // Without a system the source plays on its world's audio service, looked up when it
    // first sounds (a source built in a template has no world yet).
    explicit AudioSource(AudioSystem* system = nullptr);
    ~AudioSource() override;

    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setVolume(float volume);  // clamped to [0, 1]
    float volume() const { return volume_; }
    void setPitch(float pitch);  // clamped to [0.05, 8]
    float pitch() const { return pitch_; }
    void setMute(bool mute);
    bool mute() const { return mute_; }

    // Starts the set clip from its beginning (restarting it if it plays).
    void play();
    // Starts the set clip at a time on the audio clock.
    void playScheduled(double audioTime);
    void playDelayed(double seconds);
    // Stops the set clip and every one-shot.
    void stop();
    // Plays a clip once beside whatever plays; the oldest one-shot gives way when all slots are busy.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The set clip is playing or scheduled.
    bool isPlaying() const;
    // Seconds into the set clip.
    float time() const;
    int oneShotsPlaying() const;

    void onDisable() override { stop(); }

    static constexpr int kOneShotSlots = 8;

private:
    struct OneShot {
        VoiceId voice;
        float scale = 1.0f;
        std::uint64_t order = 0;
    };
    std::shared_ptr<AudioDevice> device() const;
    float effectiveGain(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void applyGain();
    void startMain(double audioTime);

    mutable std::weak_ptr<AudioDevice> device_;
    mutable bool resolved_ = false;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    VoiceId main_;
    std::array<OneShot, kOneShotSlots> oneShots_{};
    std::uint64_t oneShotCounter_ = 0;
};

}  // namespace engine
