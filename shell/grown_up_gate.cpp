/*
 * Lets an action run only after a question has been answered by typing digits. ask stores the
 * action and opens the dialog; buttons and keys meet in pressDigit, where a full entry either
 * closes the gate and runs the action or goes to wrong, which blocks input for a pause and then
 * asks anew. bind has to come before ask, since it supplies the dialog.
 */
#include "shell/grown_up_gate.h"

#include "content/ui/grown_up_gate_layout.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/platform_utility.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {

void GrownUpGate::bind(const GrownUpGateLayout& g) {
    root_ = g.root;
    dialog_ = g.dialog;
    questionText_ = g.question;
    answer_.assign(g.answer.begin(), g.answer.end());
    // A button missing from the layout just gets no handler. d is captured by value, so each
    // button keeps its own digit.
    for (int d = 0; d < 10; ++d)
        if (engine::Button* b = g.digits[static_cast<std::size_t>(d)]) b->onClick.add([this, d] { pressDigit(d); });
    if (g.erase) g.erase->onClick.add([this] { erase(); });
    if (g.cancel) g.cancel->onClick.add([this] {
        playSE("SE902_common_btn_close");
        cancel();
    });
}

void GrownUpGate::awake() { input_ = world()->service<engine::Input>(); }

bool GrownUpGate::isOpen() const { return root_ && root_->activeSelf(); }

void GrownUpGate::ask(std::function<void()> passed) {
    // Stored before the open check, so asking again while the dialog is up replaces the action but
    // keeps the question and the digits typed.
    passed_ = std::move(passed);
    if (isOpen()) return;
    if (!root_) {
        // Without its dialog the gate cannot be answered, so nothing passes it.
        engine::Log::warning("GrownUpGate: no dialog to ask with");
        return;
    }
    root_->setActive(true);
    newQuestion();
}

void GrownUpGate::cancel() {
    if (!isOpen()) return;
    close();
}

void GrownUpGate::close() {
    // Killing a running shake calls its onKill, which puts the dialog back in place before it is
    // hidden.
    shake_.kill();
    resting_ = false;
    passed_ = nullptr;
    entry_.clear();
    if (root_) root_->setActive(false);
}

void GrownUpGate::newQuestion() {
    question_ = GrownUpQuestion::make(world()->random(), asked_ ? &question_ : nullptr);
    asked_ = true;
    entry_.clear();
    if (questionText_) questionText_->text = question_.text(PlatformUtility::isJP());
    showEntry();
}

void GrownUpGate::showEntry() {
    for (std::size_t i = 0; i < answer_.size(); ++i)
        if (answer_[i]) answer_[i]->text = i < entry_.size() ? std::string(1, entry_[i]) : std::string();
}

void GrownUpGate::pressDigit(int digit) {
    // Digits are ignored during the pause after a wrong answer, so the rejected entry cannot grow
    // past its full length.
    if (!isOpen() || resting_ || digit < 0 || digit > 9) return;
    playSE("SE901_common_btn_default");
    entry_ += static_cast<char>('0' + digit);
    showEntry();
    if (static_cast<int>(entry_.size()) < kDigits) return;
    // The last digit triggers the check by itself. Texts are compared, not numbers, so a leading
    // zero counts.
    if (entry_ != question_.answerText()) {
        wrong();
        return;
    }
    // Taken out first: the action may open the gate again (a second way out).
    auto passed = std::move(passed_);
    close();
    if (passed) passed();
}

void GrownUpGate::erase() {
    if (!isOpen() || resting_ || entry_.empty()) return;
    entry_.pop_back();
    showEntry();
}

void GrownUpGate::wrong() {
    resting_ = true;
    engine::TweenManager* tweens = engine::tweensOf(node());
    engine::Ref<GrownUpGate> self = this;
    auto again = [self] {
        // The gate may have been cancelled or destroyed during the pause.
        if (!self || !self->isOpen()) return;
        self->resting_ = false;
        self->newQuestion();
    };
    if (dialog_ && tweens) {
        engine::RectTransform* d = dialog_;
        // Read before the tween starts, as the place to return to. Six yoyo legs of 0.06 s take
        // 0.36 s between x and x + 16, and an even number of legs ends at x; onKill covers a shake
        // cut short.
        const float x = d->anchoredPosition.x;
        // A quick "no" from side to side, back where it was.
        shake_ = tweens->to<float>([d] { return d->anchoredPosition.x; }, [d](float v) { d->anchoredPosition.x = v; },
                                   x + 16.0f, 0.06f)
                     .setLoops(6, engine::LoopType::Yoyo)
                     .setTarget(d->node())
                     .onKill([d, x] { d->anchoredPosition.x = x; });
    }
    // Scheduled even when nothing shakes, because without it resting_ would stay set and block
    // input until the gate is closed.
    world()->scheduler().delayedCall(kWrongPauseSeconds, again, {.realTime = true, .owner = this});
}

void GrownUpGate::update() {
    if (!isOpen() || !input_) return;
    using engine::Key;
    // Relies on the key codes from Num0 to Num9 following one another. Keys take the same path as
    // the buttons, so the checks and the sound in pressDigit apply to both.
    for (int d = 0; d < 10; ++d)
        if (input_->keyPressed(static_cast<Key>(static_cast<int>(Key::Num0) + d))) pressDigit(d);
    if (input_->keyPressed(Key::Backspace)) erase();
}

void GrownUpGate::playSE(const char* clip) const {
    if (SoundManager* s = SoundManager::Instance()) s->playSE(clip);
}

}  // namespace Velorin::Kivuto
