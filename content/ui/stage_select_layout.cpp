/*
 * Builds the stage picker as a node tree under the canvas and returns pointers to the parts a
 * controller needs. One pass makes the dimmed panel, the dialog frame and a masked view whose
 * content strip holds the pages of cards; the scroll component is then given that strip, and the
 * page buttons follow. Cards, badges and the returned arrays share one index, the stage number
 * minus one. No click handler is bound here. The pointers lead into the tree, so they are good
 * only as long as its nodes live.
 */
#include "content/ui/stage_select_layout.h"

#include <string>

#include "content/ui/creation_art.h"
#include "content/ui/effect_layouts.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/stage_card_art.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "presentation/snap_scroll_rect.h"

namespace Velorin::Kivuto {
namespace {

using engine::Image;
using engine::Node;
using engine::RectTransform;

constexpr glm::vec2 kDialogSize{1120.0f, 580.0f};
constexpr glm::vec2 kViewSize{860.0f, 460.0f};
constexpr float kCardScale = 0.96f;
constexpr float kNewIconScale = 0.8f;

// Both anchors are the same point, so sizeDelta is the node's full size and pos is an offset from
// that point of the parent, y upwards.
RectTransform* place(Node* n, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    RectTransform* rt = RectTransform::of(n);
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

engine::Button* pictureButton(Node& parent, const char* name, const std::string& sprite, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size) {
    Node* n = parent.addChild(name);
    place(n, anchor, pos, size);
    auto* img = n->addComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    return n->addComponent<engine::Button>();
}

// The badge sits over a corner of what it marks; it is built switched off.
Node* badge(Node& parent, glm::vec2 pos) {
    Node* icon = buildIconNew(parent);
    RectTransform* rt = RectTransform::of(icon);
    rt->anchoredPosition = pos;
    rt->scale = glm::vec3(kNewIconScale);
    icon->setName("NewIcon");
    return icon;
}

}  // namespace

StageDialogLayout buildStageDialogLayout(Node& canvasRoot) {
    StageDialogLayout s;
    Node* panel = canvasRoot.addChild("SubPanelSelectStage");
    RectTransform::of(panel)->stretch();
    s.panel = RectTransform::of(panel);
    panel->addComponent<Image>()->color = {0.05f, 0.05f, 0.15f, 0.45f};  // takes every touch below
    panel->addComponent<engine::CanvasGroup>();

    Node* dialog = panel->addChild("Dialog");
    place(dialog, {0.5f, 0.5f}, {0.0f, 68.8f}, kDialogSize);
    auto* frame = dialog->addComponent<Image>();
    frame->sprite = playSprite(PlaySprite::DialogFrame);
    frame->type = Image::Type::Sliced;
    dialog->addComponent<engine::CanvasGroup>();

    s.back = pictureButton(*dialog, "ButtonBack", playSprite(PlaySprite::No), {1, 1}, {-30, -30}, {110, 110});

    // Two pages side by side in a view that always comes to rest on one of them.
    Node* view = dialog->addChild("Pages");
    place(view, {0.5f, 0.5f}, {0, -10}, kViewSize);
    view->addComponent<Image>()->color = {1, 1, 1, 0};  // drags between the cards still turn pages
    // Clips the strip to the view; without it the neighbouring page would show beside the current
    // one.
    view->addComponent<engine::RectMask>();
    Node* content = view->addChild("Content");
    RectTransform* crt = RectTransform::of(content);
    // Fixed to the view's left edge and stretched over its height, hence the 0 in the size's y.
    // The width is 860 * 2 = 1720, one view width for each page.
    crt->setAnchors({0, 0}, {0, 1});
    crt->pivot = {0, 0.5f};
    crt->anchoredPosition = {0, 0};
    crt->sizeDelta = {kViewSize.x * kStagePages, 0};

    const glm::vec2 card = glm::vec2(kStageCardWidth, kStageCardHeight) * kCardScale;
    for (int pageIndex = 0; pageIndex < kStagePages; ++pageIndex) {
        Node* page = content->addChild("Page" + std::to_string(pageIndex + 1));
        RectTransform* prt = RectTransform::of(page);
        prt->setAnchors({0, 0}, {0, 1});
        prt->pivot = {0, 0.5f};
        prt->anchoredPosition = {kViewSize.x * pageIndex, 0};
        prt->sizeDelta = {kViewSize.x, 0};
        for (int k = 0; k < kStagesPerPage; ++k) {
            // On the second page (pageIndex 1) k = 2 gives i = 6: the card "stage7", at the lower
            // left.
            const int i = pageIndex * kStagesPerPage + k;
            // k % 2 picks the column, k < 2 the upper row. A card measures 307.2 by 211.2, so
            // centres lie at x ±169.6 and y ±117.6, leaving gaps of 32 and 24; the block of 646.4
            // by 446.4 fits the 860 by 460 view.
            const glm::vec2 at((k % 2 ? 1.0f : -1.0f) * (card.x * 0.5f + 16.0f), (k < 2 ? 1.0f : -1.0f) * (card.y * 0.5f + 12.0f));
            const std::string id = "stage" + std::to_string(i + 1);
            engine::Button* b = pictureButton(*page, id.c_str(), creationSprite(stageCardSprite(i + 1)), {0.5f, 0.5f}, at, card);
            s.stageButtons[static_cast<std::size_t>(i)] = b;
            s.newIcons[static_cast<std::size_t>(i)] = badge(*b->node(), {card.x * 0.5f - 22.0f, card.y * 0.5f - 18.0f});
        }
    }

    auto* snap = view->addComponent<SnapScrollRect>();
    snap->content = crt;
    snap->horizontal = true;
    snap->vertical = false;
    snap->inertia = false;
    // Has to agree with the page count used for the content's width.
    snap->hPageNum = kStagePages;
    s.pages = snap;

    s.prev = pictureButton(*dialog, "ButtonPrev", creationSprite(CreationSprite::PagePrev), {0, 0.5f}, {64, -10}, {104, 104});
    s.next = pictureButton(*dialog, "ButtonNext", creationSprite(CreationSprite::PageNext), {1, 0.5f}, {-64, -10}, {104, 104});
    s.nextNewIcon = badge(*s.next->node(), {34, 40});
    return s;
}

}  // namespace Velorin::Kivuto
