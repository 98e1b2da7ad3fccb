// The grown-up gate as a node tree: a full-screen panel that takes every touch (hidden until
// asked), and on it a dialog with a heading, the question, four answer boxes, ten picture
// digits, an erase key and a cancel button. Only layout and pictures live here.
//
//   GrownUpGateLayout gate = buildGrownUpGateLayout(canvasRoot);   // near the top of the canvas
//   gate.digits[7]->onClick.add(...);
#pragma once
#include <array>

#include "engine/core/node.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Velorin::Kivuto {

inline constexpr int kGateAnswerDigits = 4;

struct GrownUpGateLayout {
    engine::Node* root = nullptr;            // "GrownUpGate", inactive
    engine::RectTransform* dialog = nullptr;  // "GrownUpGate/Dialog"
    engine::Text* question = nullptr;
    std::array<engine::Text*, kGateAnswerDigits> answer{};
    std::array<engine::Button*, 10> digits{};  // by value: digits[0] is the key 0
    engine::Button* erase = nullptr;
    engine::Button* cancel = nullptr;
};

GrownUpGateLayout buildGrownUpGateLayout(engine::Node& canvasRoot);

}  // namespace Velorin::Kivuto
