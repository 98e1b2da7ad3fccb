#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "engine/platform/sdl/window.h"

namespace {

// One window for the process: closing it unloads the GL driver, whose allocations would
// then read as leaks.
engine::Window& window() {
    static engine::Window* w = [] {
        auto* win = new engine::Window();
        win->create("window test", 96, 64, {.headless = true, .resizable = true, .vsync = false});
        return win;
    }();
    return *w;
}

TEST(Window, HeadlessWindowGivesAnEs3ContextOfTheAskedSize) {
    engine::Window& w = window();
    ASSERT_TRUE(w.isOpen()) << w.error();
    EXPECT_TRUE(w.headless());
    EXPECT_EQ(w.drawableSize(), glm::ivec2(96, 64));
    EXPECT_NE(w.glVersion().find("OpenGL ES 3"), std::string::npos) << w.glVersion();
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 24);
    w.setFullscreen(true);  // ignored offscreen, never a crash
    EXPECT_FALSE(w.fullscreen());
}

TEST(Window, ReadPixelsReturnsRowsTopDown) {
    engine::Window& w = window();
    ASSERT_TRUE(w.isOpen()) << w.error();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 96, 64);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the upper quarter red: GL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 48, 96, 16);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<std::uint8_t> px = w.readPixels();
    ASSERT_EQ(px.size(), 96u * 64u * 4u);
    EXPECT_EQ(px[0], 255);                         // first row: red
    EXPECT_EQ(px[2], 0);
    const std::size_t last = (63u * 96u) * 4u;     // last row: blue
    EXPECT_EQ(px[last], 0);
    EXPECT_EQ(px[last + 2], 255);
    w.swap();
}

}  // namespace
