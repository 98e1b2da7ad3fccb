/*
 * Draws a random sum and spells its two numbers in English words or kanji numerals. make() fills
 * the numbers, and text() sends both through the speller of the chosen language, which joins the
 * words place by place and leaves out the zeros. The helpers index the word tables without a check
 * of their own, so the spellers first turn away anything outside 1 to 9999 and give it back as
 * plain digits.
 */
#include "shell/grown_up_question.h"

#include "engine/core/random.h"

namespace Velorin::Kivuto {
namespace {

// The empty entry for zero makes belowHundred(0) an empty string, which join() drops without a
// stray space: 5200 ends at "two hundred".
const char* const kOnes[] = {"",        "one",     "two",       "three",    "four",    "five",    "six",
                             "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kKanji[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

std::string belowHundred(int n) {
    if (n < 20) return kOnes[n];
    std::string s = kTens[n / 10];
    if (n % 10) s += std::string("-") + kOnes[n % 10];
    return s;
}

void join(std::string& s, const std::string& part) {
    if (part.empty()) return;
    if (!s.empty()) s += ' ';
    s += part;
}

// One kanji place: "千" for a one, "五千" for a five, nothing for a zero.
std::string kanjiPlace(int digit, const char* unit) {
    if (digit == 0) return {};
    return std::string(digit == 1 ? "" : kKanji[digit]) + unit;
}

}  // namespace

std::string GrownUpQuestion::englishNumber(int n) {
    if (n <= 0 || n > 9999) return std::to_string(n);
    std::string s;
    if (n >= 1000) join(s, std::string(kOnes[n / 1000]) + " thousand");
    if (n % 1000 >= 100) join(s, std::string(kOnes[n % 1000 / 100]) + " hundred");
    join(s, belowHundred(n % 100));
    return s;
}

std::string GrownUpQuestion::japaneseNumber(int n) {
    if (n <= 0 || n > 9999) return std::to_string(n);
    // The ones digit skips kanjiPlace(), which would drop a one: 11 is "十" from the tens and then
    // "一" from the table.
    return kanjiPlace(n / 1000, "千") + kanjiPlace(n / 100 % 10, "百") + kanjiPlace(n / 10 % 10, "十") + kKanji[n % 10];
}

std::string GrownUpQuestion::text(bool japanese) const {
    if (japanese) return japaneseNumber(first) + " たす " + japaneseNumber(second) + " は？";
    return "What is " + englishNumber(first) + " plus " + englishNumber(second) + "?";
}

GrownUpQuestion GrownUpQuestion::make(engine::Random& random, const GrownUpQuestion* previous) {
    GrownUpQuestion q;
    // first fills the upper two digits and second the lower two, as in 5200 + 63 = 5263, so equal
    // answers mean the same question and comparing answers is enough.
    do {
        // Thousands 1-9, hundreds 0-9; tens and ones 1-9, so every digit of the answer is
        // read straight off the words.
        q.first = random.range(1, 10) * 1000 + random.range(0, 10) * 100;
        q.second = random.range(1, 10) * 10 + random.range(1, 10);
    } while (previous && q.answer() == previous->answer());
    return q;
}

}  // namespace Velorin::Kivuto
