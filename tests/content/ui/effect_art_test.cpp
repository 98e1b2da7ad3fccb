/*
 * Checks the effect pictures and then the node trees that use them. The first test scans each
 * region of the atlas for enough drawing and clean edges. The second builds every effect into one
 * world, confirms that the components found their parts, starts them, and steps frames to see them
 * move, answer a press and remove themselves. The atlas is shared by the suite, while world and
 * tweens belong to the one test.
 */
#include <gtest/gtest.h>

#include "content/ui/effect_art.h"
#include "content/ui/effect_layouts.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_library.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "presentation/btn_animation.h"
#include "presentation/do_animation_get.h"
#include "presentation/do_animation_icon_new.h"
#include "presentation/do_animation_rarity_star.h"
#include "presentation/do_animation_star.h"
#include "presentation/do_animation_star2.h"
#include "presentation/effect1.h"
#include "presentation/fx_tweens.h"
#include "presentation/loading_obj.h"

using namespace Velorin::Kivuto;

namespace {

// Drawing the pictures takes a while in a checked build: once for the file.
class EffectArt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the matching teardown lets the pictures go
    // instead of keeping them until the process ends.
    static void SetUpTestSuite() { atlas_ = buildEffectAtlas(); }
    static void TearDownTestSuite() { atlas_.reset(); }
    static inline std::shared_ptr<const engine::TextureAtlas> atlas_;
};

TEST_F(EffectArt, EveryPictureIsDrawnAndFitsItsFrame) {
    const auto& atlas = atlas_;
    ASSERT_TRUE(atlas->built());
    for (int i = 0; i < static_cast<int>(EffectSprite::Count); ++i) {
        const auto s = static_cast<EffectSprite>(i);
        SCOPED_TRACE(effectSpriteName(s));
        const engine::AtlasRegion* r = atlas->find(effectSpriteName(s));
        ASSERT_NE(r, nullptr);
        // Two thresholds: above 100 counts as drawn, while a border pixel counts as cut off only
        // above 200, so a soft glow may fade out at the frame.
        int seen = 0, edge = 0;
        for (int y = 0; y < r->rect.w; ++y)
            for (int x = 0; x < r->rect.z; ++x) {
                const int a = atlas->image().at(r->rect.x + x, r->rect.y + y).a;
                if (a > 100) ++seen;
                const bool border = x == 0 || y == 0 || x == r->rect.z - 1 || y == r->rect.w - 1;
                if (border && a > 200) ++edge;
            }
        // Thin shapes such as sparks cover little, so a fortieth of the area is enough: more than
        // 250 pixels in a 100 by 100 picture.
        EXPECT_GT(seen, r->rect.z * r->rect.w / 40);
        EXPECT_EQ(edge, 0) << "cut off at its edge";
    }
    engine::TextureLibrary lib;
    lib.addAtlas(kEffectAtlas, atlas);
    EXPECT_EQ(registerEffectArt(lib), atlas) << "a second scene keeps the first atlas";
    // effectSprite gives the name the library looks up, while effectSpriteName above is the name
    // inside the atlas.
    EXPECT_TRUE(lib.sprite(effectSprite(EffectSprite::GetBang)));
}

// The layouts name their parts as the components look them up: each effect runs.
TEST_F(EffectArt, EveryLayoutFindsItsPartsAndRuns) {
    engine::World world;
    // Declared after the world it is attached to, so it is destroyed before it.
    engine::TweenManager tweens(world);
    const auto& atlas = atlas_;
    engine::Node* canvas = world.sceneRoot().addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Node& scene = world.sceneRoot();

    // The first three effects hang in the scene and are handed the atlas directly; the later ones
    // are built under the canvas and get no atlas.
    auto* sparkle = buildEffect1(scene, atlas)->getComponent<Effect1>();
    ASSERT_TRUE(sparkle->go_effect1_1a && sparkle->go_effect1_1b && sparkle->go_effect1_2 && sparkle->particleSystem1);
    EXPECT_FALSE(sparkle->go_effect1_2->activeSelf()) << "at rest until invoked";
    EXPECT_TRUE(sparkle->go_effect1_2->getComponent<engine::Sprite>()->region());
    sparkle->Invoke();

    // Held by Ref, not by plain pointer, because this node destroys itself during the frames
    // below; the Ref then tests false, where a plain pointer would dangle.
    engine::Ref<engine::Node> spray = buildDestroyFx(scene, atlas);
    EXPECT_TRUE(spray->getComponent<engine::ParticleEmitter>()->isEmitting());

    auto* mark = buildLoadingMark(scene, atlas)->getComponent<LoadingObj>();
    // Each moving holder must have exactly one child, and the next loop checks that the child
    // sprites resolved to a picture.
    for (const auto& l : mark->objs) EXPECT_TRUE(l && l->childCount() == 1);
    for (const auto& c : mark->children) EXPECT_TRUE(c && c->getComponent<engine::Sprite>()->region());
    mark->ObjAnimationPlay(true);

    auto* get = buildGetLetters(*canvas)->getComponent<DoAnimationGet>();
    get->Animate();
    engine::Node* icon = buildIconNew(*canvas);
    engine::Node* rarity = buildRarityStar(*canvas, 0.1f);
    engine::Node* rise = buildStarRise(*canvas);
    engine::Node* shooting = buildShootingStar(*canvas, 0.1f, 20.0f);
    // Switching these on is what starts them: the icon's sequence must be active afterwards with
    // no further call. The get letters differ, being started by Animate().
    for (engine::Node* n : {icon, rarity, rise, shooting}) {
        EXPECT_FALSE(n->activeSelf()) << n->name() << " waits to be shown";
        n->setActive(true);
    }
    // The value given to the builder must reach the component unchanged.
    EXPECT_EQ(rarity->getComponent<DoAnimationRarityStar>()->delay, 0.1f);
    EXPECT_TRUE(rarity->getComponent<DoAnimationRarityStar>()->starAlterRT);
    EXPECT_TRUE(shooting->getComponent<DoAnimationStar2>()->starFigRT);
    EXPECT_TRUE(icon->getComponent<DoAnimationIconNew>()->seq.isActive());
    EXPECT_TRUE(get->seq.isActive());

    int pressed = 0;
    engine::Node* button = buildPressButton(*canvas, "Go", "PlayUI/BtnAccel", 120.0f);
    // The handler sits on BtnAnimation but the press is made on Button, so this covers the link
    // between the two. The count is read after the frames below, and must be exactly 1.
    button->getComponent<BtnAnimation>()->onClick.add([&] { ++pressed; });
    button->getComponent<engine::Button>()->press();

    // 54 frames at 60 a second are 0.9 s, a moment at which the sparkle and the loading mark must
    // both be visibly under way.
    for (int i = 0; i < 54; ++i) world.frame(1.0f / 60.0f);
    EXPECT_GT(fx::scale(sparkle->go_effect1_1a.get()).x, 1.0f) << "the sparkle is growing";
    EXPECT_EQ(pressed, 1);
    EXPECT_GT(mark->objs.front()->localPosition().y, 0.5f);
    // Another 1.5 s, making 2.4 s in all, by which time the spray must have ended.
    for (int i = 0; i < 90; ++i) world.frame(1.0f / 60.0f);
    EXPECT_FALSE(spray) << "the spray removed itself";
}

}  // namespace
