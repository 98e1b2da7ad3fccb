// The grown-up gate's question: a sum written out in words whose answer has four digits,
// "What is five thousand two hundred plus sixty-three?" (in Japanese with kanji numerals,
// "五千二百 たす 六十三 は？"). A reading adult answers it in seconds; a child who cannot
// read it guesses one answer in ten thousand. Sums never carry, so no step is hard.
//
//   GrownUpQuestion q = GrownUpQuestion::make(world()->random(), &previous);
//   label->text = q.text(PlatformUtility::isJP());
//   if (entered == q.answerText()) pass();
#pragma once
#include <string>

namespace engine {
class Random;
}

namespace Velorin::Kivuto {

struct GrownUpQuestion {
    static constexpr int kDigits = 4;

    int first = 5200;  // whole hundreds, 1000 to 9900
    int second = 63;   // 11 to 99, no zero digit

    int answer() const { return first + second; }
    std::string answerText() const { return std::to_string(answer()); }
    std::string text(bool japanese) const;

    // A new question; never the previous one's answer again.
    static GrownUpQuestion make(engine::Random& random, const GrownUpQuestion* previous = nullptr);

    // 1 to 9999 in words: "five thousand two hundred", "sixty-three"; "五千二百", "六十三".
    static std::string englishNumber(int n);
    static std::string japaneseNumber(int n);
};

}  // namespace Velorin::Kivuto
