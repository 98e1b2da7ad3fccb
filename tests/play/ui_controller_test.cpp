/*
 * Drives the whole play scene through simulated fingers, wheel and keys and checks what reaches
 * the camera rig, the train, the dialogs and the sounds. A test calls load() first, which builds
 * the scene and waits for the train to start, then injects input through frame(), which also
 * advances the world by a sixtieth of a second. Since input and time move together, durations are
 * counted in frames. The fixture's ui and rig pointers belong to the loaded scene and are renewed
 * by each load().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "play/camera_controls.h"
#include "play/fixtures/play_scene.h"
#include "play/fixtures/test_stages.h"
#include "play/game_controller.h"
#include "play/game_scene.h"
#include "play/stage_camera.h"
#include "play/ui_controller.h"
#include "play/world_touch.h"
#include "presentation/tap_effects.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/save_failure_notice.h"
#include "shell/scene_flow.h"
#include "shell/transition.h"
#include "track/pin.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;
using Mode = GameController::CAMERA_MODE;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFinger = 1;

// Stands in as the listener of the game controller and keeps the clip names in order, so that a
// test can tell a sound played once from one repeated on every frame.
struct SoundLog : TrainObserver {
    std::vector<std::string> clips;
    void onSceneSound(std::string_view clip) override { clips.emplace_back(clip); }
    int count(const std::string& clip) const { return static_cast<int>(std::count(clips.begin(), clips.end(), clip)); }
};

// The play scene with pointer and key input going through the event system.
class UIControllerTest : public ::testing::Test {
protected:
    PlayScene scene;
    // These references bind to members of scene, so scene has to stay declared above them.
    engine::Input& input = scene.input;
    engine::EventSystem& events = scene.events;
    SoundLog sounds;
    UIController* ui = nullptr;
    StageCamera* rig = nullptr;
    int runsEnded = 0;

    UIControllerTest() {
        input.setScreenSize({1280, 720});
        // The scene as the program builds it, interface and rig included.
        scene.world.registerScene("Game", [](engine::World& w, engine::Node& root) {
            buildGameScene(w, root, {.report = false});
        });
    }

    // Leaves the game in TRAIN_PLAY with ui and rig set. The stage is written to the scene's
    // folder first because loading finds it there by its id.
    void load(const Stage& stage, int cars = 3) {
        scene.folder.write(stage.meta.world_id, stage);
        scene.load(stage.meta.world_id, trainOfCars(cars));
        ui = scene.world.findFirst<UIController>();
        ASSERT_NE(ui, nullptr);
        // Replaces the end of the run with a counter, so leaving the game can be observed without
        // ending anything.
        ui->flow->endRun = [this] { ++runsEnded; };
        rig = ui->stageCamera;
        ASSERT_NE(rig, nullptr);
        scene.game()->listener = &sounds;
        // The start takes a number of frames; 30, half a second, is the most it may need.
        for (int i = 0; i < 30 && scene.game()->state != GameController::STATE::TRAIN_PLAY; ++i) frame();
        ASSERT_EQ(scene.game()->state, GameController::STATE::TRAIN_PLAY);
    }
    template <class F>
    void frame(F inject) {
        // beginFrame() comes before the injected events and the world's frame after them, so the
        // events are seen in this very frame. Injecting earlier would put them ahead of the
        // frame's start.
        input.beginFrame();
        inject();
        scene.world.frame(kDt);
    }
    void frame() {
        frame([] {});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Asks for the rectangle at the time of the call, so a control that moves or slides in has to
    // be settled first. A missing node fails the test and gives (0, 0) instead of a null access.
    glm::vec2 centreOf(const char* name) const {
        engine::Node* n = scene.world.findNode(name);
        EXPECT_NE(n, nullptr) << name;
        return n ? engine::RectTransform::of(n)->computeScreenRect().center() : glm::vec2(0.0f);
    }
    Mode mode() const { return scene.game()->cameraMode; }
};

TEST_F(UIControllerTest, QuickTapKeepsFollowingAndHoldStopsItUntilRelease) {
    load(lineStage());
    const glm::vec2 middle(640, 420);
    // The chosen spot must hit the touch panel and not a button, or the touches below would test
    // something else.
    ASSERT_EQ(events.raycastUi(scene.world, middle)->name(), "TouchHandlingPanel");

    // A tap of 0.1 s: nothing but the burst.
    frame([&] { input.pointerDown(kFinger, middle); });
    EXPECT_EQ(ui->tapEffects->count, 1);
    // With the press frame, six frames or 0.1 s pass before the release.
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(mode(), Mode::AUTO);
    }
    frame([&] { input.pointerUp(kFinger, middle); });
    frames(20);
    EXPECT_EQ(mode(), Mode::AUTO);
    EXPECT_FALSE(ui->camera->isPauseCameraOnTouch);
    EXPECT_EQ(ui->camera->touchCount, 0);

    // Held still: the follow stops at 0.15 s and the rig stays while the train runs on.
    frame([&] { input.pointerDown(kFinger, middle); });
    // Eight frames with the press make 0.133 s; the three after them reach 0.183 s and so pass the
    // limit of 0.15 s.
    frames(7);
    EXPECT_EQ(mode(), Mode::AUTO) << "0.13 s is not a hold yet";
    frames(3);
    EXPECT_EQ(mode(), Mode::STAY);
    const glm::vec3 held = rig->node()->position();
    frames(60);
    EXPECT_EQ(rig->node()->position(), held);
    const Train* train = scene.game()->train.get();
    const glm::vec3 body = train->bodyPosition(scene.game()->cameraTargetWagonCount);
    // Shows that the rig stood still because the follow stopped, not because the train did.
    EXPECT_GT(glm::distance(body, held), 3.0f) << "the train moved on";

    frame([&] { input.pointerUp(kFinger, middle); });
    EXPECT_EQ(mode(), Mode::AUTO);
    frames(30);
    // The rig aims half a unit above the followed body. Half a second after the release it has to
    // be within 0.5 of that moving target, so it need not match it exactly.
    const glm::vec3 target = train->bodyPosition(scene.game()->cameraTargetWagonCount) + glm::vec3(0, 0.5f, 0);
    EXPECT_LT(glm::distance(rig->node()->position(), target), 0.5f) << "the rig glided back to the train";
}

TEST_F(UIControllerTest, DragOrbitsWithoutStoppingTheFollowAndHeldDragOrbitsFaster) {
    load(lineStage());
    const glm::vec2 start(640, 420);
    const float h0 = rig->horigontal();
    frame([&] { input.pointerDown(kFinger, start); });
    // The finger moves within a frame of the press, before 0.15 s are up, so the touch counts as a
    // drag and not as a hold, even though it rests for 20 frames afterwards.
    frame([&] { input.pointerMove(kFinger, start + glm::vec2(60, 0)); });
    frame([&] { input.pointerMove(kFinger, start + glm::vec2(120, 0)); });
    const float quick = rig->horigontal() - h0;
    EXPECT_GT(quick, 0.0f);
    frames(20);
    EXPECT_EQ(mode(), Mode::AUTO) << "a quick drag never stops the follow";
    frame([&] { input.pointerUp(kFinger, start + glm::vec2(120, 0)); });

    const float h1 = rig->horigontal();
    frame([&] { input.pointerDown(kFinger, start); });
    // 13 frames with the press, 0.217 s, turn the touch into a hold before it moves.
    frames(12);
    ASSERT_EQ(mode(), Mode::STAY);
    frame([&] { input.pointerMove(kFinger, start + glm::vec2(60, 0)); });
    frame([&] { input.pointerMove(kFinger, start + glm::vec2(120, 0)); });
    // The same 120 pixels give 80 / 30, about 2.67 times, the angle. Comparing with the quick drag
    // keeps the pixel scale out of the check.
    EXPECT_NEAR((rig->horigontal() - h1) / quick, 80.0f / 30.0f, 0.05f);
    frame([&] { input.pointerUp(kFinger, start + glm::vec2(120, 0)); });
    EXPECT_EQ(mode(), Mode::AUTO);
}

TEST_F(UIControllerTest, FingersMovingApartZoomInAndTheWheelStandsInForThem) {
    load(lineStage());
    const float z0 = rig->zoom();
    frame([&] { input.pointerDown(1, {500, 420}); });
    frame([&] { input.pointerDown(2, {780, 420}); });
    EXPECT_EQ(ui->camera->touchCount, 2);
    frame([&] { input.pointerMove(2, {880, 420}); });  // 100 pixels further apart
    EXPECT_TRUE(ui->camera->isZoomCameraOnPinch);
    // A smaller zoom value is nearer. The gap grows from 280 to 380 pixels, so the value drops by
    // 100 * 0.03 = 3.
    EXPECT_NEAR(rig->zoom(), z0 - 100.0f * 0.03f, 1e-3f);
    const float h = rig->horigontal();
    frame([&] { input.pointerMove(2, {830, 420}); });  // 50 closer: zoom out
    // The gap is now 330, 50 more than at the start. Both results are measured from z0, so closing
    // the fingers has to undo exactly its share of the opening.
    EXPECT_NEAR(rig->zoom(), z0 - 50.0f * 0.03f, 1e-3f);
    EXPECT_EQ(rig->horigontal(), h) << "a pinch does not orbit";
    frame([&] {
        input.pointerUp(1, {500, 420});
        input.pointerUp(2, {830, 420});
    });
    EXPECT_EQ(ui->camera->touchCount, 0);
    EXPECT_FALSE(ui->camera->isZoomCameraOnPinch);

    const float z1 = rig->zoom();
    frame([&] { input.wheel({0, 2}); });
    // Turning the wheel up brings the camera nearer, like spreading the fingers.
    EXPECT_NEAR(rig->zoom(), z1 - 2 * ui->camera->wheelZoomStep, 1e-4f);
    frame([&] { input.wheel({0, -40}); });
    // Forty steps the other way would go past the range and end at its upper limit.
    EXPECT_FLOAT_EQ(rig->zoom(), 10.0f);
}

TEST_F(UIControllerTest, JoystickAtItsEdgeTurnsTheRigByMinusPointNineAFrame) {
    load(lineStage());
    const glm::vec2 base = centreOf("JoystickOrbit");
    frame([&] { input.pointerDown(kFinger, base); });
    // The finger goes 100 pixels out, but the knob stops at its limit and the vector has length 1,
    // so pulling further does not turn the rig faster.
    frame([&] { input.pointerMove(kFinger, base + glm::vec2(100, 0)); });
    EXPECT_EQ(ui->camera->cameraJoystick->anchoredPosition, glm::vec2(CameraControls::joyStickMoveLimit, 0));
    EXPECT_EQ(ui->camera->cameraJoystickVec, glm::vec2(1, 0));
    // Read after the move has taken effect, so the ten frames that follow are all at full
    // deflection: 10 * -0.9 = -9. The vector has no y part, which leaves the vertical angle as it
    // was.
    const float h = rig->horigontal(), v = rig->vertical();
    frames(10);
    EXPECT_NEAR(rig->horigontal() - h, -9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->vertical(), v);
    frame([&] { input.pointerUp(kFinger, base + glm::vec2(100, 0)); });
    EXPECT_EQ(ui->camera->cameraJoystick->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(ui->camera->cameraJoystickVec, glm::vec2(0, 0));
    const float after = rig->horigontal();
    // Centring the knob has to end the turning as well; a leftover vector would keep the rig going
    // with no finger down.
    frames(5);
    EXPECT_EQ(rig->horigontal(), after);
}

TEST_F(UIControllerTest, ZoomHeldPastTheLimitsStaysThere) {
    load(lineStage());
    const struct {
        const char* button;
        float limit;
    } cases[] = {{"BtnZoomIn", 3.0f}, {"BtnZoomOut", 10.0f}};
    // The cases share one scene, so the second button starts at the limit the first one reached
    // and has to cross the full range from 3 to 10 within its two seconds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const glm::vec2 at = centreOf(c.button);
        frame([&] { input.pointerDown(kFinger, at); });
        frames(120);
        EXPECT_FLOAT_EQ(rig->zoom(), c.limit);
        // The node is checked besides the setting, as its scale is what moves the camera: 0.3 at
        // the near limit and 1 at the far one.
        EXPECT_NEAR(rig->node()->localScale().x, c.limit / 10.0f, 1e-4f);
        frame([&] { input.pointerUp(kFinger, at); });
    }
}

TEST_F(UIControllerTest, HeldAcceleratorAndBrakeSoundOnceAndActEveryFrame) {
    load(lineStage());
    const struct {
        const char* button;
        const char* clip;
        bool faster;
    } cases[] = {{"BtnAccel", "SE304_game_accel", true}, {"BtnBrake", "SE304_game_brake", false}};
    // The accelerator goes first, which gives the brake some speed to take away.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const float before = scene.game()->getSpeedLevel();
        const glm::vec2 at = centreOf(c.button);
        frame([&] { input.pointerDown(kFinger, at); });
        frames(30);
        frame([&] { input.pointerUp(kFinger, at); });
        // The button is down for over 30 frames but its clip sounds once, on the press, while the
        // level goes on changing.
        EXPECT_EQ(sounds.count(c.clip), 1);
        const float after = scene.game()->getSpeedLevel();
        // Together the two comparisons demand a change of more than 0.05 in the right direction;
        // no change at all fails one of them for either button.
        EXPECT_EQ(after > before + 0.05f, c.faster) << before << " -> " << after;
        EXPECT_EQ(after < before - 0.05f, !c.faster) << before << " -> " << after;
    }
    // The needle shows the level: 90 degrees at rest, -90 at full speed.
    EXPECT_NEAR(ui->speedPointer->rotation, 90.0f - 180.0f * scene.game()->getSpeedLevel(), 1e-3f);
}

TEST_F(UIControllerTest, KeysDriveAndTurnLikeTheControls) {
    load(lineStage());
    const float before = scene.game()->getSpeedLevel();
    frame([&] { input.keyDown(engine::Key::Up); });
    frames(30);
    frame([&] { input.keyUp(engine::Key::Up); });
    EXPECT_GT(scene.game()->getSpeedLevel(), before + 0.05f);
    EXPECT_EQ(sounds.count("SE304_game_accel"), 1);
    const float h = rig->horigontal();
    frame([&] { input.keyDown(engine::Key::D); });
    // The frame with the key press already turns the rig, so nine more make ten frames of -0.9.
    // The frame of the release adds nothing.
    frames(9);
    frame([&] { input.keyUp(engine::Key::D); });
    EXPECT_NEAR(rig->horigontal() - h, -9.0f, 1e-3f) << "as the joystick at its right edge";
    const int target = scene.game()->cameraTargetWagonCount;
    frame([&] { input.keyDown(engine::Key::B); });
    // One press moves the followed body by one.
    EXPECT_EQ(scene.game()->cameraTargetWagonCount, target - 1);
    EXPECT_EQ(sounds.count("SE303_game_camera_back"), 1);
}

TEST_F(UIControllerTest, VibrationButtonVibratesOnlyWhenTheSettingIsOn) {
    load(lineStage());
    std::vector<int> buzzes;
    // The vibrator is shared by the program and the lambda refers to the local list, so it is
    // taken out again before the list goes out of scope.
    PlatformUtility::setVibrator([&](int ms) { buzzes.push_back(ms); });
    const glm::vec2 at = centreOf("BtnVibrate");
    for (bool on : {true, false}) {
        Define::setIsVibOn(on);
        frame([&] { input.pointerDown(kFinger, at); });
        frame([&] { input.pointerUp(kFinger, at); });
    }
    PlatformUtility::setVibrator(nullptr);
    // The setting is on in the first round and off in the second, so one entry means that the
    // second press was held back.
    EXPECT_EQ(buzzes, std::vector<int>{PlatformUtility::kVeryShortMs});
    EXPECT_EQ(sounds.count("SE901_common_btn_default"), 2) << "every press answers";
}

TEST_F(UIControllerTest, BackKeyOpensTheDialogAndPressedAgainLeaves) {
    load(lineStage());
    auto* cover = ui->transition->CoverCanvasGroup.get();
    // Read right after load(), which returns as soon as the train plays, when the fade has hardly
    // begun.
    EXPECT_GT(cover->alpha, 0.5f) << "the cover fades once the train starts";
    frames(20);
    EXPECT_EQ(cover->alpha, 0.0f);
    EXPECT_FALSE(ui->isReturnDialogShowing());
    frame([&] { input.keyDown(engine::Key::Escape); });
    frame([&] { input.keyUp(engine::Key::Escape); });
    ASSERT_TRUE(ui->isReturnDialogShowing());
    EXPECT_EQ(sounds.count("SE901_common_btn_default"), 1);
    frames(5);
    auto* panel = ui->subPanelReturn->node()->getComponent<engine::CanvasGroup>();
    // A few frames after the key the alpha has to lie strictly between its ends, which tells a
    // fade from a jump.
    EXPECT_GT(panel->alpha, 0.0f);
    EXPECT_LT(panel->alpha, 1.0f) << "still fading in";
    // The second press comes through another key, U, while the dialog is showing.
    frame([&] { input.keyDown(engine::Key::U); });
    frame([&] { input.keyUp(engine::Key::U); });
    EXPECT_EQ(runsEnded, 0) << "the cover comes down first";
    // Pressed again while the cover is coming down. The run must still end a single time, so a
    // leave already under way ignores further presses.
    frame([&] { input.keyDown(engine::Key::U); });
    frames(30);
    EXPECT_EQ(cover->alpha, 1.0f);
    EXPECT_EQ(runsEnded, 1) << "no creation scene yet: the run ends, once";
}

TEST_F(UIControllerTest, NoClosesTheDialogBackToItsHiddenState) {
    load(lineStage());
    // Opens the dialog by calling the action itself, without a key, and gives it 40 frames to
    // settle at its shown position.
    ui->actionBackToCreation();
    frames(40);
    engine::Node* dialog = ui->subPanelReturn->node()->find("Dialog");
    EXPECT_EQ(engine::RectTransform::of(dialog)->anchoredPosition, UIController::kDialogShown);
    EXPECT_FLOAT_EQ(dialog->getComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // Looked up after the dialog has settled, so the press lands where the button really is.
    const glm::vec2 no = centreOf("No");
    frame([&] { input.pointerDown(kFinger, no); });
    frame([&] { input.pointerUp(kFinger, no); });
    EXPECT_EQ(sounds.count("SE902_common_btn_close"), 1);
    frames(20);
    EXPECT_FALSE(ui->isReturnDialogShowing());
    // Position and alpha both have to return to their hidden values, since the next opening
    // animates from there.
    EXPECT_EQ(engine::RectTransform::of(dialog)->anchoredPosition, UIController::kDialogHidden);
    EXPECT_EQ(dialog->getComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(runsEnded, 0);
}

// A component that carries just the banner's measurements, so a test can set them without real
// advertisements.
struct FakeAdClient : engine::Component, Velorin::Helper::Ads::BannerSpace {};

TEST_F(UIControllerTest, BottomStripKeepsItsPlaceWithoutAnAdClientAndRisesAboveABanner) {
    load(lineStage());
    frames(10);
    EXPECT_EQ(ui->Bottom->anchoredPosition, glm::vec2(0, 0));

    // The node hangs under the persistent root, outside the scene, so the next load leaves it
    // alone and the new interface can find it.
    auto* ad = scene.world.persistentRoot().addChild("GoogleMobileAdsClient")->addComponent<FakeAdClient>();
    ad->bannerHeightInPixels = 100;
    ad->bannerMarginPixels = 10;
    ad->safeAreaOffsetPixels = 20;
    scene.load(std::string("stage4"), trainOfCars(3));
    // The load built a new interface, so the pointer is fetched again. rig is not refreshed here
    // and must not be used after this.
    ui = scene.world.findFirst<UIController>();
    frames(2);
    EXPECT_EQ(ui->googleMobileAdsClient, ad);
    // Height, margin and safe area add up to 130 screen pixels; on a canvas 750 units high over a
    // 720 pixel screen that is about 135.4 units.
    EXPECT_NEAR(ui->Bottom->anchoredPosition.y, 750.0f * 130.0f / 720.0f, 1e-3f);
    // The change flag is cleared once the strip has been moved.
    EXPECT_FALSE(ad->isChangeBannerHeightInPixels);
}

TEST_F(UIControllerTest, TappingAPointFlipsItAndTheTrainFromTheTrunkTakesTheBranch) {
    // The train starts two rails before the point (pin 110) and runs towards it.
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapped" : "left alone");
        Stage st = pointStage("stage3");
        // Starts the train on the trunk ahead of the point. It has to be set before load(), which
        // writes the stage out.
        st.meta.first_target_rail_id = 8;
        load(st, 1);
        Pin* point = scene.game()->pinById(110);
        ASSERT_TRUE(point && point->isPoint());
        const Pin::SWITCH_STATE before = point->switchState;
        if (tap) {
            // Look at the point for the tap, then follow the train again.
            engine::Node* collider = point->node()->find("Point/PointCollider");
            // With the follow stopped the rig can be put over the point by hand; in AUTO it would
            // go back to the train. The frame afterwards lets the change take effect before the
            // screen position is worked out.
            scene.game()->cameraMode = Mode::STAY;
            rig->node()->setPosition(collider->position());
            frame();
            const glm::vec3 s = rig->cam->worldToScreen(collider->position() + glm::vec3(0, 0.5f, 0));
            // A positive depth means that the point lies in front of the camera, so its screen
            // position makes sense.
            ASSERT_GT(s.z, 0.0f);
            ASSERT_EQ(events.raycastUi(scene.world, {s.x, s.y})->name(), "TouchHandlingPanel");
            frame([&] { input.pointerDown(kFinger, {s.x, s.y}); });
            frame([&] { input.pointerUp(kFinger, {s.x, s.y}); });
            EXPECT_NE(point->switchState, before);
            scene.game()->cameraMode = Mode::AUTO;
        }
        float maxZ = 0.0f;
        const Train* train = scene.game()->train.get();
        for (int i = 0; i < 60 * 15; ++i) {
            frame();
            // The trunk keeps z near 0, so the largest z of any body at any time within the 15
            // seconds tells whether the train entered the branch.
            for (int b = 0; b < train->placedCount(); ++b) maxZ = std::max(maxZ, train->bodyPosition(b).z);
        }
        EXPECT_EQ(maxZ > 1.0f, tap) << "max z " << maxZ;
    }
}

// On a phone's screen a lever answers anywhere within a circle as wide as the accelerator
// around it, a good deal larger than the lever's own picture, at any zoom; a press further
// away leaves the point alone.
TEST_F(UIControllerTest, ALeverAnswersWithinTheAcceleratorsSizeOnAPhone) {
    input.setScreenSize({1334, 750});
    Stage st = pointStage("stage3");
    st.meta.first_target_rail_id = 3;  // the train stays well away from the point
    load(st, 1);
    scene.game()->trainPauseStart();
    WorldTouch* touch = ui->worldTouch.get();
    ASSERT_TRUE(touch);
    Pin* point = scene.game()->pinById(110);
    ASSERT_TRUE(point && point->isPoint());
    engine::RectTransform* accel = engine::RectTransform::of(scene.world.findNode("BtnAccel"));
    ASSERT_TRUE(accel);
    const engine::Canvas* canvas = touch->canvas.get();
    ASSERT_TRUE(canvas);
    // The button's longer side, turned from canvas units into screen pixels by the canvas scale.
    // The lever's target is compared in these pixels.
    const float accelPixels = std::max(accel->sizeDelta.x, accel->sizeDelta.y) * canvas->scaleFactor();
    EXPECT_GE(touch->targetPixels(), accelPixels - 0.5f);

    scene.game()->cameraMode = Mode::STAY;
    // The camera is given the phone's size too, so its projection matches the pointer positions.
    rig->cam->setScreenSize(1334, 750);
    // Both ends of the zoom range are tried, as the lever's picture changes size with the distance
    // while the target must not fall below the button's.
    for (float zoom : {rig->zoomRange.x, rig->zoomRange.y}) {
        SCOPED_TRACE(zoom);
        rig->place(0.0f, 40.0f, zoom);
        rig->node()->setPosition(point->node()->position());
        frame();
        const auto at = touch->leverOnScreen(*point);
        ASSERT_TRUE(at);
        // The lever's picture (its collider's box) on the screen, for comparison.
        engine::Node* collider = point->node()->find("Point/PointCollider");
        const glm::vec3 a = rig->cam->worldToScreen(collider->position() + glm::vec3(-1, 0, -1));
        const glm::vec3 b = rig->cam->worldToScreen(collider->position() + glm::vec3(1, 1, 1));
        // A radius in pixels, hence the doubling when it is compared with the button's width.
        const float r = touch->reachOf(*point);
        EXPECT_GE(2.0f * r, accelPixels - 0.5f);
        EXPECT_GT(2.0f * r, glm::distance(glm::vec2(a), glm::vec2(b))) << "the target is no larger than the lever";
        // Read anew in each round, because the near press of the first round has left the point
        // switched over.
        const Pin::SWITCH_STATE before = point->switchState;
        for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-0.7f, -0.7f)}) {
            // Twelve pixels outside the circle. The diagonal direction has a length of 0.99, which
            // still leaves it beyond the edge.
            const glm::vec2 far = *at + dir * (r + 12.0f);
            frame([&] { input.pointerDown(kFinger, far); });
            frame([&] { input.pointerUp(kFinger, far); });
            EXPECT_EQ(point->switchState, before) << "a press beyond the target flipped the point";
        }
        // Four pixels or a little more inside a circle as wide as the button, so the press is well
        // off the lever's centre but must still count.
        const glm::vec2 near = *at + glm::vec2(0.7f, -0.7f) * (0.5f * accelPixels - 4.0f);
        ASSERT_EQ(events.raycastUi(scene.world, near)->name(), "TouchHandlingPanel");
        frame([&] { input.pointerDown(kFinger, near); });
        frame([&] { input.pointerUp(kFinger, near); });
        EXPECT_NE(point->switchState, before) << "a press at the edge of the target left the point";
    }
}

}  // namespace

TEST_F(UIControllerTest, AFailedSaveIsShownOnceAsAPictureThatATapTakesAway) {
    load(lineStage());
    frames(2);
    EXPECT_EQ(scene.world.findNode("SaveFailed"), nullptr);
    // The data folder's name taken by a file: the next save of a setting fails.
    const auto taken = scene.data.path() / "taken";
    { std::ofstream(taken) << "x"; }
    // The data folder is now a plain file, so nothing can be stored inside it. The shared store is
    // reopened to make it use the new place before the setting is changed.
    engine::Files::setDataDir(taken);
    engine::PreferenceStore::reopenShared();
    Define::setIsSEOn(true);
    // If the save had not failed there would be nothing to show, so the test ends here in that
    // case.
    ASSERT_EQ(Define::saveFailures(), 1u);
    frame();
    engine::Node* picture = scene.world.findNode("SaveFailed");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getComponent<engine::Image>()->sprite, "PlayUI/SaveFailed");
    EXPECT_TRUE(picture->activeInHierarchy());
    // More failures add nothing; a tap on the picture takes it away, for good.
    Define::setIsSEOn(false);
    frame();
    const glm::vec2 at = centreOf("SaveFailed");
    frame([&] { input.pointerDown(kFinger, at); });
    frame([&] { input.pointerUp(kFinger, at); });
    frames(2);
    EXPECT_EQ(scene.world.findNode("SaveFailed"), nullptr);
    // The third save also fails, and the counter goes on to 3, but a picture once dismissed does
    // not return.
    Define::setIsSEOn(true);
    frames(2);
    EXPECT_EQ(scene.world.findNode("SaveFailed"), nullptr);
    EXPECT_EQ(Define::saveFailures(), 3u);
}

TEST_F(UIControllerTest, TheSaveFailurePictureGoesByItself) {
    load(lineStage());
    const auto taken = scene.data.path() / "taken";
    { std::ofstream(taken) << "x"; }
    engine::Files::setDataDir(taken);
    engine::PreferenceStore::reopenShared();
    Define::setIsVibOn(false);
    frame();
    ASSERT_NE(scene.world.findNode("SaveFailed"), nullptr);
    // The division gives frames and the cast drops any fraction; two extra frames make up for that
    // and for the one in which the picture is removed.
    frames(static_cast<int>(SaveFailureNotice::kShowSeconds / kDt) + 2);
    EXPECT_EQ(scene.world.findNode("SaveFailed"), nullptr);
}
