/*
 * Builds the creation scene's canvas from a few small helpers (place, layer, picture, button) and
 * returns pointers to the parts that other code works with. buildCreationLayout makes the canvas
 * node, then calls one function per area, each adding its own branch and writing its pointers into
 * the same CreationLayout. The order of those calls is the order of the siblings, which decides
 * what lies over what. Offsets are in canvas units from an anchor with y pointing up, so those
 * from a top or right edge are mostly negative. The template functions run apart from this, each
 * filling a root node handed to it.
 */
#include "content/ui/creation_layout.h"

#include <string>

#include "content/ui/creation_art.h"
#include "content/ui/editor_art.h"
#include "content/ui/effect_layouts.h"
#include "content/ui/miles_art.h"
#include "content/ui/play_interface_art.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "presentation/tap_effects.h"

namespace Velorin::Kivuto {
namespace {

using engine::Button;
using engine::Image;
using engine::Node;
using engine::RectTransform;

// The header height is shared: it sizes the bands, centres their buttons and shortens the
// scrollbar, so a change here moves all three.
constexpr float kHeaderHeight = 104.0f;
constexpr float kFooterHeight = 110.0f;
constexpr float kHeaderButton = 96.0f;
constexpr glm::vec2 kChooserDialog{1220.0f, 590.0f};

// Puts both anchors on one point, so sizeDelta is the node's full size and does not depend on the
// parent's. The pivot is left alone; a caller that needs another one sets it afterwards.
RectTransform* place(Node* n, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    RectTransform* rt = RectTransform::of(n);
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// A bare node as large as its parent and without an Image; dialogPanel and the input blocker add
// one to it themselves.
Node* layer(Node& parent, const char* name) {
    Node* n = parent.addChild(name);
    RectTransform::of(n)->stretch();
    return n;
}

// Pass false for touches when the picture only decorates, so that it does not catch a finger meant
// for what lies under it.
Image* picture(Node* n, const std::string& sprite, bool touches = true) {
    auto* img = n->addComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = touches;
    return img;
}

// The node is a square of the given size and the picture keeps its proportions inside it. The
// picture stays a raycast target, because that is how touches reach the Button.
Button* button(Node& parent, const char* name, const std::string& sprite, glm::vec2 anchor, glm::vec2 pos, float size) {
    Node* n = parent.addChild(name);
    place(n, anchor, pos, {size, size});
    picture(n, sprite);
    return n->addComponent<Button>();
}

// A band across the top of a panel; the panel itself lets touches through to the railway.
Node* header(Node& panel) {
    Node* h = panel.addChild("Header");
    RectTransform* rt = RectTransform::of(h);
    // Anchored to both top corners, so a width of 0 in sizeDelta means the parent's full width.
    // With the pivot on the top edge the band hangs down from there by its height.
    rt->setAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1.0f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, kHeaderHeight};
    auto* band = h->addComponent<Image>();
    band->sprite = creationSprite(CreationSprite::HeaderBar);
    // Sliced keeps the ends of the band undistorted while its middle stretches with the canvas
    // width.
    band->type = Image::Type::Sliced;
    h->addComponent<engine::CanvasGroup>();
    return h;
}

Node* panel(Node& canvas, const char* name) {
    Node* p = layer(canvas, name);
    header(*p);
    return p;
}

void buildPanels(Node& root, CreationLayout& ui) {
    // Half of 104 down from the top edge and 4 back up gives -48, so a centred button of 96
    // reaches from the edge itself down to -96, leaving 8 units of band below it.
    const float y = -kHeaderHeight * 0.5f + 4.0f;
    ui.panelSelectTrains = panel(root, "PanelSelectTrains");
    // The buttons hang from the header, not from the panel. The lookup goes by the name that
    // header() gave the node and the result is used at once, so the two names must stay the same.
    Node* h = ui.panelSelectTrains->find("Header");
    ui.listBack = button(*h, "ButtonBack", playSprite(PlaySprite::Return), {0, 1}, {80, y}, kHeaderButton);
    ui.listCreate = button(*h, "ButtonCreate", creationSprite(CreationSprite::Create), {1, 1}, {-80, y}, kHeaderButton);
    // 116 units from the create button at -80, which leaves a gap of 20 between two buttons of 96.
    // The collection button keeps the same distance from the back button on the left.
    ui.listEdit = button(*h, "ButtonEdit", creationSprite(CreationSprite::Edit), {1, 1}, {-196, y}, kHeaderButton);
    ui.listTest = button(*h, "ButtonTest", playSprite(PlaySprite::Vibrate), {0.5f, 1}, {0, y}, 76);
    ui.listCollection = button(*h, "ButtonCollection", milesSprite(MilesSprite::BtnCollection), {0, 1}, {196, y}, kHeaderButton);

    ui.panelEditTrains = panel(root, "PanelEditTrains");
    h = ui.panelEditTrains->find("Header");
    ui.editBack = button(*h, "ButtonBack", creationSprite(CreationSprite::Back), {0, 1}, {80, y}, kHeaderButton);

    ui.panelCreateTrain = panel(root, "PanelCreateTrain");
    h = ui.panelCreateTrain->find("Header");
    ui.createBack = button(*h, "ButtonBack", creationSprite(CreationSprite::Back), {0, 1}, {80, y}, kHeaderButton);
    ui.createComplete = button(*h, "ButtonComplete", creationSprite(CreationSprite::Complete), {1, 1}, {-80, y}, kHeaderButton);
    // The title sits at offset zero in a frame of its own, so it can be moved from its resting
    // place and put back to zero. Its own CanvasGroup lets it fade apart from the band.
    Node* titleFrame = h->addChild("TitleFrame");
    place(titleFrame, {0.5f, 1}, {0, y}, {200, 96});
    Node* title = titleFrame->addChild("Title");
    place(title, {0.5f, 0.5f}, {0, 0}, {200, 96});
    picture(title, creationSprite(CreationSprite::TitleCreate), false);
    title->addComponent<engine::CanvasGroup>();
}

// The outer node holds the height and the place at the bottom edge, and the footer just fills it.
// Moving ui.bottom therefore carries the footer along.
void buildBottom(Node& root, CreationLayout& ui) {
    Node* bottom = root.addChild("Bottom");
    ui.bottom = RectTransform::of(bottom);
    ui.bottom->setAnchors({0, 0}, {1, 0});
    ui.bottom->pivot = {0.5f, 0.0f};
    ui.bottom->anchoredPosition = {0, 0};
    ui.bottom->sizeDelta = {0, kFooterHeight};
    Node* footer = bottom->addChild("Footer");
    ui.footer = RectTransform::of(footer);
    ui.footer->stretch();
    auto* band = footer->addComponent<Image>();
    band->sprite = creationSprite(CreationSprite::FooterBar);
    band->type = Image::Type::Sliced;
    footer->addComponent<engine::CanvasGroup>();
}

void buildScrollbar(Node& root, CreationLayout& ui) {
    Node* bar = root.addChild("ScrollbarSelectTrains");
    RectTransform* rt = RectTransform::of(bar);
    rt->setAnchors({1, 0}, {1, 1});
    rt->pivot = {1, 0.5f};
    // The bar is centred between header and footer, not on the canvas: the footer is 6 units
    // taller, so the middle lies 3 higher.
    rt->anchoredPosition = {-14, (kFooterHeight - kHeaderHeight) * 0.5f};
    // The height is the parent's less 104 + 110 + 40 = 254, which leaves 20 units free at each end
    // of the bar.
    rt->sizeDelta = {26, -(kHeaderHeight + kFooterHeight + 40)};
    auto* track = bar->addComponent<Image>();
    track->sprite = creationSprite(CreationSprite::ScrollTrack);
    track->type = Image::Type::Sliced;
    track->raycastTarget = false;
    Node* handle = bar->addChild("Handle");
    RectTransform* hrt = RectTransform::of(handle);
    hrt->stretch();
    auto* face = handle->addComponent<Image>();
    face->sprite = creationSprite(CreationSprite::ScrollHandle);
    face->type = Image::Type::Sliced;
    face->raycastTarget = false;
    // It shows where the list stands; the list itself is what a finger moves.
    ui.listScrollbar = bar->addComponent<engine::Scrollbar>();
    ui.listScrollbar->direction = engine::Scrollbar::Direction::TopToBottom;
    ui.listScrollbar->handleRect = hrt;
    ui.listScrollbar->interactable = false;
    // A bar that is not interactable shows its disabled tint; white leaves the handle's colours as
    // they were drawn.
    ui.listScrollbar->colors.disabled = glm::vec4(1.0f);
}

// The two buttons share one spot and one size, with shrink the later sibling and so on top. Both
// are left active here, so the choice of which one shows belongs to the code holding the pointers.
void buildZoom(Node& root, CreationLayout& ui) {
    ui.zoomButtons = root.addChild("ButonZoom");
    place(ui.zoomButtons, {1, 0.5f}, {-86, -10}, {128, 128});
    ui.enlarge = button(*ui.zoomButtons, "ButtonEnlarge", playSprite(PlaySprite::ZoomIn), {0.5f, 0.5f}, {0, 0}, 128);
    ui.shrink = button(*ui.zoomButtons, "ButtonShrink", playSprite(PlaySprite::ZoomOut), {0.5f, 0.5f}, {0, 0}, 128);
}

// A dimmed panel over everything with its "Dialog" at the dialogs' resting height.
Node* dialogPanel(Node& root, const char* name, glm::vec2 size, Node*& dialog) {
    Node* p = layer(root, name);
    p->addComponent<Image>()->color = {0.05f, 0.05f, 0.15f, 0.45f};
    p->addComponent<engine::CanvasGroup>();
    // The dimmed panel is the return value and the dialog comes back through the reference. Each
    // has its own CanvasGroup, so the dialog can be faded apart from the dimming.
    dialog = p->addChild("Dialog");
    place(dialog, {0.5f, 0.5f}, {0.0f, 68.8f}, size);
    auto* frame = dialog->addComponent<Image>();
    frame->sprite = playSprite(PlaySprite::DialogFrame);
    frame->type = Image::Type::Sliced;
    dialog->addComponent<engine::CanvasGroup>();
    return p;
}

void buildChooser(Node& root, CreationLayout& ui) {
    Node* dialog = nullptr;
    Node* p = dialogPanel(root, "SubPanelSelectTrain", kChooserDialog, dialog);
    ui.subPanelSelectTrain = RectTransform::of(p);
    Node* titles = dialog->addChild("TitleFrame");
    place(titles, {0.5f, 1}, {0, -58}, {360, 96});
    // Both titles lie on the same spot and are left active. CreationLayout has no pointer to them,
    // so code that switches between them has to find them by these names.
    for (auto [name, sprite] : {std::pair{"Title First", CreationSprite::TitleFirst}, {"Title Next", CreationSprite::TitleNext}}) {
        Node* t = titles->addChild(name);
        place(t, {0.5f, 0.5f}, {0, 0}, {360, 96});
        picture(t, creationSprite(sprite), false);
    }
    // With its centre 30 units in from the corner, a button of 110 sticks out 25 past the frame on
    // both sides.
    ui.chooserBack = button(*dialog, "ButtonBack", playSprite(PlaySprite::No), {1, 1}, {-30, -30}, 110);

    Node* view = dialog->addChild("ScrollView");
    // The view reaches from 282 below the dialog's middle to 178 above it. The titles start at
    // 189, so scrolled cells do not run under them. The extra 12 in width leaves 6 on either side
    // of the content.
    place(view, {0.5f, 0.5f}, {0, -52}, {kChooserWidth + 12, 460});
    view->addComponent<Image>()->color = {1, 1, 1, 0};  // a drag between the buttons still scrolls
    view->addComponent<engine::RectMask>();
    Node* content = view->addChild("Content");
    ui.chooserContent = RectTransform::of(content);
    // Hung from the view's top with the pivot on the top edge, so added height grows downwards and
    // the first row stays put. The height starts at 0 and has to be set when the cells are put in.
    ui.chooserContent->setAnchors({0.5f, 1}, {0.5f, 1});
    ui.chooserContent->pivot = {0.5f, 1};
    ui.chooserContent->anchoredPosition = {0, 0};
    ui.chooserContent->sizeDelta = {kChooserWidth, 0};
    ui.chooserScroll = view->addComponent<engine::ScrollRect>();
    ui.chooserScroll->content = ui.chooserContent;
    ui.chooserScroll->horizontal = false;
    ui.chooserScroll->vertical = true;
    ui.chooserScroll->movementType = engine::ScrollRect::MovementType::Elastic;
}

// The hint that points down at the plus button to press first; it bobs in its frame.
void buildMarkPlus(CreationLayout& ui) {
    Node* mark = ui.layerCreate->addChild("MarkPlusImage");
    ui.markPlus = place(mark, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Node* arrow = mark->addChild("Arrow");
    place(arrow, {0.5f, 0.5f}, {0, 0}, {90, 90});
    picture(arrow, editorSprite(EditorSprite::MarkPlus), false);
    // Hidden from the start; whoever places the mark at a button also has to activate it.
    mark->setActive(false);
}

// --- templates -----------------------------------------------------------------------------

void selectButtonTemplate(Node& root) {
    // The root has width 0, so its right edge starts on its centre line. A width set later carries
    // the button along, its centre staying 110 units in from that edge.
    RectTransform* rt = place(&root, {0.5f, 0.5f}, {0, 0}, {0, 124});
    rt->pivot = {0.5f, 0.5f};
    button(root, "SelectButton", creationSprite(CreationSprite::Go), {1, 0.5f}, {-110, 0}, 124);
}

void editButtonTemplate(Node& root) {
    place(&root, {0.5f, 0.5f}, {0, 0}, {0, 110});
    // The centres of up and down are 113 apart, leaving 9 units between buttons of 104. Delete
    // hangs from the opposite edge, well away from them.
    button(root, "UpperButton", creationSprite(CreationSprite::Up), {1, 0.5f}, {-205, 0}, 104);
    button(root, "LowerButton", creationSprite(CreationSprite::Down), {1, 0.5f}, {-92, 0}, 104);
    button(root, "MinusButton", creationSprite(CreationSprite::Delete), {0, 0.5f}, {90, 0}, 104);
}

void chooserButtonTemplate(Node& root) {
    // A cell is 1158 / 3 = 386 wide by 120 tall. The button takes 370 by 110 of it, so neighbours
    // are 16 apart sideways and 10 apart between rows.
    place(&root, {0.5f, 1}, {0, 0}, {kChooserCellWidth - 16, kChooserRowHeight - 10});
    auto* cell = root.addComponent<Image>();
    cell->sprite = creationSprite(CreationSprite::ChooserCell);
    cell->type = Image::Type::Sliced;
    Node* pic = root.addChild("TrainImage");
    place(pic, {0.5f, 0.5f}, {0, 0}, {kChooserCellWidth - 60, kChooserRowHeight - 14});
    picture(pic, "", false);
    Node* icon = buildIconNew(root);
    RectTransform* irt = RectTransform::of(icon);
    irt->anchoredPosition = {-kChooserCellWidth * 0.5f + 44, 20};
    irt->scale = glm::vec3(0.75f);
}

}  // namespace

// The pointers lead into the tree under parent, which owns the nodes; they must not be used once
// that tree is gone.
CreationLayout buildCreationLayout(Node& parent) {
    CreationLayout ui;
    Node* root = parent.addChild("Canvas");
    ui.root = root;
    ui.canvas = root->addComponent<engine::Canvas>();
    ui.canvasRect = RectTransform::of(root);

    // Under the panels: what scrolls under the header and the footer stays under them.
    ui.layerSelect = layer(*root, "UI_RelatedSpriteForSelect");
    ui.layerEdit = layer(*root, "UI_RelatedSpriteForEdit");
    ui.layerCreate = layer(*root, "UI_RelatedSpriteForCreate");
    // Needs layerCreate from the line above, since the mark is made a child of it.
    buildMarkPlus(ui);
    // Where the stored trains' fronts come to rest, left of their go buttons.
    ui.trainPivot = place(root->addChild("TrainPivot"), {1, 0.5f}, {-260, 0}, {10, 10});

    // Scrollbar and zoom buttons come before the panels, so header bands and dialogs cover them.
    // The chooser and the stage dialog come after panels and bottom bar, so their dimming lies
    // over both.
    buildScrollbar(*root, ui);
    buildZoom(*root, ui);
    buildPanels(*root, ui);
    buildBottom(*root, ui);
    buildChooser(*root, ui);
    ui.stage = buildStageDialogLayout(*root);

    // Over the panels, under the bursts and the cover: takes every touch while it is shown.
    ui.interruptInput = layer(*root, "InterruptInput");
    // Fully transparent, yet still an Image, and that is what makes the layer catch touches. It
    // stays inactive until input has to be held back.
    ui.interruptInput->addComponent<Image>()->color = {0, 0, 0, 0};
    ui.interruptInput->setActive(false);

    ui.tapEffects = buildTapEffectPool(*root);
    ui.cover = buildCoverLayout(*root);
    return ui;
}

// The registry runs these functions later, so the rail row's lambda copies its values, and its
// shared pointer keeps the atlas alive as long as the lambda exists. trainScale is a divisor and
// must not be 0.
void registerCreationTemplates(engine::TemplateRegistry& registry, std::shared_ptr<const engine::TextureAtlas> uiAtlas,
                               float railTopY, float trainScale) {
    registry.add(kTrainSelectButtonTemplate, selectButtonTemplate);
    registry.add(kTrainEditButtonTemplate, editButtonTemplate);
    registry.add(kChooserButtonTemplate, chooserButtonTemplate);
    registry.add(kRailRowTemplate, [uiAtlas, railTopY, trainScale](Node& root) {
        Node* rail = root.addChild("Rail");
        rail->setLocalPosition({0.0f, railTopY, 0.5f});
        // Takes the bare sprite name, because the atlas is passed in directly. At a trainScale of
        // 0.63 the picture gets 56 / 0.63, about 88.9 pixels per unit, so 56 pixels of rail come
        // out 0.63 units long, just as one editor unit of a car does.
        auto* s = rail->addComponent<engine::Sprite>(uiAtlas, creationSpriteName(CreationSprite::RailRow));
        // Drawn per editor unit of the cars standing on it, which are shown at trainScale.
        s->pixelsPerUnit = kRailRowPixelsPerUnit / trainScale;
        // The pivot on the top edge puts the rail's top exactly at railTopY. The order of -1 keeps
        // the rail behind sprites of order 0.
        s->pivot = {0.5f, 1.0f};
        s->sortingOrder = -1;
    });
}

}  // namespace Velorin::Kivuto
