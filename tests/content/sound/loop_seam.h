// Measures of a clip's sound for the tests: level, and how well its end joins its start.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kivuto_test {

inline float rms(const engine::AudioClip& c, double fromSec = 0.0, double toSec = 1e9) {
    const long frames = static_cast<long>(c.frameCount());
    const long a = std::clamp<long>(static_cast<long>(fromSec * c.sampleRate()), 0, frames);
    const long b = std::clamp<long>(static_cast<long>(toSec * c.sampleRate()), 0, frames);
    double sum = 0.0;
    for (long i = a * c.channels(); i < b * c.channels(); ++i) sum += c.sample(i) * c.sample(i);
    return b > a ? static_cast<float>(std::sqrt(sum / ((b - a) * c.channels()))) : 0.0f;
}

// Level in one band: the clip (channels averaged) through a band-pass of about an octave
// around centreHz, over its first `seconds`.
inline float bandRms(const engine::AudioClip& c, double centreHz, double seconds) {
    const double w0 = 2.0 * 3.14159265358979 * centreHz / c.sampleRate(), alpha = std::sin(w0) / (2.0 * 0.7);
    const double a0 = 1 + alpha, a1 = -2 * std::cos(w0), a2 = 1 - alpha;
    const long frames = std::min<long>(static_cast<long>(c.frameCount()), static_cast<long>(seconds * c.sampleRate()));
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, sum = 0;
    for (long i = 0; i < frames; ++i) {
        double x = 0;
        for (int k = 0; k < c.channels(); ++k) x += c.sample(i * c.channels() + k);
        x /= c.channels();
        const double y = (alpha * x - alpha * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        sum += y * y;
    }
    return frames > 0 ? static_cast<float>(std::sqrt(sum / frames)) : 0.0f;
}

// How much larger the first and second differences are across the loop point than anywhere
// in the `window` samples either side of it (per channel, worst of both). About 1 or less
// for a seamless loop; a loop cut at the wrong place gives a jump many times larger.
inline double seamRatio(const engine::AudioClip& c, long window = 2048) {
    const long n = static_cast<long>(c.frameCount());
    const int ch = c.channels();
    const std::vector<float> s = c.floatSamples();
    auto at = [&](long i, int k) { return static_cast<double>(s[((i % n + n) % n) * ch + k]); };
    double worst = 0.0;
    for (int k = 0; k < ch; ++k) {
        double d1 = 1e-6, d2 = 1e-6;  // largest differences near the seam, not across it
        for (long i = -window; i < window; ++i) {
            if (i == -1 || i == 0) continue;  // the differences that span the seam
            d1 = std::max(d1, std::fabs(at(i, k) - at(i - 1, k)));
            d2 = std::max(d2, std::fabs(at(i + 1, k) - 2 * at(i, k) + at(i - 1, k)));
        }
        const double j1 = std::fabs(at(0, k) - at(-1, k));
        const double j2 = std::max(std::fabs(at(0, k) - 2 * at(-1, k) + at(-2, k)),
                                   std::fabs(at(1, k) - 2 * at(0, k) + at(-1, k)));
        worst = std::max({worst, j1 / d1, j2 / d2});
    }
    return worst;
}

}  // namespace kivuto_test
