// One hidden offscreen window and renderer shared by the tests of a suite.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"

namespace test {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // Made once per process and never closed: closing unloads the GL driver, whose own
    // allocations would then read as leaks.
    static void SetUpTestSuite() {
        if (window_ || !error_.empty()) return;
        window_ = new engine::Window();
        if (!window_->create("render test", kWidth, kHeight, {.headless = true, .resizable = false, .vsync = false})) {
            error_ = window_->error();
            return;
        }
        renderer_ = new engine::Renderer();
        if (!renderer_->init()) {
            error_ = renderer_->error();
            delete renderer_;
            renderer_ = nullptr;
        }
    }
    void SetUp() override {
        ASSERT_TRUE(renderer_) << error_;
        renderer_->settings() = engine::RenderSettings::low();
        renderer_->setScreenSize(window_->drawableSize());
    }
    engine::RgbaImage frame(engine::World& world) {
        renderer_->render(world);
        engine::RgbaImage img;
        renderer_->readScreen(img);
        return img;
    }

    static inline engine::Window* window_ = nullptr;
    static inline engine::Renderer* renderer_ = nullptr;
    static inline std::string error_;
};

// Colour distance as the largest channel difference.
inline int colorDiff(engine::Rgba8 a, engine::Rgba8 b) {
    int d = 0;
    for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

}  // namespace test
