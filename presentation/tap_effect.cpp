/*
 * Plays a burst from three tween sequences that start together: one for the centre star and the
 * fade of the whole, one for each colour of sparks. awake collects the parts, build lays out the
 * timelines, and Play builds them once and afterwards restarts them. The node switches itself off
 * when the white sparks finish, so Play has to switch it on again first. Missing sparks or a
 * missing centre star are left out of the timelines.
 */
#include "presentation/tap_effect.h"

#include <string>

#include "engine/core/node.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {
namespace {

using engine::CanvasGroup;
using engine::RectTransform;
using engine::Tween;
using engine::TweenManager;

// These four adapters take the node from the part they are given, so the part must not be null;
// callers check or create it first.
Tween alphaTo(TweenManager& tw, CanvasGroup* g, float to, float seconds) { return fx::fadeTo(tw, g->node(), to, seconds); }
Tween scaleTo(TweenManager& tw, RectTransform* r, float to, float seconds) { return fx::scaleTo(tw, r->node(), to, seconds); }
Tween rotateTo(TweenManager& tw, RectTransform* r, float to, float seconds) { return fx::rotateZTo(tw, r->node(), to, seconds); }
Tween moveTo(TweenManager& tw, RectTransform* r, glm::vec2 to, float seconds) { return fx::moveTo(tw, r->node(), to, seconds); }

// Builds one colour of sparks: hidden at the start, shown at `showAt`, then flying out.
engine::Sequence sparkSequence(TweenManager& tw, const std::array<RectTransform*, TapEffect::kSparks>& sparks,
                               const std::array<CanvasGroup*, TapEffect::kSparks>& groups,
                               const std::array<glm::vec2, TapEffect::kSparks>& ends, float startScale, float showAt,
                               float flight, float endScale) {
    // Without auto-kill off, a finished sequence would be gone and Play could not restart it.
    engine::Sequence s = tw.sequence().setAutoKill(false);
    for (int i = 0; i < TapEffect::kSparks; ++i) {
        RectTransform* r = sparks[i];
        CanvasGroup* g = groups[i];
        if (!r || !g) continue;
        // Zero-length steps at 0 put the start state back on every replay.
        s.insert(0.0f, alphaTo(tw, g, 0.0f, 0.0f));
        // A startScale of 0 means no starting step, not a spark shrunk to nothing. White passes
        // 0.5 and gets the step; blue passes 0 and grows from the scale it already has.
        if (startScale > 0.0f) s.insert(0.0f, scaleTo(tw, r, startScale, 0.0f));
        s.insert(showAt, alphaTo(tw, g, 1.0f, 0.0f));
        // Move, turn and scale share one start and one length, so a spark arrives, stops turning
        // and reaches its end size at the same moment.
        s.insert(showAt, moveTo(tw, r, ends[i], flight));
        s.insert(showAt, rotateTo(tw, r, -180.0f, flight));
        s.insert(showAt, scaleTo(tw, r, endScale, flight));
    }
    return s;
}

RectTransform* rectOf(engine::Node* parent, const std::string& name) {
    engine::Node* n = parent->find(name);
    return n ? RectTransform::of(n) : nullptr;
}
// Gives a spark its own group when it has none, since each spark's alpha is tweened apart from the
// burst's. A missing spark stays null and is skipped later.
CanvasGroup* groupOf(RectTransform* r) {
    if (!r) return nullptr;
    CanvasGroup* g = r->node()->getComponent<CanvasGroup>();
    return g ? g : r->node()->addComponent<CanvasGroup>();
}

}  // namespace

const std::array<glm::vec2, TapEffect::kSparks>& TapEffect::whiteEnds() {
    static const std::array<glm::vec2, kSparks> ends{{{60, 0}, {0, 60}, {-60, 0}, {0, -60}}};
    return ends;
}
const std::array<glm::vec2, TapEffect::kSparks>& TapEffect::blueEnds() {
    // 42.426 is about 60 / sqrt(2), so the diagonal sparks travel the same distance of 60 as the
    // ones on the axes.
    static const std::array<glm::vec2, kSparks> ends{
        {{42.426f, 42.426f}, {-42.426f, 42.426f}, {-42.426f, -42.426f}, {42.426f, -42.426f}}};
    return ends;
}

void TapEffect::awake() {
    rt = RectTransform::of(node());
    canvasGroup = node()->getComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = node()->addComponent<CanvasGroup>();
    canvasGroup->alpha = 0.0f;
    // A burst never takes touches: the railway under it must still get them.
    canvasGroup->blocksRaycasts = false;
    if (!bigstar) bigstar = rectOf(node(), "BigStar");
    for (int i = 0; i < kSparks; ++i) {
        // Child names count from 1 and the arrays from 0: str_white[0] is "White1". Parts set
        // beforehand are kept.
        if (!str_white[i]) str_white[i] = rectOf(node(), "White" + std::to_string(i + 1));
        if (!str_blue[i]) str_blue[i] = rectOf(node(), "Blue" + std::to_string(i + 1));
        cg_str_white[i] = groupOf(str_white[i]);
        cg_str_blue[i] = groupOf(str_blue[i]);
    }
}

void TapEffect::build(TweenManager& tw) {
    sequence = tw.sequence().setAutoKill(false);
    sequence.insert(0.0f, alphaTo(tw, canvasGroup, 1.0f, 0.0f));
    if (bigstar) {
        sequence.insert(0.0f, scaleTo(tw, bigstar, 1.5f, 0.4f));
        sequence.insert(0.0f, rotateTo(tw, bigstar, -135.0f, 0.4f));
    }
    // The fade runs from 0.08 to 0.08 + 0.32 = 0.4 s, ending together with the star's growth and
    // turn.
    sequence.insert(0.08f, alphaTo(tw, canvasGroup, 0.0f, 0.32f).setEase(engine::Ease::InSine));
    // White ends at 0.08 + 0.4 = 0.48 s, blue at 0.1 + 0.3 = 0.4 s. If these times change, the
    // switch-off below must stay on whichever sequence ends last, or it cuts the others short.
    sequence_str_white = sparkSequence(tw, str_white, cg_str_white, whiteEnds(), 0.5f, 0.08f, 0.4f, 0.9f);
    sequence_str_blue = sparkSequence(tw, str_blue, cg_str_blue, blueEnds(), 0.0f, 0.1f, 0.3f, 0.72f);
    sequence.setTarget(node());
    sequence_str_white.setTarget(node());
    sequence_str_blue.setTarget(node());
    // The white sparks fly last; an idle burst is switched off, as even an invisible one
    // costs the renderer a pass over its parts.
    sequence_str_white.onComplete([this] { node()->setActive(false); });
}

void TapEffect::Play() {
    node()->setActive(true);
    // A null canvasGroup means the parts have not been collected yet, and build needs them.
    if (!canvasGroup) awake();
    if (!sequence.isActive()) {
        TweenManager* tw = tweensFor(*this);
        // Nothing has been built at this point, so the next Play tries again.
        if (!tw) return;
        build(*tw);
        sequence.play();
        sequence_str_white.play();
        sequence_str_blue.play();
        return;
    }
    sequence.restart();
    sequence_str_white.restart();
    sequence_str_blue.restart();
}

}  // namespace Velorin::Kivuto
