/*
 * Maps a progress value to an eased one. evaluateEase() clamps the input, then picks a formula by
 * enum value; most in-out curves are assembled by inOut() from the matching in-curve, so a change
 * to an in-curve also changes its in-out form. No state is kept between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas with low points at 0.75, 0.9375 and 0.984375 after the first. They meet at 1: at
// t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic family: a sine of period p under an exponential envelope, a quarter period out
// of phase so that it starts and ends on 0 and 1.
float inElastic(float t, float p) {
    // The ends are returned exactly, because the envelope is still 2^-10, about 0.001, at the far
    // end and would leave a small jump.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - p * 0.25f) * (2.0f * kPi) / p));
}
float outElastic(float t, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Near t = 0 the sine is -1 and the envelope 1, so the curve starts from 0; it then swings
    // around 1 as the envelope shrinks.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p * 0.25f) * (2.0f * kPi) / p) + 1.0f;
}

// In-out from an in-curve: the first half runs it forwards, the second mirrored.
template <class F>
float inOut(float t, F in) {
    // With a square as the in-curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 -
    // 0.125 = 0.875. The halves join at 0.5 only if in(1) is 1.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
}  // namespace

float evaluateEase(Ease ease, float t, float overshoot, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto pow = [](float x, int n) {
        float r = 1.0f;
        for (int i = 0; i < n; ++i) r *= x;
        return r;
    };
    // n is captured by value because the returned lambda outlives this parameter.
    const auto inPow = [&](int n) { return [&, n](float x) { return pow(x, n); }; };
    const auto outPow = [&](int n) { return 1.0f - pow(1.0f - t, n); };
    // The power alone would give 2^-10 at x = 0, so zero is returned outright to start exactly at
    // 0.
    const auto inExpo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
    const auto inCirc = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    // Negative while x is below overshoot / (overshoot + 1), about 0.63 for the default, which
    // makes the pull back before the move; at x = 1 it is 1 for any finite overshoot.
    const auto inBack = [overshoot](float x) { return x * x * ((overshoot + 1.0f) * x - overshoot); };
    const auto inBounce = [](float x) { return 1.0f - outBounce(1.0f - x); };

    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return outPow(2);
        case Ease::InOutQuad: return inOut(t, inPow(2));
        case Ease::InCubic: return pow(t, 3);
        case Ease::OutCubic: return outPow(3);
        case Ease::InOutCubic: return inOut(t, inPow(3));
        case Ease::InQuart: return pow(t, 4);
        case Ease::OutQuart: return outPow(4);
        case Ease::InOutQuart: return inOut(t, inPow(4));
        case Ease::InQuint: return pow(t, 5);
        case Ease::OutQuint: return outPow(5);
        case Ease::InOutQuint: return inOut(t, inPow(5));
        case Ease::InExpo: return inExpo(t);
        // Without the test the curve would end at 1 - 2^-10, just short of 1.
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: return inOut(t, inExpo);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc: return inOut(t, inCirc);
        case Ease::InBack: return inBack(t);
        // The in-curve turned end for end, so the dip below 0 becomes a rise above 1: t = 0.5
        // gives about 1.088 with the default overshoot.
        case Ease::OutBack: return 1.0f - inBack(1.0f - t);
        case Ease::InOutBack: return inOut(t, inBack);
        case Ease::InElastic: return inElastic(t, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic: return outElastic(t, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            // inOut() runs x twice as fast as t, so a period of 0.45 spans 0.225 of the whole
            // tween.
            const float p = period > 0.0f ? period : 0.45f;
            return inOut(t, [&](float x) { return inElastic(x, p); });
        }
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(t, inBounce);
    }
    // Reached only by a value cast from outside the enum, which then eases linearly.
    return t;
}

std::string_view easeName(Ease ease) {
    // Indexed by the enum's integer value, so the names must stay in the order of Ease, and a new
    // curve needs an entry at the same place.
    static constexpr std::array<std::string_view, 31> kNames = {
        "Linear",     "InSine",      "OutSine",      "InOutSine",  "InQuad",     "OutQuad",
        "InOutQuad",  "InCubic",     "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",
        "InOutQuart", "InQuint",     "OutQuint",     "InOutQuint", "InExpo",     "OutExpo",
        "InOutExpo",  "InCirc",      "OutCirc",      "InOutCirc",  "InBack",     "OutBack",
        "InOutBack",  "InElastic",   "OutElastic",   "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{"Linear"};
}

}  // namespace engine
