// The won train on its stage, drawn: the stage's camera draws it into the result page's
// picture, the scene's own camera never sees it, and a closed result shows it no more.
#include <gtest/gtest.h>

#include "content/models/mesh_builder.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "miles/mile_controller.h"
#include "miles/miles_host.h"
#include "miles/miles_screen.h"
#include "play/catalogue/train_define.h"
#include "shell/define.h"
#include "support/temp_dir.h"

using namespace Velorin::Kivuto;

namespace {

// The result is judged by pixels alone, so the host has no train atlas to give and drops the news
// of an unlocked train.
struct Host : MilesHost {
    std::shared_ptr<const engine::TextureAtlas> trainAtlas() const override { return nullptr; }
    std::string_view trainAtlasName() const override { return "TrainAtlas"; }
    void trainUnlocked(const std::string&) override {}
};

class MilesStageGl : public test::GlTest {
protected:
    // Green pixels in the middle of the screen, where the stage's picture lies.
    int green(const engine::RgbaImage& img) const {
        // Looks at the middle half of the width and of the height, a quarter of the screen. A
        // pixel counts only with strong green and weak red and blue, so the camera's pale clear
        // colour, with red at 0.8 or about 204, stays out.
        int n = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
                const engine::Rgba8 c = img.at(x, y);
                n += c.g > 120 && c.r < 90 && c.b < 90;
            }
        return n;
    }
};

TEST_F(MilesStageGl, TheWonTrainIsDrawnOnTheResultPageByTheStageCameraAlone) {
    engine::Log::setEnabled(false);
    TempDir data{"kivuto-miles-gl"};
    Define::useDataFolder(data.path());
    std::vector<std::string> others = TrainDefine::Instance().completeTrainList();
    // Type55 is left as the one train not owned, so the roulette has just that one to give; the
    // template registered below carries the same name.
    std::erase(others, std::string("Type55"));
    Define::setAvailableTrainList(others);
    Define::setCurrentMile(95);
    Define::playTime = 600.0f;

    engine::World w;
    engine::TweenManager tweens(w);
    w.provide(renderer_);
    // Pure green, so that green() can tell the car from the page around it.
    w.templates().add("Type55_01", [](engine::Node& root) {
        MeshBuilder b;
        b.box(translate({0, 0.8f, 0}), {1.4f, 1.6f, 3.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
        root.addComponent<engine::MeshRenderer>(b.finish());
    });
    engine::Node* eye = w.sceneRoot().addChild("Main Camera");
    eye->setPosition({0, 0, -10});
    auto* camera = eye->addComponent<engine::Camera>();
    camera->clearColor = {0.8f, 0.9f, 1.0f, 1.0f};
    engine::Node* canvas = w.sceneRoot().addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    Host host;
    MileController* mile = buildMilesScreen(*canvas, w, host);

    auto runUntil = [&](MileController::Phase p) {
        // Gives up after 1200 frames, 20 seconds of world time, so a phase that never comes fails
        // instead of hanging.
        for (int i = 0; i < 60 * 20 && mile->phase() != p; ++i) w.frame(1.0f / 60.0f);
        ASSERT_EQ(mile->phase(), p);
    };
    runUntil(MileController::Phase::Spinning);
    EXPECT_EQ(green(frame(w)), 0) << "nothing green before the win";
    mile->actionStopRoulette();
    runUntil(MileController::Phase::Result);
    // The phase alone does not say the page is fully in view, so one more second runs before the
    // pixels are counted.
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60.0f);
    ASSERT_TRUE(mile->rewardWagonForDisp);
    EXPECT_GT(green(frame(w)), 40) << "the car shows in the result page";

    // Through the scene's own camera alone, without the canvas: nothing of it.
    canvas->setActive(false);
    // With the canvas off, the result page's picture cannot add green; a count above 0 here would
    // mean this camera sees the train itself.
    renderer_->render(w, camera);
    engine::RgbaImage own;
    renderer_->readScreen(own);
    EXPECT_EQ(green(own), 0);
    canvas->setActive(true);

    mile->actionTrainResultClose();
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60.0f);
    EXPECT_EQ(green(frame(w)), 0);
    // The world gives up the fixture's renderer before both go. The data folder is a process-wide
    // setting, so it is cleared first and the shared store reopened after, or later tests would
    // still rest on this test's temporary folder.
    w.withdraw(renderer_);
    Define::resetTransientValues();
    engine::Files::setDataDir({});
    engine::PreferenceStore::reopenShared();
}

}  // namespace
