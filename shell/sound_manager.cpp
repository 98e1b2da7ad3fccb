/*
 * Turns sound names into clips and plays them through three audio sources on the manager's own
 * node: music, one-shot effects with voice, and the looping train run. A name becomes an index
 * into kSlots, and the clip found for it is kept after the first lookup. A tune the bank has still
 * to make is parked in pendingMusic_ and started by update(). awake() has to run first, because it
 * finds the music source before start() adds the other two to the same node; until then requests
 * for sounds are dropped without an error.
 */
#include "shell/sound_manager.h"

#include <algorithm>

#include "content/sound/sound_bank.h"
#include "engine/audio/audio_system.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/firebase_remote_config_variables.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/my_debug.h"

namespace Velorin::Kivuto {
namespace {
// Being constexpr, it serves both the constants below at build time and slotIndex() at run time.
// "BGM_game_loop" gives 1, and a name not in the table gives -1, which callers have to test before
// using it as an array index.
constexpr int indexOf(std::string_view slot) {
    for (std::size_t i = 0; i < SoundManager::kSlots.size(); ++i)
        if (SoundManager::kSlots[i] == slot) return static_cast<int>(i);
    return -1;
}
constexpr int kZoomIn = indexOf("SE302_game_zoomin");
constexpr int kZoomOut = indexOf("SE302_game_zoomout");
constexpr int kTrainRun = indexOf("SE305_game_train_run");
// Stops the build when one of these names leaves kSlots. initSETrain() casts kTrainRun to an
// unsigned index without a test, so a -1 would reach far outside the arrays.
static_assert(kZoomIn >= 0 && kZoomOut >= 0 && kTrainRun >= 0);
}  // namespace

void SoundManager::registerTemplate(engine::TemplateRegistry& registry, std::shared_ptr<SoundBank> bank) {
    // The lambda keeps its own shared_ptr, so the bank lives at least as long as this builder, and
    // managers built from it share one bank.
    registry.add("SoundManager", [bank](engine::Node& root) {
        // The music player does not start on its own; the manager starts it.
        root.addComponent<engine::AudioSource>();
        root.addComponent<SoundManager>()->setBank(bank);
    });
}

int SoundManager::slotIndex(std::string_view slot) { return indexOf(slot); }

const SoundManager::Clip& SoundManager::slotClip(int index) const {
    // A static empty clip lets the function return a reference for a negative index as well.
    static const Clip none;
    if (index < 0) return none;
    const auto i = static_cast<std::size_t>(index);
    if (!taken_[i] && bank_) clips_[i] = bank_->get(kSlots[i]);
    // Marked even when no clip was found, so a missing clip is looked up once and the slot then
    // stays empty. The bank therefore has to be set before the first lookup.
    taken_[i] = true;
    return clips_[i];
}

bool SoundManager::slotFilled(int index) const {
    if (index < 0) return false;
    const auto i = static_cast<std::size_t>(index);
    // Answers without making a clip: a slot already asked is judged by what it holds, any other by
    // whether the bank knows the name.
    return taken_[i] ? clips_[i] != nullptr : bank_ && bank_->has(kSlots[i]);
}

bool SoundManager::setClip(std::string_view slot, Clip clip) {
    const int i = slotIndex(slot);
    if (i < 0) return false;
    clips_[static_cast<std::size_t>(i)] = std::move(clip);
    // Marked even for a null clip, so a slot emptied on purpose is not filled again from the bank.
    taken_[static_cast<std::size_t>(i)] = true;
    return true;
}

SoundManager::Clip SoundManager::clip(std::string_view slot) const { return slotClip(slotIndex(slot)); }

void SoundManager::setClips(const std::function<Clip(std::string_view)>& lookup) {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        clips_[i] = lookup(kSlots[i]);
        taken_[i] = true;
    }
}

SoundManager::Clip SoundManager::namedClip(std::string_view name) const {
    const int i = slotIndex(name);
    // A slot name ends here even if its slot is empty; extra_ and then the bank are asked only for
    // names outside kSlots.
    if (i >= 0) return slotClip(i);
    if (extra_)
        if (Clip c = extra_(name)) return c;
    return bank_ ? bank_->get(name) : nullptr;
}

