/*
 * Builds the node trees that the effect components animate: the pictures, particle settings and
 * starting states are made here, the movement belongs to the components. World effects put the
 * given atlas straight on their sprites and emitters. Canvas effects name their pictures by
 * string, and nothing here adds the "Effects" atlas to a library, so that has to be done
 * separately. Child nodes are added before the component that drives them, and its curve or delay
 * is written right after it. The badge and star trees are switched off before their parts go in,
 * so the caller decides when they start.
 */
#include "content/ui/effect_layouts.h"

#include <cmath>

#include "content/ui/effect_art.h"
#include "content/ui/layout_kit.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "presentation/btn_animation.h"
#include "presentation/destroy_fx.h"
#include "presentation/do_animation_get.h"
#include "presentation/do_animation_icon_new.h"
#include "presentation/do_animation_rarity_star.h"
#include "presentation/do_animation_star.h"
#include "presentation/do_animation_star2.h"
#include "presentation/effect1.h"
#include "presentation/loading_obj.h"

namespace Velorin::Kivuto {
namespace {

using engine::Image;
using engine::Node;
using engine::RectTransform;
using Atlas = std::shared_ptr<const engine::TextureAtlas>;

Node* element(Node& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
    return kit::child(parent, name, pos, size);
}

Image* picture(Node* n, EffectSprite s) {
    Image* img = kit::picture(n, effectSprite(s));
    img->raycastTarget = false;  // effects never take touches
    return img;
}

Node* pictureNode(Node& parent, const char* name, EffectSprite s, glm::vec2 pos, glm::vec2 size) {
    return kit::pictureNode(parent, name, effectSprite(s), pos, size);
}

// The component holds the atlas itself, so it takes the bare picture name, without the "Effects/"
// prefix that canvas images carry. In the sparkle the orders stack the glow at 10, the flares at
// 11 and the glitter at 20.
engine::Sprite* worldSprite(Node* n, const Atlas& atlas, EffectSprite s, int order) {
    auto* sp = n->addComponent<engine::Sprite>(atlas, effectSpriteName(s));
    sp->sortingOrder = order;
    return sp;
}

// Gold and white glitter thrown up and falling.
void glitter(engine::ParticleEmitter* e, const Atlas& atlas, int count) {
    // Shared base of both sprays. It overwrites the settings below, so a caller that wants another
    // spread or gravity must set it after this call, as buildDestroyFx does.
    e->atlas = atlas;
    e->spriteName = effectSpriteName(EffectSprite::Glitter);
    e->sortingOrder = 20;
    engine::ParticleSettings& s = e->settings;
    s.duration = 1.0f;
    // The cap equals the burst, so the whole burst fits: 28 particles for the sparkle, 20 for the
    // destroy spray.
    s.maxParticles = count;
    s.burst = count;
    s.lifetime = {0.5f, 0.9f};
    s.speed = {1.5f, 3.2f};
    s.size = {0.2f, 0.42f};
    s.endSize = 0.3f;
    s.spread = 70.0f;
    s.gravity = {0.0f, -4.0f, 0.0f};
    s.drag = 0.8f;
    s.startColor = {1.0f, 0.72f, 0.18f, 1.0f};
    // Alpha runs down to 0, so a particle fades out rather than vanishing at the end of its life.
    s.endColor = {1.0f, 0.95f, 0.7f, 0.0f};
}

}  // namespace

// The middle key stands at 18% of the time with value 4.5, and the last one at exactly 1, so the
// effect settles on its end value whatever the overshoot before it.
engine::AnimationCurve effect1Curve() {
    // Progress rises far past the end in the first fifth (a bright flash, clamped by the
    // colour), then falls back to the end value.
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 40.0f}, {0.18f, 4.5f, 0.0f, 0.0f}, {1.0f, 1.0f, -4.0f, 0.0f}});
}

// The emitter is given its settings but is not told to play here, unlike the one in
// buildDestroyFx.
Node* buildEffect1(Node& parent, Atlas atlas) {
    Node* root = parent.addChild("Effect1");
    worldSprite(root->addChild("Effect1_1a"), atlas, EffectSprite::Flare, 11);
    worldSprite(root->addChild("Effect1_1b"), atlas, EffectSprite::Flare, 11);
    worldSprite(root->addChild("Effect1_2"), atlas, EffectSprite::Glow, 10);
    glitter(root->addChild("Particle")->addComponent<engine::ParticleEmitter>(), atlas, 28);
    auto* fx = root->addComponent<Effect1>();
    fx->easingCurve1 = effect1Curve();
    // Reset comes last, when the named children and the curve are in place for it to work on.
    fx->Reset();
    return root;
}

Node* buildDestroyFx(Node& parent, Atlas atlas) {
    Node* n = parent.addChild("SparkleFx");
    auto* e = n->addComponent<engine::ParticleEmitter>();
    glitter(e, atlas, 20);
    // Wider and lighter than the shared settings: the spread grows from 70 to 180 and the downward
    // pull drops from 4 to 1.5.
    e->settings.spread = 180.0f;
    e->settings.gravity = glm::vec3(0.0f, -1.5f, 0.0f);
    e->play();
    n->addComponent<DestroyFx>();
    return n;
}

