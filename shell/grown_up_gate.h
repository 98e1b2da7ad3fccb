// The grown-up gate in front of everything that leaves the game (a web page, the store,
// sharing, quitting): a sum written out in words, answered on picture digits. A new
// question every time it opens and after every wrong answer; it can always be cancelled,
// and a parent may try as often as they like. Digit keys and Backspace work too.
//
//   gate->ask([this] { links->open(url); });     // runs only after the right answer
//   gate->cancel();                              // closes it; nothing runs
//   gate->bind(buildGrownUpGateLayout(canvas));
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "shell/grown_up_question.h"

namespace engine {
class Input;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace Velorin::Kivuto {

struct GrownUpGateLayout;

class GrownUpGate : public engine::Component {
public:
    static constexpr int kDigits = GrownUpQuestion::kDigits;
    // After a wrong answer the keys rest while the dialog shakes its head and a new
    // question appears.
    static constexpr float kWrongPauseSeconds = 0.6f;

    void bind(const GrownUpGateLayout& layout);

    // Opens the gate with a new question; `passed` runs once the right answer is in. A gate
    // already open keeps its question and takes the new action instead.
    void ask(std::function<void()> passed);
    void cancel();
    bool isOpen() const;

    void pressDigit(int digit);
    void erase();

    const GrownUpQuestion& question() const { return question_; }
    const std::string& entry() const { return entry_; }
    bool resting() const { return resting_; }

    void awake() override;
    void update() override;

private:
    void newQuestion();
    void showEntry();
    void wrong();
    void close();
    void playSE(const char* clip) const;

    engine::Node* root_ = nullptr;
    engine::RectTransform* dialog_ = nullptr;
    engine::Text* questionText_ = nullptr;
    std::vector<engine::Text*> answer_;
    engine::Input* input_ = nullptr;
    std::function<void()> passed_;
    GrownUpQuestion question_;
    bool asked_ = false;  // a question has been made since the last open
    std::string entry_;
    bool resting_ = false;
    engine::Tween shake_;
};

}  // namespace Velorin::Kivuto
