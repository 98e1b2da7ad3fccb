// The title's overlays: the settings dialog and its credits page, the sharing panel, the
// more-apps link and the fade of the review panel. The sharing panel's buttons and the
// more-apps link leave the game, so each asks the grown-up gate first.
#include "engine/core/node.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "services/line_controller.h"
#include "shell/title_controller.h"

namespace Velorin::Kivuto {
namespace {

// Shows and hides the panels by switching nodes on or off and driving the alpha of a CanvasGroup
// on the panel and on the dialog inside it. openPanel and closePanel share the handles panelFade_
// and panelClose_ and kill both before they start, so an opening and a closing don't pull on the
// same alpha. Dialogs rest at dialogAnchoredPositionY and slide in from 10 above it. Where there
// is no TweenManager, the end state is set at once. The review panel's pair keeps to itself, with
// fixed heights and tweens stopped by their target.
engine::CanvasGroup* groupOf(engine::Node* n) {
    if (!n) return nullptr;
    auto* g = n->getComponent<engine::CanvasGroup>();
    return g ? g : n->addComponent<engine::CanvasGroup>();
}

// Gives null for an unset panel as well, so callers need only one test to cover both the panel and
// the dialog.
engine::Node* childOf(engine::RectTransform* panel, const char* name) {
    return panel ? panel->node()->find(name) : nullptr;
}

// The group must not be null: its node becomes the tween's target, which callers may replace by
// calling setTarget again.
engine::Tween fade(engine::TweenManager& tw, engine::CanvasGroup* g, float to, float seconds, engine::Ease ease) {
    return tw.to<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds).setEase(ease).setTarget(g->node());
}

// The start position is written at once, not on the tween's first step, so the dialog isn't seen
// at its old place. With a rest of 58.8, openPanel passes 68.8 and 58.8.
engine::Tween moveY(engine::TweenManager& tw, engine::Node* n, float from, float to, float seconds) {
    engine::RectTransform* rt = engine::RectTransform::of(n);
    rt->anchoredPosition = {0.0f, from};
    return tw.to<float>([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, to, seconds)
        .setEase(engine::Ease::OutSine)
        .setTarget(n);
}

}  // namespace

// --- panels ---------------------------------------------------------------------------------

void TitleController::openPanel(engine::RectTransform* panel, const char* dialogName) {
    engine::Node* dialog = childOf(panel, dialogName);
    if (!dialog) return;
    // A close still running would end in its hide step and switch off the panel that is being
    // opened here.
    panelFade_.kill();
    panelClose_.kill();
    panel->node()->setActive(true);
    dialog->setActive(true);
    engine::CanvasGroup* pg = groupOf(panel->node());
    engine::CanvasGroup* dg = groupOf(dialog);
    const float rest = dialogAnchoredPositionY;
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!tw) {
        pg->alpha = dg->alpha = 1.0f;
        engine::RectTransform::of(dialog)->anchoredPosition = {0.0f, rest};
        return;
    }
    // Opening starts from fully transparent, even when a half-finished close left some alpha
    // behind.
    pg->alpha = dg->alpha = 0.0f;
    panelFade_ = tw->sequence()
                     .insert(0.0f, fade(*tw, pg, 1.0f, 0.5f, engine::Ease::OutQuint))
                     .insert(0.0f, fade(*tw, dg, 1.0f, 0.5f, engine::Ease::OutQuint))
                     .insert(0.0f, moveY(*tw, dialog, rest + 10.0f, rest, 0.5f))
                     .setTarget(node());
    panelFade_.play();
}

void TitleController::closePanel(engine::RectTransform* panel, std::initializer_list<const char*> dialogs) {
    // While a close is still fading the panel is active, so a second close gets past this test and
    // restarts the fade.
    if (!panel || !panel->node()->activeSelf()) return;
    panelFade_.kill();
    panelClose_.kill();
    std::vector<engine::Node*> parts;
    // Names that aren't found are skipped; the order of the rest matters, since hide treats the
    // first one differently.
    for (const char* name : dialogs)
        if (engine::Node* d = childOf(panel, name)) parts.push_back(d);
    const float rest = dialogAnchoredPositionY;
    // Everything is captured by value because hide usually runs from onComplete, long after this
    // method's locals are gone.
    auto hide = [panel, parts, rest] {
        panel->node()->setActive(false);
        for (engine::Node* d : parts) {
            groupOf(d)->alpha = 0.0f;
            d->setActive(false);
        }
        // The first dialog comes back from a little above next time.
        if (!parts.empty()) engine::RectTransform::of(parts.front())->anchoredPosition = {0.0f, rest + 10.0f};
    };
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!tw) {
        hide();
        return;
    }
    // Only the panel's own group is animated; the dialogs keep their alpha until hide zeroes it
    // 0.2 s later. The second setTarget replaces the panel node that fade had set.
    panelClose_ = fade(*tw, groupOf(panel->node()), 0.0f, 0.2f, engine::Ease::OutQuint).setTarget(node()).onComplete(hide);
}

// Still true during the 0.2 s closing fade, as the node is switched off only when that ends.
bool TitleController::isSettingsShowing() const { return subPanelSettings && subPanelSettings->node()->activeSelf(); }
bool TitleController::isLineShowing() const { return subPanelLine && subPanelLine->node()->activeSelf(); }

void TitleController::actionSettingsOpen() {
    playSE("SE901_common_btn_default");
    // If the panel is reopened while a close begun on the credits page is still fading, hide
    // hasn't put that page away yet, so it is done here.
    if (engine::Node* credit = childOf(subPanelSettings, "DialogCredit")) credit->setActive(false);
    openPanel(subPanelSettings, "DialogSettings");
}

