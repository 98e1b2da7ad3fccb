// Rendered stage views stay within the software renderer's budget and show the layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/models/stage_environment.h"
#include "content/models/stage_preview.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"

using namespace Velorin::Kivuto;
namespace fs = std::filesystem;

namespace {

struct Gl {
    engine::Window* window = nullptr;
    engine::Renderer* renderer = nullptr;
    std::string error;
};

// Made once and never closed: closing unloads the GL driver, whose allocations would then
// read as leaks.
Gl& gl() {
    static Gl g = [] {
        Gl out;
        out.window = new engine::Window();
        if (!out.window->create("models", 640, 360, {.headless = true, .resizable = false, .vsync = false})) {
            out.error = out.window->error();
            return out;
        }
        out.renderer = new engine::Renderer();
        if (!out.renderer->init()) out.error = out.renderer->error();
        return out;
    }();
    return g;
}

fs::path stageDir() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return fs::path(src ? src : ".") / "assets" / "WorldTemplate";
}

}  // namespace

TEST(StageView, BiggestStageWideAndPlayViewsStayWithinBudget) {
    if (!fs::exists(stageDir() / "stage8.data")) GTEST_SKIP() << "stage8 is not shipped yet";
    Gl& g = gl();
    ASSERT_TRUE(g.error.empty()) << g.error;
    engine::World world;
    StagePreview preview(world);
    ASSERT_TRUE(preview.load(stageDir(), "stage8")) << preview.error();
    ASSERT_EQ(preview.placeTrain("Type99", 6), 6);
    g.renderer->setScreenSize(g.window->drawableSize());
    g.renderer->settings() = stageRenderSettings(false);

    preview.wideView();
    g.renderer->render(world);
    const auto wide = g.renderer->stats();
    engine::RgbaImage img;
    g.renderer->readScreen(img);
    // A few tens of thousands of triangles, drawn in few calls thanks to shared meshes.
    EXPECT_LT(wide.triangles, 40000);
    EXPECT_GT(wide.triangles, 10000);
    EXPECT_LT(wide.drawCalls, 80);
    EXPECT_GT(wide.meshes, 150);

    // The layout shows: many pixels are neither grass nor sky.
    int other = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const engine::Rgba8 c = img.at(x, y);
            const bool green = c.g > c.r + 30 && c.g > c.b + 30;
            const bool sky = c.b > 200 && c.r < 180;
            if (!green && !sky) ++other;
        }
    EXPECT_GT(other, 300);

    preview.playView();
    g.renderer->render(world);
    const auto play = g.renderer->stats();
    EXPECT_LT(play.triangles, 20000);
    EXPECT_GT(play.culled, 50) << "the play camera sees a small part of the stage";
    g.window->swap();
}