int SoundManager::addListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Ids count up from 1 and are not handed out again, so removing an old id twice cannot hit a
    // newer listener.
    return nextListener_++;
}

void SoundManager::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SoundManager::notify(int index) {
    // Unknown names (-1) and slots with no clip to play are not announced.
    if (!slotFilled(index)) return;
    for (const auto& [id, fn] : listeners_)
        if (fn) fn(kSlots[static_cast<std::size_t>(index)]);
}

void SoundManager::notify(std::string_view name) {
    for (const auto& [id, fn] : listeners_)
        if (fn) fn(name);
}

// --- lifecycle ------------------------------------------------------------------------------

void SoundManager::awake() {
    // Not through Instance(): a first manager finding none is no error.
    engine::World* w = world();
    SoundManager* registered = w ? w->findFirst<SoundManager>() : nullptr;
    if (registered && registered != this) {
        // The whole node goes, its audio source included, and the return keeps the second copy
        // from reaching singletonAwake().
        node()->destroy();
        MyDebug::Log("すでにSoundMangerがあるので破棄しました");
        return;
    }
    singletonAwake();
    // Takes the source the template added, and makes one only for a manager that was built without
    // it.
    engine::AudioSource* music = node()->getComponent<engine::AudioSource>();
    if (!music) music = node()->addComponent<engine::AudioSource>();
    music_ = music;
}

void SoundManager::start() {
    initSE();
    initSETrain();
}

void SoundManager::initSE() { se_ = node()->addComponent<engine::AudioSource>(); }

void SoundManager::initSETrain() {
    auto* s = node()->addComponent<engine::AudioSource>();
    // A clip still to be made comes with the first run.
    const auto i = static_cast<std::size_t>(kTrainRun);
    // A clip the bank has not made yet is left out here, so start-up does not wait for it;
    // playSETrain() sets it later.
    if (taken_[i] || !bank_ || bank_->ready(kSlots[i])) s->setClip(slotClip(kTrainRun));
    s->setVolume(kTrainRunVolume);
    s->setLoop(true);
    trainRun_ = s;
}

// --- music ----------------------------------------------------------------------------------

void SoundManager::update() {
    if (!bank_) return;
    // The larger share speeds up a waiting tune: at 60 frames a second the 0.5 s delay spans about
    // 30 frames, which gives the bank some 0.12 s of work.
    bank_->work(pendingMusic_ >= 0 ? kBankSecondsForMusic : kBankSecondsIdle);
    if (pendingMusic_ < 0) return;
    // Unscaled time keeps the delay at its real length when the game is slowed or paused.
    pendingDelay_ -= world()->time().unscaledDeltaTime;
    // Made in time it waits out the rest of the delay; when the delay is over, what is left
    // is made now.
    if (bank_->ready(kSlots[static_cast<std::size_t>(pendingMusic_)]) || pendingDelay_ <= 0.0) {
        const int index = pendingMusic_;
        pendingMusic_ = -1;
        // The rest of the delay is passed on, so a tune ready after 0.2 s still starts at 0.5 s.
        // If time ran out first, the value is negative, becomes 0, and slotClip() makes the clip
        // in this call.
        startMusic(index, std::max(0.0, pendingDelay_));
    }
}

void SoundManager::startMusic(int index, double delay) {
    if (!music_) return;
    music_->setClip(slotClip(index));
    music_->setLoop(true);
    music_->setVolume(kMusicVolume);
    music_->playDelayed(delay);
}

void SoundManager::playBGM(std::string_view slot) {
    MyDebug::Log("playBGM");
    // A request made while music is off is dropped and not remembered, so whoever switches music
    // on has to ask for the tune again.
    if (!Define::isMusicOn() || !music_) return;
    const int index = slotIndex(slot);
    // Asking again for the tune already on its way must not restart its countdown.
    if (index >= 0 && index == pendingMusic_) return;
    const auto i = static_cast<std::size_t>(index);
    // The index test comes first because -1 cast to an unsigned index would read outside taken_.
    if (index >= 0 && !taken_[i] && bank_ && bank_->has(kSlots[i]) && !bank_->ready(kSlots[i])) {
        music_->stop();
        bank_->want(kSlots[i]);
        pendingMusic_ = index;
        pendingDelay_ = kMusicStartDelay;
        // Announced at the request; startMusic() tells nobody, so listeners hear of the tune once.
        notify(index);
        return;
    }
    const Clip& c = slotClip(index);
    // The same tune already playing goes on without a restart.
    if (music_->clip() == c && music_->isPlaying()) return;
    pendingMusic_ = -1;
    startMusic(index, kMusicStartDelay);
    notify(index);
}