Node* buildLoadingMark(Node& parent, Atlas atlas) {
    // Face pictures in ring order, twelve steps of 30 degrees. The order must match
    // LoadingObj::letterNames(), because one index picks both the node's name and its picture.
    static constexpr EffectSprite kFaces[LoadingObj::kLetters] = {
        EffectSprite::LoadL, EffectSprite::LoadO, EffectSprite::LoadA, EffectSprite::LoadD,
        EffectSprite::LoadI, EffectSprite::LoadN, EffectSprite::LoadG, EffectSprite::LoadN,
        EffectSprite::LoadI, EffectSprite::LoadD, EffectSprite::LoadA, EffectSprite::LoadO};
    Node* root = parent.addChild("LoadingObj");
    // A ring seen from the front: "D" nearest, "L" and "G" at the sides, NIDAO round the back.
    constexpr float kRadius = 4.5f;
    for (int k = 0; k < LoadingObj::kLetters; ++k) {
        // Index 3, the "D", gets angle 0 and lands at z = -4.5. Index 0 gets -90 degrees and x =
        // -4.5, index 6 gets 90 and x = 4.5, and index 9 gets 180 and the far side at z = 4.5.
        const float a = glm::radians(30.0f * static_cast<float>(k - 3));
        Node* slot = root->addChild(std::string("Slot") + LoadingObj::letterNames()[k]);
        slot->setLocalPosition({kRadius * std::sin(a), 0.0f, -kRadius * std::cos(a)});
        // Three levels per letter: the slot keeps the place on the ring, so the letter node under
        // it starts at a zero offset and can move without losing that place.
        Node* letter = slot->addChild(LoadingObj::letterNames()[k]);
        worldSprite(letter->addChild("Face"), atlas, kFaces[k], 0);
    }
    root->addComponent<LoadingObj>();
    return root;
}

Node* buildGetLetters(Node& parent) {
    Node* root = element(parent, "Get", {0, 0}, {330, 120});
    // Same order as DoAnimationGet::kLetters, which supplies the node names. The centres fall at x
    // = -120, -40, 40 and 120, so letters 80 wide stand edge to edge.
    const EffectSprite faces[] = {EffectSprite::GetG, EffectSprite::GetE, EffectSprite::GetT, EffectSprite::GetBang};
    for (int i = 0; i < 4; ++i) {
        Node* l = pictureNode(*root, DoAnimationGet::kLetters[i].name, faces[i], {-120.0f + 80.0f * i, 0}, {80, 88});
        // Squashed from the foot, so a letter stands on the line while it hops.
        RectTransform::of(l)->pivot = {0.5f, 0.0f};
        // Half of the height of 88, which makes up for moving the pivot from the middle to the
        // foot: the letter still covers -44 to 44.
        RectTransform::of(l)->anchoredPosition.y = -44.0f;
    }
    root->addComponent<DoAnimationGet>();
    return root;
}

Node* buildIconNew(Node& parent) {
    Node* root = element(parent, "IconNew", {0, 0}, {96, 96});
    root->setActive(false);
    picture(root, EffectSprite::NewBadge);
    Node* mask = element(*root, "Mask", {0, 0}, {96, 96});
    // The light starts wholly outside this mask: centred at -70 and 38 wide, it ends at x = -51,
    // while the mask begins at -48. It shows once it slides in and the group's alpha is raised.
    mask->addComponent<engine::RectMask>();
    mask->addComponent<engine::CanvasGroup>()->alpha = 0.0f;
    pictureNode(*mask, "Light", EffectSprite::NewLight, {-70, 0}, {38, 96});
    Node* white = pictureNode(*root, "White", EffectSprite::NewWhite, {0, 0}, {96, 96});
    // The white copy covers the whole badge, so it starts transparent and leaves the badge
    // visible.
    white->getComponent<Image>()->color.a = 0.0f;
    root->addComponent<DoAnimationIconNew>();
    return root;
}

Node* buildRarityStar(Node& parent, float delay) {
    Node* root = element(parent, "RarityStar", {0, 0}, {64, 64});
    root->setActive(false);
    // Added before "Star" so that the echo lies behind the main picture.
    pictureNode(*root, "StarAlter", EffectSprite::StarEcho, {0, 0}, {64, 64});
    pictureNode(*root, "Star", EffectSprite::Star, {0, 0}, {64, 64});
    root->addComponent<DoAnimationRarityStar>()->delay = delay;
    return root;
}

Node* buildStarRise(Node& parent) {
    Node* root = element(parent, "StarRise", {0, 0}, {56, 56});
    root->setActive(false);
    pictureNode(*root, "StarFig", EffectSprite::Star, {0, 0}, {56, 56});
    root->addComponent<DoAnimationStar>();
    return root;
}

Node* buildShootingStar(Node& parent, float delay, float angle) {
    Node* root = element(parent, "ShootingStar", {0, 0}, {56, 56});
    root->setActive(false);
    Node* axis = element(*root, "StarAxis", {0, 0}, {56, 56});
    RectTransform::of(axis)->rotation = angle;  // the flight runs along the axis's x
    Node* star = pictureNode(*axis, "Star", EffectSprite::StarShoot, {0, 0}, {56, 56});
    star->getComponent<Image>()->color.a = 0.0f;  // unseen until its first flight
    root->addComponent<DoAnimationStar2>()->delay = delay;
    return root;
}

// The sprite name is used as given, so it must already carry its atlas prefix. The node is square,
// and preserveAspect keeps a picture of another shape from being stretched. The image's touch
// setting is left alone, since the button needs the touches.
Node* buildPressButton(Node& parent, const char* name, const char* sprite, float size) {
    Node* n = element(parent, name, {0, 0}, {size, size});
    auto* img = n->addComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    n->addComponent<engine::Button>();
    n->addComponent<BtnAnimation>();
    return n;
}

}  // namespace Velorin::Kivuto
