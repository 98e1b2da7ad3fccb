// The collection book's page of the miles dialog: five pages of twelve cards (ten on the
// last) in a paged scroll view, a card per catalogue row with its car lit and dark and its
// stars lit and grey, the page buttons, the page tape, the owned-count ribbon and the stamp.
#include "content/ui/miles_layout.h"
#include "content/ui/miles_layout_parts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "play/catalogue/train_define.h"
#include "presentation/snap_scroll_rect.h"

namespace Velorin::Kivuto {
namespace {

using namespace milesparts;
using engine::Image;
using engine::Node;
using engine::RectTransform;

constexpr glm::vec2 kView{800, 372};
// Four columns 196 apart span 774 of the page's 800 units, and three rows 122 apart span 360 of
// its 372. A larger card or pitch has to be checked against kView.
constexpr glm::vec2 kCard{186, 116};
constexpr glm::vec4 kDark{0.11f, 0.12f, 0.2f, 1.0f};  // a locked car: only its outline shows

// Used twice per card with the same sprite and place, so the lit and the dark car lie exactly over
// each other.
Node* trainPicture(Node& card, const char* name, const std::string& sprite, glm::vec4 colour) {
    Node* n = element(card, name, {0, 14}, {168, 72});
    auto* img = n->addComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = false;
    img->color = colour;
    return n;
}

// Builds both looks of a card, lit and locked, with the lit one active. Changing the look is then
// a matter of switching nodes on and off by their "_on" and "_off" names.
Node* card(Node& page, int index, int slot, const TrainParam& train, const MilesLayoutOptions& o) {
    const int column = slot % 4, row = slot / 4;
    // Places the slot around the page's centre, row 0 on top: slot 0 lands at (-294, 122) and slot
    // 6, column 2 of row 1, at (98, 0).
    const glm::vec2 at{(column - 1.5f) * 196.0f, (1 - row) * 122.0f};
    char name[16];
    std::snprintf(name, sizeof name, "Fig_%02d", index);
    Node* c = element(page, name, at, kCard);
    auto* back = c->addComponent<Image>();
    back->sprite = milesSprite(MilesSprite::Card);
    sliced(back);
    back->raycastTarget = false;  // drags pass to the scroll view
    const std::string sprite = o.trainAtlas + "/" + train.id + "_01";
    trainPicture(*c, "Outline_on", sprite, kWhite);
    trainPicture(*c, "Outline_off", sprite, kDark)->setActive(false);
    // Keeps the row between one and three stars whatever the catalogue says: rarity 0 shows one, 5
    // shows three.
    const int stars = std::max(1, std::min(3, train.rarity));
    starRow(*c, "Stars_on", stars, {0, -38}, 26, true);
    starRow(*c, "Stars_off", stars, {0, -38}, 26, false)->setActive(false);
    return c;
}

}  // namespace

// Builds the whole page under subPanel and leaves it inactive. The returned struct points at parts
// of that tree, so its pointers are good only as long as those nodes live.
CollectionLayout buildCollectionLayout(Node& subPanel, const MilesLayoutOptions& o) {
    CollectionLayout ui;
    Node* p = element(subPanel, "SubPanelTrackCollection", {0, o.restY}, {940, 560});
    group(p, 1.0f);
    p->setActive(false);
    ui.root = p;
    Node* frame = element(*p, "TitleFrame", {0, 232}, {440, 104});
    Node* title = pictureNode(*frame, "Title", MilesSprite::TitleRibbon, {0, 0}, {440, 104});
    label(*title, "Text", o.japanese ? "でんしゃ ずかん" : "TRAIN BOOK", {0, 6}, {360, 70}, 40, kWhite);

    Node* view = element(*p, "ScrollView", {0, -6}, kView);
    auto* hit = view->addComponent<Image>();
    hit->color = {1, 1, 1, 0};  // an invisible area that takes the drags between the cards
    view->addComponent<engine::RectMask>();
    Node* content = element(*view, "Content", {0, 0}, {kView.x * kCollectionPages, kView.y});
    RectTransform* contentRect = RectTransform::of(content);
    // With anchors and pivot at the left middle, the content's position is measured from the
    // view's left edge to its own, so 0 shows the first page.
    contentRect->setAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->pivot = {0, 0.5f};
    const auto& trains = TrainDefine::Instance().trainParams;
    for (int pg = 0; pg < kCollectionPages; ++pg) {
        // Page centres are measured from the content's middle: with five pages the first is at 400
        // - 2000 = -1600 and the third at 0. Page names count from 1, card names from 0.
        Node* page = element(*content, ("Page" + std::to_string(pg + 1)).c_str(),
                             {kView.x * (pg + 0.5f) - kView.x * kCollectionPages * 0.5f, 0}, kView);
        for (int slot = 0; slot < kCollectionPerPage; ++slot) {
            const int index = pg * kCollectionPerPage + slot;
            // The catalogue may end in the middle of a page. Cards are added in catalogue order,
            // so trainFigs[i] belongs to trainParams[i]; trains beyond the last page's slots get
            // no card.
            if (index >= static_cast<int>(trains.size())) break;
            ui.trainFigs.push_back(card(*page, index, slot, trains[static_cast<std::size_t>(index)], o));
        }
    }
    auto* snap = view->addComponent<SnapScrollRect>();
    snap->content = contentRect;
    snap->vertical = false;
    snap->horizontal = true;
    // Has to agree with the page count that set the content's width, or the snapping points would
    // not fall on the pages.
    snap->hPageNum = kCollectionPages;
    snap->movementType = engine::ScrollRect::MovementType::Elastic;
    ui.snapScrollRect = snap;

    ui.buttonPrev = pressButton(*p, "ButtonPrev", MilesSprite::BtnPrev, {-432, -6}, {84, 84})->getComponent<engine::Button>();
    ui.buttonNext = pressButton(*p, "ButtonNext", MilesSprite::BtnNext, {432, -6}, {84, 84})->getComponent<engine::Button>();
    ui.buttonBack = pressButton(*p, "ButtonBack", MilesSprite::BtnBack, {-390, 226}, {104, 104})->getComponent<engine::Button>();
    ui.buttonClose = pressButton(*p, "ButtonClose", MilesSprite::BtnClose, {390, 226}, {104, 104})->getComponent<engine::Button>();

    Node* tape = pictureNode(*p, "TapePageNum", MilesSprite::Tape, {0, -232}, {200, 60});
    // Opening text only; the label is handed out in the layout so that it can follow the page
    // turned to.
    ui.tapePageNum = label(*tape, "Text", "1/5", {0, 0}, {180, 50}, 30, kInk);
    Node* ribbon = pictureNode(*p, "Ribbon", MilesSprite::Tag, {-330, -232}, {200, 70});
    label(*ribbon, "Text", "0/58", {10, 0}, {170, 56}, 30, kWhite);
    Node* stamp = pictureNode(*p, "Stamp", MilesSprite::Stamp, {372, -196}, {150, 150});
    RectTransform::of(stamp)->rotation = -12.0f;
    // The stamp is active from the start, but its group begins at 0 where the panel's own begins
    // at 1.
    group(stamp, 0.0f);
    return ui;
}

}  // namespace Velorin::Kivuto
