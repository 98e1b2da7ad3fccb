/*
 * Builds the dialog that asks a sum and takes its answer on picture keys, and hands back pointers
 * to the parts that change or are pressed. The question and the answer digits start empty and no
 * click handlers are attached, so the caller fills in both. The pointers refer to nodes under the
 * given canvas root and are of use just as long as that tree lives.
 */
#include "content/ui/grown_up_gate_layout.h"

#include <string>

#include "content/ui/layout_kit.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/title_art.h"

namespace Velorin::Kivuto {

GrownUpGateLayout buildGrownUpGateLayout(engine::Node& canvasRoot) {
    GrownUpGateLayout g;
    g.root = kit::dimPanel(canvasRoot, "GrownUpGate");
    engine::Node* dialog = kit::child(*g.root, "Dialog", {0, 0}, {920, 640});
    g.dialog = engine::RectTransform::of(dialog);
    kit::picture(dialog, playSprite(PlaySprite::DialogFrame), true);
    kit::label(*dialog, "Heading", "おとなの かたへ", "For grown-ups", 30, {0, 262}, {700, 50});
    g.question = kit::label(*dialog, "Question", "", "", 32, {0, 200}, {860, 60});
    kit::label(*dialog, "Hint", "こたえを すうじで いれてください", "Answer with the numbers below", 22, {0, 150},
               {700, 40}, engine::TextAnchor::MiddleCenter, {0.35f, 0.35f, 0.45f, 1.0f});
    // Centred at (410, 270) and 96 wide, it reaches 458 by 318, just inside the dialog's corner at
    // 460 by 320.
    g.cancel = kit::button(*dialog, "Cancel", playSprite(PlaySprite::No), kit::kCentre, {410, 270}, 96);

    // The answer boxes, and the erase key beside them.
    for (int i = 0; i < kGateAnswerDigits; ++i) {
        // Centres the row for the number of digits: four give x = -150, -50, 50 and 150. The erase
        // key starts at x = 250, so five boxes still fit, ending at 243, but six would run into
        // it.
        const float x = (i - (kGateAnswerDigits - 1) * 0.5f) * 100.0f;
        engine::Node* box = kit::pictureNode(*dialog, ("Answer" + std::to_string(i)).c_str(),
                                             titleSprite(TitleSprite::AnswerBox), {x, 60}, {86, 96});
        box->getComponent<engine::Image>()->type = engine::Image::Type::Sliced;
        engine::Node* digit = box->addChild("Digit");
        engine::RectTransform::of(digit)->stretch();
        g.answer[static_cast<std::size_t>(i)] = kit::words(digit, "", "", 60);
    }
    g.erase = kit::button(*dialog, "Erase", titleSprite(TitleSprite::KeyErase), kit::kCentre, {300, 60}, 100);

    // Two rows of picture digits: 1 to 5, then 6 to 9 and 0.
    for (int i = 0; i < 10; ++i) {
        // Turns the position into the key's value: 0 gives 1, 8 gives 9, and 9 wraps to 0. The
        // value, not the position, names the node and indexes digits below.
        const int value = (i + 1) % 10;
        const glm::vec2 pos((i % 5 - 2) * 140.0f, i < 5 ? -80.0f : -215.0f);
        engine::Button* key =
            kit::button(*dialog, ("Key" + std::to_string(value)).c_str(), titleSprite(TitleSprite::Key), kit::kCentre, pos, 124);
        engine::Node* text = key->node()->addChild("Text");
        engine::RectTransform::of(text)->stretch();
        kit::words(text, std::to_string(value), "", 64);
        g.digits[static_cast<std::size_t>(value)] = key;
    }
    g.root->setActive(false);
    return g;
}

}  // namespace Velorin::Kivuto
