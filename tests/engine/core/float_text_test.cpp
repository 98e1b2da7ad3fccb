// The portable float text stands in for to_chars/from_chars where the standard library
// lacks them (the web's): here, where both exist, they must give the same answers.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/float_text.h"

namespace {

// The reference answer. Without a format or precision, to_chars gives the shortest text that reads
// back as the same float; it writes no terminator, so the string is built from the end pointer.
std::string toChars(float v) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ptr);
}

}  // namespace

TEST(FloatText, PortableTextIsToCharsShortestText) {
    const float chosen[] = {0.0f,    -0.0f,   0.1f,         1.0f,     -1.5699996948242188f, 1e10f, 0.0001f, 1e-5f,
                            123456.7f, 1e7f,  16777216.0f,  3.4028235e38f, 1.17549435e-38f,  0.3f,  2.5f,  100.0f};
    for (float v : chosen) EXPECT_EQ(engine::detail::portableFloatText(v), toChars(v)) << toChars(v);
    // A sweep over the bit patterns of every magnitude.
    std::uint32_t bits = 0x12345u;
    for (int i = 0; i < 20000; ++i) {
        // A linear congruential step that wraps at 32 bits. The fixed seed makes the sweep the
        // same on each run, so a reported bit pattern can be reproduced.
        bits = bits * 1664525u + 1013904223u;
        const float v = std::bit_cast<float>(bits);
        // Patterns with all exponent bits set are infinities or NaN, which this comparison leaves
        // out.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(engine::detail::portableFloatText(v), toChars(v)) << "bits " << bits;
    }
}

TEST(FloatText, PortableReadingTakesWhatFromCharsTakes) {
    const char* texts[] = {"2.5", "-1.5", "0", "1e10", "1e-5", ".5", "5.", "inf", "-0", "1e40", "",
                           " 2", "+2", "2x", "0x1p3", "-", "1e", "nan", "2.5 "};
    for (const char* t : texts) {
        const std::string_view text(t);
        float want = 0.0f;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), want);
        // from_chars is content with a valid beginning, as in "2x" where it stops after the 2. The
        // portable reader takes the whole text or nothing, so the end pointer must be checked too.
        const bool wantOk = ec == std::errc() && ptr == text.data() + text.size();
        const std::optional<float> got = engine::detail::portableParseFloat(text);
        ASSERT_EQ(got.has_value(), wantOk) << '"' << t << '"';
        if (wantOk && !std::isnan(want)) {
            // Comparing bits tells -0 from 0, which == would not.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(want)) << t;
        }
    }
}
