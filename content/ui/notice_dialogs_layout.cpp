// The two dialogs of the services on the title: the remote notice (its words come from the
// remote value) and the tracking-permission explanation (never shown on this platform).
// Their trees follow the paths the two components read.
#include <string>

#include "content/ui/layout_kit.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/title_art.h"
#include "content/ui/title_layout.h"
#include "services/ui_image_adjuster.h"

namespace Velorin::Kivuto {
namespace {

using engine::Node;

constexpr glm::vec4 kBlue{0.26f, 0.59f, 0.91f, 1.0f};
constexpr glm::vec4 kOrange{0.96f, 0.58f, 0.20f, 1.0f};

Node* stretched(Node& parent, const char* name) {
    Node* n = parent.addChild(name);
    engine::RectTransform::of(n)->stretch();
    return n;
}

// The group added here is needed later: buildTrackingDialog fetches it from both frames and uses
// it without a null check.
Node* frame(Node& parent, const char* name, glm::vec2 size) {
    Node* f = kit::child(parent, name, {0, 20}, size);
    kit::picture(f, playSprite(PlaySprite::DialogFrame), true);
    f->addComponent<engine::CanvasGroup>();
    return f;
}

}  // namespace

// Leaves the holder active and only the dialog inside it switched off, so showing the notice means
// activating the dialog and not the holder. The captions and button labels start empty and have to
// be filled in first.
void buildNoticeDialog(Node& canvasRoot, TitleLayout& ui) {
    Node* holder = stretched(canvasRoot, "CanvasCommonDialog");
    ui.commonDialog = holder;
    Node* dialog = kit::dimPanel(*holder, "CommonDialog");
    Node* f = frame(*dialog, "Frame", {760, 460});
    // The remote text brings its own line breaks.
    engine::Text* caption = kit::label(*f, "Caption", "", "", 28, {0, 60}, {680, 260});
    caption->lineSpacing = 1.15f;
    const std::string pill = titleSprite(TitleSprite::Pill);
    // Both button rows occupy the same place, so only one of them may be active at a time; the
    // single button is the starting choice.
    Node* one = kit::child(*f, "1Button", {0, -150}, {700, 100});
    kit::pillButton(*one, "Button", "", "", {0, 0}, {320, 88}, kBlue, pill);
    Node* two = kit::child(*f, "2Button", {0, -150}, {700, 100});
    // Pills 310 wide at -170 and 170 leave a gap of 30 between them and reach 325 to each side,
    // inside the row's 700.
    kit::pillButton(*two, "Button1", "", "", {-170, 0}, {310, 88}, kBlue, pill);
    kit::pillButton(*two, "Button2", "", "", {170, 0}, {310, 88}, kOrange, pill);
    two->setActive(false);
    dialog->setActive(false);
}

// Builds two alternative frames of equal size on the same spot under one dimming panel. They are
// told apart by name, "Frame" and "Frame2", and shown through their opacity groups, not by
// activating nodes.
void buildTrackingDialog(Node& canvasRoot, TitleLayout& ui) {
    Node* holder = stretched(canvasRoot, "CanvasATTDialog");
    ui.attDialog = holder;
    Node* dialog = kit::dimPanel(*holder, "ATTDialog");
    const std::string pill = titleSprite(TitleSprite::Pill);

    Node* f1 = frame(*dialog, "Frame", {760, 480});
    kit::label(*f1, "Title", "おしらせ", "A note for grown-ups", 38, {0, 170}, {640, 60});
    kit::label(*f1, "Caption", "つぎの がめんで きょかを たずねます。\nえらんだ ことは あとから かえられます。",
               "The next screen asks for your permission.\nYou can change your choice later.", 26, {0, 30},
               {680, 160});
    kit::pillButton(*f1, "Button", "つぎへ", "Next", {0, -160}, {300, 88}, kBlue, pill);

    Node* f2 = frame(*dialog, "Frame2", {760, 480});
    Node* upper = kit::child(*f2, "Upper", {0, 130}, {700, 160});
    kit::label(*upper, "Title", "おしらせ", "A note for grown-ups", 36, {80, 0}, {480, 60});
    // The figure spans x -320 to -180 and the title beside it starts at -160, which is why that
    // title is moved right by 80.
    Node* fig = kit::pictureNode(*upper, "Fig", titleSprite(TitleSprite::TrackingFigure), {-250, 0}, {140, 140});
    auto* adjust = fig->addComponent<Helper::ATTDialog::UiImageAdjuster>();
    adjust->dontChangeSize = true;
    kit::label(*f2, "Caption", "つぎの がめんで きょかを たずねます。", "The next screen asks for your permission.", 26,
               {0, -20}, {680, 100});
    kit::pillButton(*f2, "Button", "つぎへ", "Next", {0, -160}, {300, 88}, kBlue, pill);
    // Both frames hide until a layout is chosen; the dialog's own creation step hides it.
    for (Node* f : {f1, f2}) {
        // Opacity alone would leave the overlapping frames able to take touches, so input is
        // turned off as well. Whoever shows a frame has to restore all three values.
        auto* g = f->getComponent<engine::CanvasGroup>();
        g->alpha = 0.0f;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

}  // namespace Velorin::Kivuto