void SoundManager::stopBGM() {
    MyDebug::Log("stopBGM");
    // Without this, update() would start the waiting tune after the stop.
    pendingMusic_ = -1;
    if (music_) music_->stop();
}

void SoundManager::muteBGM() {
    if (music_) music_->setMute(true);
}

void SoundManager::unmuteBGM() {
    if (music_) music_->setMute(false);
}

// --- effects and voice ----------------------------------------------------------------------

void SoundManager::playOnce(int index) {
    const Clip& c = slotClip(index);
    if (!se_ || !c) return;
    se_->playOneShot(c);
    notify(index);
}

void SoundManager::playExtraOnce(std::string_view name) {
    const Clip c = namedClip(name);
    if (!se_ || !c) return;
    se_->playOneShot(c);
    notify(name);
}

void SoundManager::playSE(std::string_view slot) {
    if (!Define::isSEOn()) return;
    const int index = slotIndex(slot);
    if (index >= 0) playOnce(index);
    else playExtraOnce(slot);
}

void SoundManager::playSEDelay(std::string_view slot, float delaySec) {
    if (!Define::isSEOn()) return;
    // Looked up now because the string_view may not outlive the delay. A name without a slot gives
    // -1 and stays silent here, unlike in playSE().
    const int index = slotIndex(slot);
    engine::Ref<SoundManager> self = this;
    // The setting is not asked again when the delay ends.
    world()->scheduler().delayedCall(
        delaySec,
        [self, index] {
            if (self) self->playOnce(index);
        },
        {.owner = this});
}

bool SoundManager::voiceRuleHolds() {
    if (!Define::isVoiceOn() || !PlatformUtility::isJP()) return false;
    auto* rc = Helper::Firebase::FirebaseRemoteConfigVariables::Instance();
    // Without the remote settings object there is no voice.
    return rc && rc->Voice_on_for_my_version();
}

void SoundManager::playVoice(std::string_view slot) {
    if (voiceRuleHolds()) playOnce(slotIndex(slot));
}

// The timer runs down only while this is called, so it suits a call per frame during a zoom. With
// a 0.4 s clip and 0.016 s frames the sound plays at once and again about 25 calls later. A slot
// without a clip leaves the timer at 0.
void SoundManager::zoom(float& timer, int index) {
    if (!Define::isSEOn()) return;
    timer -= world()->time().deltaTime;
    if (timer > 0.0f) return;
    playOnce(index);
    const Clip& c = slotClip(index);
    timer = c ? c->length() : 0.0f;
}

void SoundManager::playSEBtnZoomIn() { zoom(seBtnZoomInSoundTime, kZoomIn); }
void SoundManager::playSEBtnZoomOut() { zoom(seBtnZoomOutSoundTime, kZoomOut); }

// --- train run ------------------------------------------------------------------------------

void SoundManager::playSETrain() {
    if (!Define::isSEOn() || !trainRun_) return;
    // Catches up when initSETrain() left the clip out or the slot was changed since.
    if (trainRun_->clip() != slotClip(kTrainRun)) trainRun_->setClip(slotClip(kTrainRun));
    trainRun_->play();
    notify(kTrainRun);
}

void SoundManager::stopSETrain() {
    if (Define::isSEOn() && trainRun_) trainRun_->stop();
}

void SoundManager::setTrainSpeed(float level) {
    if (!Define::isSEOn() || !trainRun_) return;
    if (level >= kTrainSilentBelow) {
        trainRun_->setMute(false);
        // Speed raises the pitch: level 0.2 gives 0.94, 0.5 gives 1.0 and 1.0 gives 1.1. Below the
        // limit the loop is muted, not stopped, so it comes back without a new play().
        trainRun_->setPitch(0.9f + 0.2f * level);
    } else {
        trainRun_->setMute(true);
    }
}

}  // namespace Velorin::Kivuto
