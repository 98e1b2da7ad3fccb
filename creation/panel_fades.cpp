/*
 * Animates the alpha and anchored position of headers, footer and dialogs. The public methods
 * first stop the element's running tweens, then write any start values and, except in
 * dialogFadeOut, start a fade and often a move that carry the node as target. stop() kills by that
 * target, so the order matters: a stop after the first new tween would kill it too. Nothing here
 * switches a node on or off; a faded-out panel just stays at alpha 0.
 */
#include "creation/panel_fades.h"

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {
namespace {

using engine::Ease;
using engine::RectTransform;

// Adds the group on first use, so a layout need not supply one; null only for a null node.
engine::CanvasGroup* groupOf(engine::Node* n) {
    if (!n) return nullptr;
    auto* g = n->getComponent<engine::CanvasGroup>();
    return g ? g : n->addComponent<engine::CanvasGroup>();
}

RectTransform* childRect(const RectTransform* rt, const char* path) {
    engine::Node* n = rt ? rt->node()->find(path) : nullptr;
    return n ? RectTransform::of(n) : nullptr;
}

// An animation on one element: the element's earlier ones stop where they are, so a fade
// out and a fade in never pull against each other.
void fadeAlpha(engine::TweenManager* tw, engine::CanvasGroup* g, float from, bool setFrom, float to, Ease ease) {
    if (!g) return;
    // Without setFrom the fade starts from the current alpha, so a fade-out that interrupts a
    // fade-in at 0.4 goes on from 0.4.
    if (setFrom) g->alpha = from;
    if (!tw) {
        g->alpha = to;
        return;
    }
    tw->to<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, PanelFades::kSeconds)
        .setEase(ease)
        .setTarget(g->node());
}

void moveTo(engine::TweenManager* tw, RectTransform* rt, glm::vec2 to) {
    if (!rt) return;
    if (!tw) {
        rt->anchoredPosition = to;
        return;
    }
    tw->to<glm::vec2>([rt] { return rt->anchoredPosition; }, [rt](glm::vec2 p) { rt->anchoredPosition = p; }, to,
                      PanelFades::kSeconds)
        .setEase(Ease::OutSine)
        .setTarget(rt->node());
}

// By default values stay where the tween left them; complete puts them on their end values.
void stop(engine::TweenManager* tw, const RectTransform* rt, bool complete = false) {
    if (tw && rt) tw->kill(rt->node(), complete);
}

}  // namespace

void PanelFades::headerFadeIn(RectTransform* header) const {
    if (!header) return;
    stop(tweens, header);
    fadeAlpha(tweens, groupOf(header->node()), 0.0f, true, 1.0f, Ease::OutQuint);
    header->anchoredPosition = {0.0f, kHeaderRise};
    moveTo(tweens, header, {0.0f, 0.0f});
    if (RectTransform* title = childRect(header, "TitleFrame/Title")) {
        // A slide still under way ends first, so the place remembered is the title's own.
        stop(tweens, title, true);
        // Stopped 8 units short of its place, the title would otherwise take that as its rest and
        // end further left after such an interruption.
        const glm::vec2 p = title->anchoredPosition;
        title->anchoredPosition = p - glm::vec2(kTitleShift, 0.0f);
        moveTo(tweens, title, p);
        fadeAlpha(tweens, groupOf(title->node()), 0.0f, true, 1.0f, Ease::Linear);
    }
}

void PanelFades::headerFadeOut(RectTransform* header) const {
    if (!header) return;
    stop(tweens, header);
    fadeAlpha(tweens, groupOf(header->node()), 0.0f, false, 0.0f, Ease::OutQuint);
    moveTo(tweens, header, {0.0f, kHeaderRise});
    if (RectTransform* title = childRect(header, "TitleFrame/Title")) {
        // Ends a slide-in on the title's own place, since fading out does not move the title.
        stop(tweens, title, true);
        fadeAlpha(tweens, groupOf(title->node()), 0.0f, false, 0.0f, Ease::Linear);
    }
}

void PanelFades::bottomFadeIn(RectTransform* footer) const {
    if (!footer) return;
    stop(tweens, footer);
    fadeAlpha(tweens, groupOf(footer->node()), 0.0f, true, 1.0f, Ease::OutQuint);
    footer->anchoredPosition = {0.0f, kFooterDrop};
    moveTo(tweens, footer, {0.0f, 0.0f});
}

void PanelFades::bottomFadeOut(RectTransform* footer) const {
    if (!footer) return;
    stop(tweens, footer);
    fadeAlpha(tweens, groupOf(footer->node()), 0.0f, false, 0.0f, Ease::OutQuint);
    moveTo(tweens, footer, {0.0f, kFooterDrop});
}

void PanelFades::dialogFadeIn(RectTransform* panel) const {
    if (!panel) return;
    stop(tweens, panel);
    fadeAlpha(tweens, groupOf(panel->node()), 0.0f, true, 1.0f, Ease::OutQuint);
    if (RectTransform* dialog = childRect(panel, "Dialog")) {
        stop(tweens, dialog);
        fadeAlpha(tweens, groupOf(dialog->node()), 0.0f, true, 1.0f, Ease::OutQuint);
        // With the default dialogY this starts at 68.8 and settles at 58.8.
        dialog->anchoredPosition = {0.0f, dialogY + kDialogRise};
        moveTo(tweens, dialog, {0.0f, dialogY});
    }
}

void PanelFades::dialogFadeOut(RectTransform* panel) const {
    if (!panel) return;
    // A fade-in still running would write over the values set below.
    stop(tweens, panel);
    groupOf(panel->node())->alpha = 0.0f;
    if (RectTransform* dialog = childRect(panel, "Dialog")) {
        stop(tweens, dialog);
        groupOf(dialog->node())->alpha = 0.0f;
        dialog->anchoredPosition = {0.0f, dialogY + kDialogRise};
    }
}

}  // namespace Velorin::Kivuto
