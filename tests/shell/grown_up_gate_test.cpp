// The grown-up gate: its questions in words, wrong answers and random taps refused, the
// right answer passing, cancel, and a new question every time.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/grown_up_gate.h"
#include "shell/grown_up_question.h"
#include "shell/title_fixture.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

TEST(GrownUpQuestion, NumbersInWordsAndSumsWithoutCarries) {
    const std::pair<int, const char*> english[] = {
        {11, "eleven"}, {63, "sixty-three"}, {90, "ninety"}, {1000, "one thousand"}, {5200, "five thousand two hundred"},
        {9999, "nine thousand nine hundred ninety-nine"}, {40, "forty"}, {19, "nineteen"}};
    for (auto [n, words] : english) EXPECT_EQ(GrownUpQuestion::englishNumber(n), words) << n;
    const std::pair<int, const char*> japanese[] = {
        {11, "十一"}, {63, "六十三"}, {1000, "千"}, {5200, "五千二百"}, {1100, "千百"}, {9999, "九千九百九十九"}};
    for (auto [n, words] : japanese) EXPECT_EQ(GrownUpQuestion::japaneseNumber(n), words) << n;
    const GrownUpQuestion q{.first = 5200, .second = 63};
    EXPECT_EQ(q.text(false), "What is five thousand two hundred plus sixty-three?");
    EXPECT_EQ(q.text(true), "五千二百 たす 六十三 は？");
    EXPECT_EQ(q.answerText(), "5263");

    engine::Random random(7);
    std::set<int> answers;
    GrownUpQuestion last = GrownUpQuestion::make(random);
    for (int i = 0; i < 500; ++i) {
        const GrownUpQuestion next = GrownUpQuestion::make(random, &last);
        EXPECT_NE(next.answer(), last.answer());
        ASSERT_EQ(next.answerText().size(), 4u);
        EXPECT_EQ(next.first % 100, 0);
        EXPECT_GE(next.second % 10, 1);
        EXPECT_EQ(next.answer() / 100 * 100, next.first);  // no carry into the hundreds
        answers.insert(next.answer());
        last = next;
    }
    EXPECT_GT(answers.size(), 400u);  // hardly ever the same question twice
}

namespace {

// The title, settled, with the more-apps link's gate open.
struct Gate : TitleFixture {
    Gate() {
        enter();
        run(6.0f);
        open();
    }
    void open() {
        tap("Canvas/Bottom/MoreApps");
        ASSERT_TRUE(gate()->isOpen());
    }
    GrownUpGate* gate() { return title()->gate; }
};

}  // namespace

TEST(GrownUpGateTest, AWrongAnswerBringsANewQuestionAndTheRightOnePasses) {
    Gate f;
    const std::string first = f.gate()->question().answerText();
    f.answerGateWrongly();
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.gate()->resting());
    const std::string shown = f.gate()->entry();
    f.tap("Canvas/GrownUpGate/Dialog/Key1");  // ignored while it shakes its head
    EXPECT_EQ(f.gate()->entry(), shown);
    f.run(GrownUpGate::kWrongPauseSeconds + 0.1f);
    EXPECT_FALSE(f.gate()->resting());
    EXPECT_NE(f.gate()->question().answerText(), first);
    // Erase takes back a digit.
    f.tap("Canvas/GrownUpGate/Dialog/Key9");
    f.tap("Canvas/GrownUpGate/Dialog/Erase");
    EXPECT_TRUE(f.gate()->entry().empty());
    f.answerGate();
    EXPECT_FALSE(f.gate()->isOpen());
    EXPECT_EQ(f.opened.size(), 1u);
}

TEST(GrownUpGateTest, ADigitKeyboardWorksAndEachOpeningAsksAnew) {
    Gate f;
    std::set<std::string> asked{f.gate()->question().answerText()};
    f.tap("Canvas/GrownUpGate/Dialog/Cancel");
    EXPECT_FALSE(f.gate()->isOpen());
    for (int i = 0; i < 5; ++i) {
        f.open();
        asked.insert(f.gate()->question().answerText());
        f.key(engine::Key::Escape);  // the back key cancels too
        EXPECT_FALSE(f.gate()->isOpen());
    }
    EXPECT_GE(asked.size(), 5u);
    EXPECT_TRUE(f.opened.empty());
    f.open();
    for (char c : f.gate()->question().answerText()) f.key(static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + (c - '0')));
    EXPECT_EQ(f.opened.size(), 1u);
}

TEST(GrownUpGateTest, TappingAtRandomForManyRoundsNeverOpensAnything) {
    // A small child on the title: taps anywhere on the screen, often on the keys. Whenever
    // the gate closes (the cancel button), the child opens it again. Four digits in the
    // right order are one chance in ten thousand per try; the tries here are a few hundred.
    Gate f;
    engine::Random random(2024);
    const glm::vec2 screen = f.input.screenSize();
    int tries = 0, reopened = 0;  // whole wrong answers, and how often it was opened again
    for (int round = 0; round < 150; ++round) {
        for (int i = 0; i < 12; ++i) {
            if (!f.gate()->isOpen()) {
                f.open();
                ++reopened;
            }
            // Half the taps land on the keys, the rest anywhere.
            glm::vec2 at{random.range(0.0f, screen.x), random.range(0.0f, screen.y)};
            if (i % 2 == 0) {
                const int key = random.range(0, 10);
                at = engine::RectTransform::of(f.node("Canvas/GrownUpGate/Dialog/Key" + std::to_string(key)))
                         ->computeScreenRect()
                         .center();
            }
            f.tapAt(at);
            if (f.gate()->resting()) {
                ++tries;
                f.run(GrownUpGate::kWrongPauseSeconds);
            }
        }
    }
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(f.quits, 0);
    EXPECT_EQ(f.played("SE102_title_btn_play"), 0);  // nothing under the gate was reached either
    EXPECT_GT(tries, 100);                             // it was given many whole answers
    EXPECT_GT(reopened, 0);
}
