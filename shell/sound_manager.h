// Music, effects, voice and the train-run loop, with one clip slot per named sound. Made
// once at start-up from the template "SoundManager" and kept for the whole run; a second
// copy removes itself. It applies the user's settings at each request, so callers never
// check them.
//
// The slots take their clips from the sound bank when first played, and each frame the
// manager gives the bank a little time to make clips ahead of need. A tune asked for before
// it is made is made over the frames of its start delay and starts when the delay is over,
// as a made one would.
//
//   SoundManager::registerTemplate(world.templates(), bank);   // before start-up
//   if (auto* sm = SoundManager::Instance()) sm->playSE("SE901_common_btn_default");
//   sm->playSE("TapHouse");   // a clip of the bank that has no slot plays the same way
//   int id = sm->addListener([](std::string_view clip) { report("sound", clip); });
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "shell/singleton_component.h"

namespace Velorin::Kivuto {

class SoundBank;

class SoundManager : public SingletonComponent<SoundManager> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    // Told the slot name of every sound that starts playing.
    using Listener = std::function<void(std::string_view clip)>;

    static constexpr std::array<std::string_view, 41> kSlots = {
        "BGM_creation_loop", "BGM_game_loop", "SE901_common_btn_default", "SE902_common_btn_close",
        "SE102_title_btn_play", "SE103_title_effect_approach", "SE104_title_effect_connect",
        "SE201_creation_effect_coming", "SE206_creation_effect_go", "SE221_creation_delete",
        "SE232_creation_complete", "SE233_creation_zoomin", "SE233_creation_zoomout", "SE234_creation_plus",
        "SE235_creation_minus", "SE237_creation_train_blink", "SE238_creation_connect_main",
        "SE239_creation_connect", "SE245_creation_train_drag", "SE302_game_zoomin", "SE302_game_zoomout",
        "SE303_game_camera_forward", "SE303_game_camera_back", "SE304_game_accel", "SE304_game_brake",
        "SE305_game_train_run", "SE307_game_station", "SE308_game_brake_stop", "SE401_mile_gauge_sweep",
        "SE402_mile_gauge_full", "SE403_mile_roulette", "SE404_mile_roulette_stop", "SE405_mile_decel",
        "SE406_mile_blink", "SE407_mile_get", "V101_title_call", "V207_creation_go",
        "V240_creation_connect_main1", "V242_creation_select_first", "V243_creation_select_next",
        "V244_creation_complete"};

    static constexpr float kMusicVolume = 0.5f;
    static constexpr double kMusicStartDelay = 0.5;
    static constexpr float kTrainRunVolume = 0.7f;
    static constexpr float kTrainSilentBelow = 0.2f;
    // Seconds a frame gives the bank: more while a tune is on its way.
    static constexpr double kBankSecondsIdle = 0.0015;
    static constexpr double kBankSecondsForMusic = 0.004;

    SoundManager() { dontDestroyOnLoad = true; }

    // The template "SoundManager": a music player and this manager, its slots filled from
    // the bank.
    static void registerTemplate(engine::TemplateRegistry& registry, std::shared_ptr<SoundBank> bank);

    // --- clip slots ---------------------------------------------------------------------
    // False for a name that is not a slot.
    bool setClip(std::string_view slot, Clip clip);
    Clip clip(std::string_view slot) const;
    // Fills every slot from a lookup by name (a slot the lookup has no clip for stays empty).
    void setClips(const std::function<Clip(std::string_view)>& lookup);
    // Where the clips without a slot come from (the scenes' own sounds: a tap on a house, the
    // crossing's bell) when the bank has not got them; none leaves only the slots and the bank.
    void setExtraClips(std::function<Clip(std::string_view)> lookup) { extra_ = std::move(lookup); }
    // A slot's clip, or else the extra clip of that name.
    Clip namedClip(std::string_view name) const;
    // Slots not set otherwise, and clips without a slot, come from the bank (made when first
    // needed).
    void setBank(std::shared_ptr<SoundBank> bank) { bank_ = std::move(bank); }

    // --- listeners ----------------------------------------------------------------------
    int addListener(Listener listener);
    void removeListener(int id);

    // --- operations ---------------------------------------------------------------------
    void playBGM(std::string_view slot);
    void stopBGM();
    void muteBGM();
    void unmuteBGM();
    void playSE(std::string_view slot);
    void playSEDelay(std::string_view slot, float delaySec);
    void playVoice(std::string_view slot);
    void playSEBtnZoomIn();
    void playSEBtnZoomOut();
    void initSE();
    void initSETrain();
    void playSETrain();
    void stopSETrain();
    void setTrainSpeed(float level);

    // Voice is heard only when it is switched on, the device speaks Japanese and the remote
    // setting allows it for this version.
    static bool voiceRuleHolds();

    engine::AudioSource* musicSource() const { return music_.get(); }
    engine::AudioSource* seAudioSource() const { return se_.get(); }
    engine::AudioSource* seAudioSourceTrainRun() const { return trainRun_.get(); }

    // Time left until each zoom sound may sound again.
    float seBtnZoomInSoundTime = 0.0f;
    float seBtnZoomOutSoundTime = 0.0f;

    void awake() override;
    void start() override;
    void update() override;

private:
    static int slotIndex(std::string_view slot);
    // The slot's clip, taken from the bank (and made) on first use.
    const Clip& slotClip(int index) const;
    // Whether the slot has a clip, or the bank one to make.
    bool slotFilled(int index) const;
    void startMusic(int index, double delay);
    // Plays a slot once on the effects player and tells the listeners.
    void playOnce(int index);
    void notify(int index);
    void notify(std::string_view name);
    // Plays a clip without a slot once on the effects player and tells the listeners.
    void playExtraOnce(std::string_view name);
    void zoom(float& timer, int index);

    mutable std::array<Clip, kSlots.size()> clips_{};
    mutable std::array<bool, kSlots.size()> taken_{};  // the slot has asked the bank
    std::function<Clip(std::string_view)> extra_;
    std::shared_ptr<SoundBank> bank_;
    int pendingMusic_ = -1;  // a tune asked for before it was made
    double pendingDelay_ = 0.0;
    engine::Ref<engine::AudioSource> music_;
    engine::Ref<engine::AudioSource> se_;
    engine::Ref<engine::AudioSource> trainRun_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace Velorin::Kivuto
