/*
 * Checks evaluateEase, which turns a time into a progress value, from four sides: end points and
 * clamping, spot values worked out by hand, the symmetry inside each in, out and in-out family,
 * and how far the overshooting curves leave the range 0 to 1. The first and third checks loop over
 * the shared tables kAll and kFamilies. Loops over curves set a SCOPED_TRACE with the curve's
 * name, since a failed number alone would not tell which curve broke.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/ease.h"

using namespace engine;

namespace {
// Made by casting each integer from 0 up to InOutBounce, so the enum must have no gaps, and a
// curve placed after InOutBounce would go untested.
const std::vector<Ease> kAll = [] {
    std::vector<Ease> v;
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) v.push_back(static_cast<Ease>(i));
    return v;
}();

struct Pair {
    Ease in, out, inOut;
};
// Written by hand: a new family is mirrored against its partners only once it has a row here.
// Linear has no row because it has no in and out variants.
const Pair kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};
}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsTime) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(evaluateEase(e, -3.0f), evaluateEase(e, 0.0f));
        EXPECT_FLOAT_EQ(evaluateEase(e, 7.0f), evaluateEase(e, 1.0f));
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease e;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, 0.125f * (2.70158f - 2.0f * 1.70158f)},
    };
    // For example InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InExpo at 0.5 is 2^-5 = 0.03125.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.e)));
        EXPECT_NEAR(evaluateEase(c.e, c.t), c.want, 1e-5f);
    }
}

// Out is In mirrored in time and value; In-out is symmetric about the middle.
TEST(Ease, FamiliesMirrorEachOther) {
    for (const Pair& f : kFamilies) {
        SCOPED_TRACE(std::string(easeName(f.in)));
        // Adding 0.05f over and over gathers rounding error, so the tolerance inside the loop is
        // wider than the one for the middle below.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            EXPECT_NEAR(evaluateEase(f.out, t), 1.0f - evaluateEase(f.in, 1.0f - t), 1e-4f);
            EXPECT_NEAR(evaluateEase(f.inOut, t) + evaluateEase(f.inOut, 1.0f - t), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(evaluateEase(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, BackAndElasticOvershootAsTold) {
    float minBack = 0, maxOutBack = 0, maxElastic = 0;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        minBack = std::min(minBack, evaluateEase(Ease::InBack, t));
        maxOutBack = std::max(maxOutBack, evaluateEase(Ease::OutBack, t));
        maxElastic = std::max(maxElastic, evaluateEase(Ease::OutElastic, t));
    }
    EXPECT_NEAR(minBack, -0.1f, 0.005f);  // the classic 10 % dip
    EXPECT_NEAR(maxOutBack, 1.1f, 0.005f);
    EXPECT_GT(maxElastic, 1.2f);
    // A larger overshoot dips further; zero overshoot is a plain cubic.
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f, 4.0f), evaluateEase(Ease::InBack, 0.3f));
    // 0.3 cubed is 0.027.
    EXPECT_NEAR(evaluateEase(Ease::InBack, 0.3f, 0.0f), 0.027f, 1e-6f);
}
