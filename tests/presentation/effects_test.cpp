/*
 * Runs small presentation effects in a bare engine world, in steps of 1/60 s, and compares
 * position, scale, turn and opacity with values worked out for chosen moments. The shared fixture
 * owns the world, the tween manager and a clock that advances with the frames. The tests build the
 * child nodes first, add the effect's component, start it by a call or by activating its root, and
 * run the clock to the next moment. Expected values come from the engine's own ease functions or
 * from hand-worked fractions. Where an effect ends or is hidden, the count of active tweens shows
 * whether anything was left running.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/btn_animation.h"
#include "presentation/destroy_fx.h"
#include "presentation/do_animation_get.h"
#include "presentation/do_animation_icon_new.h"
#include "presentation/do_animation_rarity_star.h"
#include "presentation/do_animation_star.h"
#include "presentation/do_animation_star2.h"
#include "presentation/effect1.h"
#include "presentation/fx_tweens.h"
#include "presentation/loading_obj.h"

using namespace Velorin::Kivuto;
using engine::Node;
using engine::RectTransform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The order of the members matters: the tween manager is built on the world, so the world must be
// declared before it. Derived fixtures use both in their own initialisers.
class EffectsTest : public ::testing::Test {
protected:
    engine::World world;
    engine::TweenManager tweens{world};
    double now = 0.0;

    // Runs until `seconds` after the test's start (frames of 1/60 s).
    void runTo(double seconds) {
        // Whole frames are run, so the clock may pass the asked time by part of one: runTo(0.28)
        // makes 17 frames and stops at 0.2833. The 1e-4 of slack keeps rounding in the sum from
        // adding a frame when the time falls on a boundary. A time already passed runs nothing.
        while (now + 1e-4 < seconds) {
            world.frame(kFrame);
            now += kFrame;
        }
    }
    // A canvas element with a picture, so it has an opacity.
    static Node* element(Node* parent, const std::string& name, glm::vec2 at = {0, 0}) {
        Node* n = parent->addChild(name);
        RectTransform::of(n)->anchoredPosition = at;
        n->addComponent<engine::Image>();
        return n;
    }
    static float y(Node* n) { return RectTransform::of(n)->anchoredPosition.y; }
    static float x(Node* n) { return RectTransform::of(n)->anchoredPosition.x; }
};

// --- Effect1 ----------------------------------------------------------------------

class Effect1Test : public EffectsTest {
protected:
    // These initialisers run from top to bottom, and quad() hangs its node under root, so root has
    // to come first.
    Node* root = world.sceneRoot().addChild("Effect1");
    Node* a = quad("Effect1_1a");
    Node* b = quad("Effect1_1b");
    Node* glow = quad("Effect1_2");
    engine::ParticleEmitter* particles = nullptr;
    Effect1* fx = nullptr;

    Effect1Test() {
        particles = root->addChild("Particle")->addComponent<engine::ParticleEmitter>();
        // With a lifetime of 10 s no particle dies during a test, so aliveCount tells how many
        // were sprayed: 5 for one run, 10 for two, within the limit of 20.
        particles->settings.burst = 5;
        particles->settings.maxParticles = 20;
        particles->settings.lifetime = {10.0f, 10.0f};
        fx = root->addComponent<Effect1>();
        fx->Reset();
        // A frame of zero length runs the world once without moving time, so `now` still agrees
        // with it at 0.
        world.frame(0.0f);
    }
    Node* quad(const char* name) {
        Node* n = root->addChild(name);
        n->addComponent<engine::Sprite>();
        return n;
    }
    void expectAtRest() {
        for (Node* q : {a, b, glow}) {
            SCOPED_TRACE(q->name());
            EXPECT_FALSE(q->activeSelf());
            EXPECT_NEAR(fx::scale(q).x, 1.0f, 1e-5f);
            EXPECT_EQ(fx::alpha(q), 0.0f);
        }
        EXPECT_NEAR(fx::rotationZ(a), 180.0f, 1e-3f);
        EXPECT_NEAR(fx::rotationZ(b), 180.0f, 1e-3f);
    }
};

// The moments fit a wait of 0.3 s and a run of 1 s: 0.8 is the middle and 1.3 the end. The two
// quads turn opposite ways from 180 degrees, one to 225 and the other to 135.
TEST_F(Effect1Test, WaitsThenTurnsGrowsAndFlashesThenRests) {
    expectAtRest();
    fx->Invoke();
    for (Node* q : {a, b, glow}) EXPECT_TRUE(q->activeSelf());
    runTo(0.28);
    EXPECT_NEAR(fx::scale(a).x, 1.0f, 1e-5f) << "still waiting";
    EXPECT_EQ(particles->aliveCount(), 0);
    // Wide bounds on purpose: they prove direction and progress without fixing the shape of the
    // easing curve.
    runTo(0.8);  // half-way
    EXPECT_GT(fx::rotationZ(a), 185.0f);
    EXPECT_LT(fx::rotationZ(a), 225.0f);
    EXPECT_LT(fx::rotationZ(b), 175.0f);
    EXPECT_GT(fx::rotationZ(b), 135.0f);
    EXPECT_GT(fx::scale(glow).x, 1.5f);
    EXPECT_GT(fx::alpha(a), 0.0f);
    EXPECT_EQ(particles->aliveCount(), 5) << "the spray came at 0.5 s";
    runTo(1.28);
    EXPECT_NEAR(fx::rotationZ(a), 225.0f, 1.0f);
    EXPECT_NEAR(fx::rotationZ(b), 135.0f, 1.0f);
    EXPECT_NEAR(fx::scale(b).x, 3.0f, 0.05f);
    runTo(1.35);
    expectAtRest();
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Effect1Test, InvokedTwiceWithinItsRunTheFirstEndRestsTheQuadsWhileTheSecondRuns) {
    // A straight curve makes the scale rise steadily, so growth between 1.4 and 1.5 s can be seen
    // later in the test.
    fx->easingCurve1 = engine::AnimationCurve::linear(0, 0, 1, 1);
    fx->Invoke();
    runTo(0.5);
    // The second run starts at 0.5 s and so ends near 1.8, while the first ends near 1.3. Between
    // the two, the quads are hidden but still driven.
    fx->Invoke();
    runTo(1.32);  // the first has ended and put the quads to rest
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(tweens.activeCount(), 1u) << "the second is still running";
    runTo(1.4);
    const float scaleThen = fx::scale(a).x;
    runTo(1.5);
    EXPECT_GT(fx::scale(a).x, scaleThen) << "and still drives the hidden quads";
    EXPECT_FALSE(a->activeSelf());
    runTo(1.85);
    expectAtRest();
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(particles->aliveCount(), 10) << "the spray came once for each";
}

// --- DestroyFx and BtnAnimation --------------------------------------------------------

TEST_F(EffectsTest, DestroyFxRemovesItsObjectAfterTheParticleDuration) {
    world.time().timeScale = 0.5f;  // game time: 0.7 s take 1.4 s
    Node* n = world.sceneRoot().addChild("Sparkle");
    auto* e = n->addComponent<engine::ParticleEmitter>();
    e->settings.duration = 0.7f;
    n->addComponent<DestroyFx>();
    Node* bare = world.sceneRoot().addChild("NoParticles");
    bare->addComponent<DestroyFx>();
    // The Ref turns false once the node is destroyed; the raw pointer could not tell.
    engine::Ref<Node> ref = n;
    runTo(1.35);
    EXPECT_TRUE(ref);
    runTo(1.45);
    EXPECT_FALSE(ref);
    runTo(3.0);
    EXPECT_EQ(world.sceneRoot().find("NoParticles"), bare) << "nothing to wait for: left alone";
}

class BtnAnimationTest : public EffectsTest {
protected:
    Node* n = element(&world.sceneRoot(), "Button", {0, 100});
    engine::Button* button = n->addComponent<engine::Button>();
    BtnAnimation* anim = n->addComponent<BtnAnimation>();
    std::vector<double> calls;

    BtnAnimationTest() {
        // `now` is advanced after the frame returns, so a call is logged with the time at which
        // its frame began.
        anim->onClick.add([this] { calls.push_back(now); });
        world.frame(0.0f);
    }
};

TEST_F(BtnAnimationTest, ClickDipsTheButtonThenRunsItsActions) {
    button->press();
    runTo(0.05);  // going down, with the default ease
    // The dip is 4 units in 0.06 s. At 0.05 s the ease-out quad has reached about 0.972, so the
    // button stands near 96.1.
    EXPECT_NEAR(y(n), 100.0f - 4.0f * engine::evaluateEase(engine::Ease::OutQuad, 0.05f / 0.06f), 0.01f);
    EXPECT_TRUE(calls.empty());
    runTo(0.14);
    EXPECT_FLOAT_EQ(y(n), 100.0f);
    ASSERT_EQ(calls.size(), 1u);
    // Down and up take 0.06 s each. An action due at 0.12 falls in the frame from 0.1167 to 0.1333
    // and is logged as 0.1167, well inside the tolerance of 0.025.
    EXPECT_NEAR(calls[0], 0.12, 1.5 * kFrame);
}

TEST_F(BtnAnimationTest, QuickTapsEachRunTheActionsAndTheButtonComesBackToRest) {
    for (int i = 0; i < 3; ++i) {
        button->press();
        // Rounds up to two frames, so the next press comes after 0.033 s, while the earlier dip of
        // 0.12 s is still going.
        runTo(now + 0.03);
    }
    runTo(0.5);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(y(n), 100.0f) << "overlapping dips leave no drift";
    // Shows that the rest height is taken anew for a later press: the dip must start from 40, not
    // go back to 100.
    RectTransform::of(n)->anchoredPosition.y = 40.0f;  // moved by the layout since
    button->press();
    runTo(0.55);
    EXPECT_NEAR(y(n), 40.0f - 4.0f * engine::evaluateEase(engine::Ease::OutQuad, 0.05f / 0.06f), 0.01f);
}

// --- lettering and icons -------------------------------------------------------------------

TEST_F(EffectsTest, GetLettersHopInTurnEveryCycleAndStopWhenHidden) {
    Node* root = world.sceneRoot().addChild("Get");
    for (const auto& l : DoAnimationGet::kLetters) element(root, l.name);
    auto* get = root->addComponent<DoAnimationGet>();
    Node* g = root->find("G");
    Node* e = root->find("E");
    get->Animate();
    // Times in 24ths of a second; even ones fall on a frame. G: squash 16-19, up 19-23,
    // down 23-27, back 27-30; E three 24ths later.
    struct Check {
        int at;
        float gY, gScale, eY, eScale;
    };
    // Row 20: G is a quarter into its rise (19 to 23), so it stands at 20 / 4 = 5 and its scale at
    // 0.9 + 0.2 / 4 = 0.95. E is a third into its squash. The last row repeats row 22 one cycle of
    // 54 later.
    const Check checks[] = {
        {18, 0.0f, 1.0f - 0.1f * 2 / 3, 0.0f, 1.0f},   {20, 5.0f, 0.95f, 0.0f, 1.0f - 0.1f / 3},
        {22, 15.0f, 1.05f, 0.0f, 0.9f},                {24, 15.0f, 1.05f, 10.0f, 1.0f},
        {26, 5.0f, 0.95f, 20.0f, 1.1f},                {28, 0.0f, 0.9f + 0.1f / 3, 10.0f, 1.0f},
        {30, 0.0f, 1.0f, 0.0f, 0.9f},                  {54 + 22, 15.0f, 1.05f, 0.0f, 0.9f},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // This kFrame is the effect's unit of 1/24 s, not the 1/60 s step of this file.
        runTo(c.at * DoAnimationGet::kFrame);
        EXPECT_NEAR(y(g), c.gY, 0.05f);
        EXPECT_NEAR(fx::scale(g).y, c.gScale, 0.005f);
        EXPECT_NEAR(y(e), c.eY, 0.05f);
        EXPECT_NEAR(fx::scale(e).y, c.eScale, 0.005f);
        EXPECT_EQ(fx::scale(g).x, 1.0f);
    }
    // No frame is run after hiding, so the sequence must be dropped by the deactivation itself.
    root->setActive(false);
    EXPECT_FALSE(get->seq.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

class IconNewTest : public EffectsTest {
protected:
    Node* root = world.sceneRoot().addChild("IconNew");
    Node* mask = root->addChild("Mask");
    Node* light = element(mask, "Light");
    Node* white = element(root, "White");

    IconNewTest() {
        mask->addComponent<engine::CanvasGroup>();
        // Switched off before the component is added, so the cycle starts when a test activates
        // the root, at a time it knows.
        root->setActive(false);
        root->addComponent<DoAnimationIconNew>();
    }
};

TEST_F(IconNewTest, ShineSweepsAndBlinksEveryCycle) {
    root->setActive(true);
    runTo(0.2 + 0.3);
    // After a wait of 0.2 s the light crosses from -70 to 70 in 0.7 s; 0.3 s into that it is at
    // -10.
    EXPECT_NEAR(x(light), -70.0f + 140.0f * 0.3f / 0.7f, 0.01f);
    EXPECT_NEAR(fx::alpha(mask), 1.0f, 0.01f);
    EXPECT_NEAR(fx::alpha(white), 0.9f, 0.01f);
    runTo(0.2 + 0.75);
    EXPECT_NEAR(x(light), 70.0f, 0.01f);
    EXPECT_NEAR(fx::alpha(mask), 0.0f, 0.01f);
    runTo(0.2 + 1.9 + 0.35);  // the second sweep is where the first was
    // The middle of the second sweep. The light moves 200 units a second, 3.33 a frame, so a
    // tolerance of 3 allows less than one frame of slip.
    EXPECT_NEAR(x(light), 0.0f, 3.0f);
}

TEST_F(IconNewTest, DeactivatedMidCycleItStartsAFreshCycleNextTime) {
    root->setActive(true);
    runTo(0.2 + 0.55);  // light at 40, mask fading
    // Kept to compare with the count after reactivation: a fresh cycle must start as many tweens
    // as the first had.
    const std::size_t running = tweens.activeCount();
    root->setActive(false);
    EXPECT_EQ(tweens.activeCount(), 0u) << "the old cycle is dropped";
    // Hiding leaves the light where it was. It jumps back to -70 when the next sweep begins, not
    // when the root is activated, which is why it may still be read here during the new wait.
    const float stoppedAt = x(light);
    runTo(2.0);
    EXPECT_EQ(x(light), stoppedAt);
    root->setActive(true);
    EXPECT_EQ(tweens.activeCount(), running);
    runTo(2.0 + 0.15);
    EXPECT_EQ(x(light), stoppedAt) << "waits its 0.2 s again";
    runTo(2.0 + 0.2 + 0.35);
    EXPECT_NEAR(x(light), 0.0f, 3.0f) << "a new sweep from the start, not the rest of the old one";
}

// --- stars -----------------------------------------------------------------------------

TEST_F(EffectsTest, RarityStarLandsAfterItsDelayAndItsEchoSpreads) {
    Node* root = world.sceneRoot().addChild("Rarity");
    root->setActive(false);
    Node* star = element(root, "Star");
    Node* echo = element(root, "StarAlter");
    auto* anim = root->addComponent<DoAnimationRarityStar>();
    anim->delay = 0.5f;
    // The second play starts from what the first left behind, so it fails if activation does not
    // set the starting values again.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        const double t0 = now;
        root->setActive(true);
        EXPECT_EQ(fx::alpha(star), 0.0f) << "hidden through the delay";
        EXPECT_EQ(fx::scale(star).x, 3.0f);
        runTo(t0 + 0.6);
        // The star lands 0.208 s after the delay. At 0.1 s it is 0.48 of the way, so its scale is
        // about 2.04 on the way from 3 to 1.
        const float p = 0.1f / 0.208f;
        EXPECT_NEAR(fx::scale(star).x, 3.0f - 2.0f * p, 0.01f);
        EXPECT_NEAR(fx::alpha(star), p, 0.01f);
        EXPECT_EQ(fx::alpha(echo), 0.0f);
        runTo(t0 + 0.75);  // the echo flashed at the landing and fades, ease-out cubic
        EXPECT_NEAR(fx::alpha(star), 1.0f, 1e-4f);
        // The landing is at 0.5 + 0.208 = 0.708 s and the echo takes 0.416 s from there, so 0.75 s
        // is about a tenth of its course.
        const float q = (0.75f - 0.708f) / 0.416f;
        EXPECT_NEAR(fx::alpha(echo), 0.55f * (1.0f - engine::evaluateEase(engine::Ease::OutCubic, q)), 0.01f);
        EXPECT_NEAR(fx::scale(echo).x, 1.0f + 1.77f * engine::evaluateEase(engine::Ease::OutSine, q), 0.01f);
        runTo(t0 + 0.5 + 0.333);
        // After landing the star swells to 1.1 and then settles at 1.
        EXPECT_NEAR(fx::scale(star).x, 1.1f, 0.01f);
        runTo(t0 + 0.5 + 0.63);
        EXPECT_NEAR(fx::scale(star).x, 1.0f, 1e-3f);
        EXPECT_NEAR(fx::scale(echo).x, 2.77f, 1e-3f);
        EXPECT_NEAR(fx::alpha(echo), 0.0f, 1e-3f);
        root->setActive(false);
    }
}

TEST_F(EffectsTest, StarRisesBrightensThenShrinksAwayOnEveryActivation) {
    Node* root = world.sceneRoot().addChild("Star");
    root->setActive(false);
    // Placed away from the origin so that the reset to (0, 0) on activation can be seen.
    Node* fig = element(root, "StarFig", {30, -50});
    root->addComponent<DoAnimationStar>();
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        const double t0 = now;
        root->setActive(true);
        EXPECT_EQ(RectTransform::of(fig)->anchoredPosition, glm::vec2(0, 0));
        EXPECT_NEAR(fx::alpha(fig), 0.15f, 1e-5f);
        runTo(t0 + 0.25);
        // First leg: 160 units in 0.54 s. At 0.25 s the circular ease-out gives about 0.844, so
        // the figure is at 135 and its opacity at about 0.87.
        const float p = engine::evaluateEase(engine::Ease::OutCirc, 0.25f / 0.54f);
        EXPECT_NEAR(y(fig), 160.0f * p, 0.05f);
        EXPECT_NEAR(fx::alpha(fig), 0.15f + 0.85f * p, 1e-3f);
        runTo(t0 + 0.7);
        // Second leg: 60 more units in 0.375 s while it fades and shrinks. It ends at 0.915 s, so
        // the checks at 0.93 see the final values.
        const float q = (0.7f - 0.54f) / 0.375f;
        EXPECT_NEAR(y(fig), 160.0f + 60.0f * engine::evaluateEase(engine::Ease::OutCirc, q), 0.05f);
        EXPECT_NEAR(fx::alpha(fig), 1.0f - engine::evaluateEase(engine::Ease::OutCubic, q), 1e-3f);
        runTo(t0 + 0.93);
        EXPECT_NEAR(y(fig), 220.0f, 1e-3f);
        EXPECT_NEAR(fx::alpha(fig), 0.0f, 1e-4f);
        EXPECT_NEAR(fx::scale(fig).x, 0.2f, 1e-4f);
        root->setActive(false);
    }
}

TEST_F(EffectsTest, ShootingStarFliesEachCycleAndStartsAfreshAfterBeingHidden) {
    Node* root = world.sceneRoot().addChild("Shooting");
    root->setActive(false);
    Node* star = element(root->addChild("StarAxis"), "Star");
    auto* anim = root->addComponent<DoAnimationStar2>();
    anim->delay = 0.3f;
    root->setActive(true);
    EXPECT_NEAR(fx::scale(star).x, 1.2f, 1e-5f);
    runTo(0.3 + 1.26);
    EXPECT_NEAR(x(star), 325.0f, 1e-3f);
    EXPECT_NEAR(fx::rotationZ(star), 540.0f, 1e-2f);
    EXPECT_NEAR(fx::alpha(star), 0.0f, 1e-4f);
    // The delay is waited again in each cycle: 0.3 + 1.875 ends the first one, and 0.3 more starts
    // the flight.
    const double second = 0.3 + 1.875 + 0.3;  // the next flight begins
    runTo(second + 0.05);
    EXPECT_LT(x(star), 60.0f);
    EXPECT_GT(fx::alpha(star), 0.8f);
    EXPECT_LT(fx::rotationZ(star), 100.0f) << "the turn starts over too";
    runTo(second + 0.6);
    const float midFlight = x(star);
    root->setActive(false);
    EXPECT_EQ(tweens.activeCount(), 0u);
    root->setActive(true);
    // 0.2 s is still inside the delay of 0.3, so the star must not have moved. The next 0.15 s
    // takes it about 0.05 s into a new flight, near the start again.
    runTo(now + 0.2);
    EXPECT_EQ(x(star), midFlight) << "waiting its delay, not going on with the old flight";
    runTo(now + 0.15);
    EXPECT_LT(x(star), 60.0f);
}

// --- the LOADING mark ------------------------------------------------------------------

class LoadingObjTest : public EffectsTest {
protected:
    Node* root = world.sceneRoot().addChild("LoadingObj");
    LoadingObj* mark = nullptr;

    LoadingObjTest() {
        // A height other than 0 tells a true restore of the starting place from a plain reset to
        // zero.
        root->setLocalPosition({0, 2, 0});
        // The letter node climbs and its child turns, so the two motions can be checked apart. The
        // letters must exist before the component is added.
        for (const char* name : LoadingObj::letterNames()) root->addChild(name)->addChild("Face");
        mark = root->addComponent<LoadingObj>();
    }
    Node* letter(const char* name) { return root->find(name); }
};

TEST_F(LoadingObjTest, LettersClimbInAWaveRoundTheRingWhileTheMarkSinks) {
    ASSERT_EQ(mark->objs.size(), 12u);
    EXPECT_EQ(mark->objs.front().get(), letter("O2")) << "the wave starts at the end of the ring";
    EXPECT_EQ(mark->objs.back().get(), letter("L"));
    EXPECT_EQ(mark->children.back().get(), letter("L")->child(0));
    mark->ObjAnimationPlay(true);
    // The height that the letters climb to: 1 at rest, 3 in the first round and 5 in the second.
    EXPECT_EQ(mark->yy, 3.0f);
    runTo(0.15 + 0.5);  // the first letter half-way up, the last not started
    EXPECT_NEAR(letter("O2")->localPosition().y, 1.5f, 0.05f);
    EXPECT_EQ(letter("L")->localPosition().y, 0.0f);
    runTo(0.15 + 1.02);
    EXPECT_NEAR(letter("O2")->localPosition().y, 3.0f, 1e-4f);
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation: 720 degrees bring the face back to
    // where it began.
    EXPECT_NEAR(glm::dot(letter("O2")->child(0)->localRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-4f)
        << "two whole flips";
    // Letters start 0.15 s apart, the first at 0.15, so the twelfth starts at 12 * 0.15 = 1.8 s.
    // At 0.4 of its climb the ease gives about 0.125: a turn of 90 degrees and a height of 0.375.
    runTo(1.8 + 0.4);  // the last letter mid-flip
    const float turn = 720.0f * engine::evaluateEase(engine::Ease::InOutExpo, 0.4f);
    EXPECT_NEAR(std::abs(glm::dot(letter("L")->child(0)->localRotation(), engine::eulerToQuat({turn, 0, 0}))), 1.0f,
                1e-4f);
    EXPECT_NEAR(letter("L")->localPosition().y, 3.0f * engine::evaluateEase(engine::Ease::InOutExpo, 0.4f), 1e-3f);
    runTo(4.9);
    // The whole mark sinks by 0.05 in 5 s at an even pace, so it is down by 0.049 here.
    EXPECT_NEAR(root->localPosition().y, 2.0f - 0.05f * 4.9f / 5.0f, 1e-3f);
    runTo(5.1);
    EXPECT_EQ(mark->yy, 5.0f) << "the next round began when the sink ended";
    runTo(5.0 + 0.15 + 1.02);
    EXPECT_NEAR(letter("O2")->localPosition().y, 5.0f, 1e-3f);
}

TEST_F(LoadingObjTest, PauseRestoresEverythingAndStopsTheRounds) {
    mark->ObjAnimationPlay(true);
    // Stops in the middle of a round, with letters both raised and turning, so the pause has
    // something to restore.
    runTo(2.0);
    mark->ObjAnimationPause();
    EXPECT_EQ(root->localPosition(), glm::vec3(0, 2, 0));
    for (const char* name : LoadingObj::letterNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(letter(name)->localPosition().y, 0.0f);
        EXPECT_EQ(letter(name)->child(0)->localRotation(), glm::quat(1, 0, 0, 0));
    }
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(mark->yy, 1.0f);
    EXPECT_FALSE(mark->loop);
    // Runs past the 5 s at which another round would have begun, to show that none does.
    runTo(8.0);
    EXPECT_EQ(root->localPosition(), glm::vec3(0, 2, 0));

    // The short version only sinks.
    mark->ObjAnimationPlay(false);
    // 2.5 s after the start, by which time the full version would have had all twelve letters on
    // the move.
    runTo(10.5);
    EXPECT_LT(root->localPosition().y, 2.0f);
    for (const char* name : LoadingObj::letterNames()) EXPECT_EQ(letter(name)->localPosition().y, 0.0f);
}

}  // namespace