void TitleController::actionCreditOpen() {
    playSE("SE901_common_btn_default");
    engine::Node* settings = childOf(subPanelSettings, "DialogSettings");
    engine::Node* credit = childOf(subPanelSettings, "DialogCredit");
    if (!settings || !credit) return;
    credit->setActive(true);
    engine::CanvasGroup* sg = groupOf(settings);
    engine::CanvasGroup* cg = groupOf(credit);
    const float rest = dialogAnchoredPositionY;
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!tw) {
        settings->setActive(false);
        cg->alpha = 1.0f;
        return;
    }
    cg->alpha = 0.0f;
    // The opening fade may still be raising the settings dialog's alpha, which is about to be
    // lowered.
    panelFade_.kill();
    // A cross-fade of 0.5 s with both dialogs active; the settings dialog is switched off only
    // once it is invisible. The credits page doesn't slide, because it already stands at the rest
    // height.
    panelFade_ = tw->sequence()
                     .insert(0.0f, fade(*tw, sg, 0.0f, 0.5f, engine::Ease::InQuint).onComplete([settings, rest] {
                         engine::RectTransform::of(settings)->anchoredPosition = {0.0f, rest + 10.0f};
                         settings->setActive(false);
                     }))
                     .insert(0.0f, fade(*tw, cg, 1.0f, 0.5f, engine::Ease::OutQuint))
                     .setTarget(node());
    panelFade_.play();
}

void TitleController::actionSettingsClose() {
    playSE("SE902_common_btn_close");
    // The settings dialog comes first so that hide raises it (58.8 to 68.8) for its next slide,
    // while the credits page stays at rest.
    closePanel(subPanelSettings, {"DialogSettings", "DialogCredit"});
}

void TitleController::actionLinePanelOpen() {
    playSE("SE901_common_btn_default");
    openPanel(subPanelLine, "DialogLine");
}

void TitleController::actionLinePanelClose() {
    playSE("SE902_common_btn_close");
    closePanel(subPanelLine, {"DialogLine"});
}

// --- ways out -------------------------------------------------------------------------------

void TitleController::actionMoreApps() {
    playSE("SE901_common_btn_default");
    // The address is built now and copied into the action, which may run later, after the gate.
    const std::string url = links.moreAppsUrl();
    behindGate([this, url] { openLink(url); });
}

// This method and the five after it share one shape: the click sounds at once, and the controller
// is called only from the gated action. lineController is tested when that action runs, so an
// unset one makes it do nothing.
void TitleController::actionLineSend() {
    playSE("SE901_common_btn_default");
    behindGate([this] { if (lineController) lineController->ActionLineSend(); });
}
void TitleController::actionCopySentence() {
    playSE("SE901_common_btn_default");
    behindGate([this] { if (lineController) lineController->ActionCopySentence(); });
}
void TitleController::actionLineAddFriend() {
    playSE("SE901_common_btn_default");
    behindGate([this] { if (lineController) lineController->ActionLineAddFriend(); });
}
void TitleController::actionTwitterFollow() {
    playSE("SE901_common_btn_default");
    behindGate([this] { if (lineController) lineController->ActionTwitterFollow(); });
}
void TitleController::actionFaceBookFollow() {
    playSE("SE901_common_btn_default");
    behindGate([this] { if (lineController) lineController->ActionFaceBookFollow(); });
}
void TitleController::actionInstagramFollow() {
    playSE("SE901_common_btn_default");
    behindGate([this] { if (lineController) lineController->ActionInstagramFollow(); });
}

// --- the review panel's fade ----------------------------------------------------------------

void TitleController::DoAnimationDialogFadeIn(engine::RectTransform* rt) {
    engine::Node* dialog = childOf(rt, "Dialog");
    if (!dialog) return;
    rt->node()->setActive(true);
    dialog->setActive(true);
    engine::CanvasGroup* pg = groupOf(rt->node());
    engine::CanvasGroup* dg = groupOf(dialog);
    engine::TweenManager* tw = engine::tweensOf(node());
    if (!tw) {
        pg->alpha = dg->alpha = 1.0f;
        engine::RectTransform::of(dialog)->anchoredPosition = {0.0f, 55.0f};
        return;
    }
    pg->alpha = dg->alpha = 0.0f;
    // No handle is kept for this sequence. Its target is the panel's node, which is how
    // DoAnimationDialogFadeOut finds and stops it.
    tw->sequence()
        .insert(0.0f, fade(*tw, pg, 1.0f, 0.5f, engine::Ease::OutQuint))
        .insert(0.0f, fade(*tw, dg, 1.0f, 0.5f, engine::Ease::OutQuint))
        .insert(0.0f, moveY(*tw, dialog, 65.0f, 55.0f, 0.5f))
        .setTarget(rt->node())
        .play();
}

void TitleController::DoAnimationDialogFadeOut(engine::RectTransform* rt) {
    engine::Node* dialog = childOf(rt, "Dialog");
    if (!rt) return;
    // Despite the method's name nothing fades: the panel vanishes at once. Running tweens are
    // killed first, or a fade-in under way would raise the alpha again.
    if (engine::TweenManager* tw = engine::tweensOf(node())) tw->kill(rt->node());
    groupOf(rt->node())->alpha = 0.0f;
    if (dialog) {
        groupOf(dialog)->alpha = 0.0f;
        // Back to 65, the height from which the next fade-in slides down to 55.
        engine::RectTransform::of(dialog)->anchoredPosition = {0.0f, 65.0f};
    }
    // Put away too, so that it stops taking touches.
    rt->node()->setActive(false);
}

}  // namespace Velorin::Kivuto
