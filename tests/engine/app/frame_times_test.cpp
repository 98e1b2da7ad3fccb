#include <gtest/gtest.h>
#include <cmath>

#include "engine/app/frame_times.h"

namespace {

TEST(FrameTimes, PercentilesAndMaximumOfARun) {
    engine::FrameTimes t;
    EXPECT_EQ(t.summary()["wall"]["p50"], 0.0) << "no frames: zeros";
    // 98 frames of 10 ms, one of 20 ms and one of 200 ms; the processor's time is half.
    for (int i = 0; i < 98; ++i) t.add(0.010, 0.005);
    t.add(0.020, 0.010);
    t.add(0.200, 0.100);
    const auto s = t.summary();
    EXPECT_NEAR(s["wall"]["p50"].get<double>(), 10.0, 0.1);
    EXPECT_NEAR(s["wall"]["p99"].get<double>(), 20.0, 0.2);
    EXPECT_DOUBLE_EQ(s["wall"]["max"].get<double>(), 200.0);
    EXPECT_NEAR(s["cpu"]["p50"].get<double>(), 5.0, 0.05);
    EXPECT_DOUBLE_EQ(s["cpu"]["max"].get<double>(), 100.0);
    EXPECT_EQ(t.frames(), 100);
}

TEST(FrameTimes, OddValuesLandAtTheEnds) {
    engine::FrameTimes t;
    t.add(0.0, -1.0);       // a clock that stood still or went back
    t.add(1e9, 0.5);        // beyond the last bucket
    t.add(std::nan(""), 0.5);
    const auto s = t.summary();
    EXPECT_DOUBLE_EQ(s["wall"]["max"].get<double>(), 1e12);
    EXPECT_LE(s["wall"]["p50"].get<double>(), s["wall"]["p99"].get<double>());
    EXPECT_GE(s["cpu"]["p50"].get<double>(), 0.0);
}

}  // namespace
