/*
 * Builds the node tree of the miles dialog and hands back pointers to the parts a caller drives.
 * buildMilesLayout makes the dimmed panel and its board, then adds the miles, roulette and
 * collection pages to one sub panel and the result page over it. Nothing is animated here: what
 * appears later starts inactive or at opacity 0, and it is for the caller to switch it on, fade it
 * in and fill in texts such as "0" and "+0". Positions are relative to the parent node, with y
 * upwards.
 */
#include "content/ui/miles_layout.h"

#include "content/ui/effect_art.h"
#include "content/ui/effect_layouts.h"
#include "content/ui/miles_art.h"
#include "content/ui/miles_layout_parts.h"
#include "engine/render/raw_image.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "presentation/do_animation_get.h"

namespace Velorin::Kivuto {
namespace {

using namespace milesparts;
using engine::Image;
using engine::Node;
using engine::RectTransform;

// Shared by the pages and the board behind them, so that a page's contents stay on the board.
constexpr glm::vec2 kPageSize{940, 560};

// A page of the dialog: an opacity group at the rest height, with its title ribbon.
Node* page(Node& parent, const char* name, const MilesLayoutOptions& o, const char* titleJp, const char* titleEn) {
    // Every page built here rests at the same height, so one can replace another in place.
    Node* n = element(parent, name, {0, o.restY}, kPageSize);
    group(n, 1.0f);
    Node* frame = element(*n, "TitleFrame", {0, 232}, {440, 104});
    Node* title = pictureNode(*frame, "Title", MilesSprite::TitleRibbon, {0, 0}, {440, 104});
    // The ribbon has an opacity group of its own, apart from the page's, and its words are its
    // child, so the two fade together.
    group(title, 1.0f);
    label(*title, "Text", o.japanese ? titleJp : titleEn, {0, 6}, {360, 70}, 40, kWhite);
    return n;
}

// --- the miles page -------------------------------------------------------------------

void buildGauge(Node& center) {
    Node* gauge = element(center, "Gauge", {0, 0}, {760, 96});
    group(gauge, 1.0f);
    sliced(picture(gauge, MilesSprite::GaugeFrame));
    Node* bar = pictureNode(*gauge, "Bar", MilesSprite::GaugeBar, {0, 0}, {724, 62});
    Image* fill = bar->getComponent<Image>();
    // The bar's picture is 256 x 64 but is shown at 724 x 62, so its proportions must be let go
    // for it to span the gauge.
    fill->preserveAspect = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    // The gauge starts empty; the fill then uncovers the bar from one end instead of squeezing it.
    fill->setFillAmount(0.0f);
    // The white flash has the bar's position and size, and waits at opacity 0.
    Node* q = pictureNode(*gauge, "Q", MilesSprite::GaugeFlash, {0, 0}, {724, 62});
    sliced(q->getComponent<Image>());
    group(q, 0.0f);
    // Centred 20 beyond the gauge's right end at 380, so the goal sits across the end of the bar.
    pictureNode(*gauge, "Goal", MilesSprite::GaugeGoal, {400, 0}, {120, 120});

    // The handle rides along the bar with the miles on its bubble; it is not for touching.
    Node* sliderNode = element(center, "Slider", {0, 0}, {724, 62});
    auto* slider = sliderNode->addComponent<engine::Slider>();
    slider->interactable = false;
    Node* area = element(*sliderNode, "Handle Slide Area", {0, 0}, {0, 0});
    // The area takes the slider's full size, because the handle's anchors are measured against it.
    RectTransform::of(area)->stretch();
    Node* handle = element(*area, "Handle", {0, 0}, {0, 0});
    RectTransform* handleRect = RectTransform::of(handle);
    handleRect->setAnchors({0, 0.5f}, {0, 0.5f});
    // Nearly a point, so the handle marks a place on the bar and not a range; the bubble and
    // number hang from it as children and move along.
    handleRect->sizeDelta = {1, 1};
    // The picture is shown at 0.875 of its size, which puts the tail's tip at 82 - 52 * 0.875 =
    // 36.5, just above the bar's top at 31. The number sits 8 higher than the bubble's middle
    // because the tail takes up the lower part.
    pictureNode(*handle, "Bubble", MilesSprite::HandleBubble, {0, 82}, {112, 98});
    label(*handle, "Text", "0", {0, 90}, {100, 56}, 36, kInk);
    slider->handleRect = handleRect;
}

void buildStars(Node& center) {
    Node* stars = element(center, "Stars", {0, 0}, {760, 200});
    // The stars below are active inside this inactive parent, so switching on this one node shows
    // them all.
    stars->setActive(false);
    // Shooting stars thrown out from the full gauge, and a few rising from it.
    const glm::vec3 shooting[] = {{-300, 20, 160}, {-120, 30, 120}, {120, 30, 60}, {300, 20, 20}, {0, 40, 90}};
    float delay = 0.0f;
    for (const glm::vec3& s : shooting) {
        Node* star = buildShootingStar(*stars, delay, s.z);
        RectTransform::of(star)->anchoredPosition = {s.x, s.y};
        star->setActive(true);
        delay += 0.12f;
    }
    for (float x : {-220.0f, 60.0f, 240.0f}) {
        Node* rise = buildStarRise(*stars);
        RectTransform::of(rise)->anchoredPosition = {x, -10};
        rise->setActive(true);
    }
}

// The offer overlaps the page's close button: its watch button is centred at (-60, -206) of the
// page and ButtonClose at (0, -200). A caller should show one or the other.
void buildReward(Node& milesPage, const MilesLayoutOptions& o, MilesLayout& ui) {
    Node* reward = element(milesPage, "Reward", {0, -176}, {900, 200});
    group(reward, 1.0f);
    Node* text = pictureNode(*reward, "RewardText", MilesSprite::Bubble, {-60, 64}, {560, 66});
    sliced(text->getComponent<Image>());
    label(*text, "Text", o.japanese ? "どうがを みると マイルが もういちど もらえるよ" : "Watch a film to get the miles again!",
          {0, 0}, {530, 56}, 24, kInk);

    Node* watch = pressButton(*reward, "ButtonReward", MilesSprite::BtnReward, {-60, -30}, {330, 110});
    ui.rewardButton = watch->getComponent<engine::Button>();
    Node* white = pictureNode(*watch, "White", MilesSprite::RewardWhite, {0, 0}, {330, 110});
    // This flash is hidden through its colour's alpha and not through a group, so whoever shows it
    // must change the colour.
    white->getComponent<Image>()->color.a = 0.0f;
    // The mask cuts off the moving shine at the button's edges. The light rests at x -170, with
    // its middle outside the mask's left edge at -155, and the group keeps it unseen until it is
    // wanted.
    Node* mask = element(*watch, "Mask", {0, 0}, {310, 96});
    mask->addComponent<engine::RectMask>();
    group(mask, 0.0f);
    pictureNode(*mask, "Light", MilesSprite::RewardLight, {-170, 4}, {48, 120});
    // Moved right to clear the play mark: the text box starts at -64, while the mark's disc ends
    // near -77 at this size.
    label(*watch, "Text", "+0", {36, 4}, {200, 70}, 48, kWhite);

    Node* close = pressButton(*reward, "ButtonClose", MilesSprite::BtnClose, {190, -30}, {100, 100});
    ui.rewardClose = close->getComponent<engine::Button>();
}

void buildMilesPage(Node& subPanel, const MilesLayoutOptions& o, MilesLayout& ui) {
    Node* p = page(subPanel, "SubPanelTrackMiles", o, "マイル", "MILES");
    ui.subPanelTrackMiles = p;
    Node* center = element(*p, "Center", {0, 30}, {800, 260});
    group(center, 1.0f);
    label(*center, "Caption", o.japanese ? "100マイルで ルーレット!" : "100 miles spin the wheel!", {0, -92}, {600, 44},
          28, kInk);
    buildGauge(*center);
    buildStars(*center);
    Node* get = buildGetLetters(*center);
    RectTransform::of(get)->anchoredPosition = {0, 0};
    RectTransform::of(get)->scale = glm::vec3(1.4f);
    group(get, 1.0f);
    // The letters keep their enlarged scale and full opacity but stay off until the caller
    // switches them on.
    get->setActive(false);

    ui.buttonBack = pressButton(*p, "ButtonBack", MilesSprite::BtnBack, {-390, 226}, {104, 104})
                        ->getComponent<engine::Button>();
    ui.buttonCollection = pressButton(*p, "ButtonCollection", MilesSprite::BtnCollection, {370, -200}, {120, 120})
                              ->getComponent<engine::Button>();
    ui.buttonClose = pressButton(*p, "ButtonClose", MilesSprite::BtnClose, {0, -200}, {120, 120})
                         ->getComponent<engine::Button>();
    // The three buttons start at opacity 0 and have to be faded in, unlike the reward offer, which
    // starts at full opacity.
    for (engine::Button* b : {ui.buttonBack, ui.buttonCollection, ui.buttonClose}) group(b->node(), 0.0f);
    buildReward(*p, o, ui);
}

// --- the roulette page ----------------------------------------------------------------

void buildPiece(Node& disc, int i, const MilesLayoutOptions& o) {
    Node* piece = element(disc, ("piece" + std::to_string(i)).c_str(), {0, 0}, {400, 400});
    // Turning the whole piece carries its light, train and stars into the right wedge: piece 0 by
    // 30 degrees, piece 5 by 330. It matches the wedge centres painted in the wheel's picture. To
    // bring piece i upright under the pointer, the disc must be turned by -(60 * i + 30).
    RectTransform::of(piece)->rotation = 60.0f * i + 30.0f;
    Node* blink = pictureNode(*piece, "Blink", MilesSprite::PieceLight, {0, 0}, {400, 400});
    group(blink, 0.0f);
    // Placed straight up from the wheel's centre, at 118 of a radius of about 184, so the piece's
    // rotation swings the train out into its wedge.
    Node* train = element(*piece, "Train", {0, 118}, {150, 120});
    Node* fig = element(*train, "Fig", {0, 10}, {140, 70});
    auto* img = fig->addComponent<Image>();
    // A first picture only; the atlas comes from the options and the train can be changed on this
    // image later.
    img->sprite = o.trainAtlas + "/Type01_01";
    img->preserveAspect = true;
    img->raycastTarget = false;
    // Rows of one, two and three stars lie at the same spot, so only the row that fits the train
    // should be showing.
    for (int n = 1; n <= 3; ++n) starRow(*train, ("Stars_" + std::to_string(n)).c_str(), n, {0, -40}, 24, true);
}

void buildRoulettePage(Node& subPanel, const MilesLayoutOptions& o, MilesLayout& ui) {
    Node* p = page(subPanel, "SubPanelTrackRoulette", o, "ルーレット", "ROULETTE");
    ui.subPanelTrackRoulette = p;
    Node* roulette = element(*p, "Roulette", {-80, -46}, {460, 460});
    group(roulette, 1.0f);
    // Only the disc is inside the mask. The rim is 440 wide and would be clipped by the 400
    // square, and as a sibling of the disc it stays still while the disc turns.
    Node* mask = element(*roulette, "Mask", {0, 0}, {400, 400});
    mask->addComponent<engine::RectMask>();
    Node* disc = pictureNode(*mask, "Disc", MilesSprite::Wheel, {0, 0}, {400, 400});
    ui.disc = disc;
    for (int i = 0; i < 6; ++i) buildPiece(*disc, i, o);
    // The rim's inner edge, 235 * 440 / 560 = 184.6, meets the wheel's edge at 235.5 * 400 / 512 =
    // 184.0. Change either size and the other must follow.
    pictureNode(*roulette, "Rim", MilesSprite::WheelRim, {0, 0}, {440, 440});
    // The tip reaches down to about y 171, inside the wheel's edge. With the disc unturned it
    // points at the join between pieces 0 and 5, not at a piece.
    Node* arrow = pictureNode(*roulette, "FrameArrow", MilesSprite::Pointer, {0, 206}, {64, 76});
    group(arrow, 1.0f);

    Node* stop = pressButton(*roulette, "ButtonStop", MilesSprite::BtnStop, {420, -100}, {170, 170});
    group(stop, 1.0f);
    ui.buttonStop = stop->getComponent<engine::Button>();
    // Same place and size as the stop button, so swapping them only changes the look. It is a
    // plain picture without a button, and is not handed back in the result.
    pictureNode(*roulette, "ButtonStopDisable", MilesSprite::BtnStopDisable, {420, -100}, {170, 170});

    Node* text = pictureNode(*p, "RouletteText", MilesSprite::Bubble, {326, 96}, {270, 110});
    sliced(text->getComponent<Image>());
    group(text, 1.0f);
    label(*text, "Text", o.japanese ? "STOPを\nおしてね!" : "Tap STOP!", {0, 0}, {250, 96}, 30, kInk);
}

// --- the result page ------------------------------------------------------------------

Node* letters(Node& parent, const char* name) {
    // The layout's own letters are the blue Japanese ones.
    Node* root = element(parent, name, {0, 196}, {330, 120});
    // Two lists read side by side: the key goes into the picture's name, the other names the node.
    // The last letter is "ex" in the one and "!" in the other.
    const char* keys[] = {"g", "e", "t", "ex"};
    const char* names[] = {"G", "E", "T", "!"};
    for (int i = 0; i < 4; ++i) {
        // The letters stand at x -120, -40, 40 and 120. Since the pivot is moved to the foot, y
        // -44 with a height of 88 centres them on the root. The size 80 x 88 keeps the proportions
        // of the 120 x 132 pictures.
        Node* l = element(*root, names[i], {-120.0f + 80.0f * i, -44}, {80, 88});
        RectTransform::of(l)->pivot = {0.5f, 0.0f};  // letters hop from their feet
        auto* img = l->addComponent<Image>();
        img->sprite = milesPicture(std::string("gtxt_train_get_blue_") + keys[i] + "_jp");
        img->preserveAspect = true;
        img->raycastTarget = false;
    }
    group(root, 1.0f);
    return root;
}

void buildResultPage(Node& panelMiles, const MilesLayoutOptions& o, MilesLayout& ui) {
    // Added to the outer panel and not to the sub panel, so it can be shown while the pages behind
    // it fade.
    Node* p = element(panelMiles, "SubPanel2", {0, 0}, {0, 0});
    RectTransform::of(p)->stretch();
    auto* dim = p->addComponent<Image>();
    dim->color = {0.04f, 0.04f, 0.12f, 0.6f};  // the roulette fades back behind the won train
    group(p, 0.0f);
    // Hidden twice over: the page must be made active and its opacity raised before it is seen.
    p->setActive(false);
    ui.subPanel2 = p;
    Node* result = element(*p, "TrainResult", {0, o.restY - 30}, {900, 560});
    group(result, 1.0f);
    ui.subPanelMiles2TrainResult = result;

    Node* flare = element(*result, "Flare", {0, 30}, {640, 640});
    flare->setActive(false);
    // The rays start at a tenth of their size, so that they can grow once switched on.
    RectTransform::of(flare)->scale = glm::vec3(0.1f);
    auto flarePart = [&](const char* name, MilesSprite s, float size) {
        Node* n = pictureNode(*flare, name, s, {0, 0}, {size, size});
        group(n, 1.0f);
        return n;
    };
    flarePart("Flare4", MilesSprite::Flare4, 460);
    flarePart("Flare1", MilesSprite::Flare1, 640);
    Node* burst = element(*flare, "Flare2", {0, 0}, {600, 600});
    auto* burstImg = burst->addComponent<Image>();
    // Chosen by name because the sunburst's colour depends on the won train; blue is the starting
    // picture, to be replaced for the others.
    burstImg->sprite = milesPicture("effect_sunburst01_m_focus_blue");
    burstImg->raycastTarget = false;
    group(burst, 1.0f);
    flarePart("Flare3", MilesSprite::Flare3, 300);
    // The same picture a second time as a node of its own, so the two can be moved or faded
    // separately.
    flarePart("Flare3_2", MilesSprite::Flare3, 300);

    // 720 x 405 is 16:9. No texture is set here; the caller gives one to the returned image.
    Node* stage = element(*result, "Stage", {0, 10}, {720, 405});
    ui.stageImage = stage->addComponent<engine::RawImage>();

    Node* stars = element(*result, "Stars", {0, -170}, {300, 80});
    for (int n = 1; n <= 3; ++n) {
        Node* row = element(*stars, ("Stars_" + std::to_string(n)).c_str(), {0, 0}, {300, 80});
        row->setActive(false);
        for (int k = 0; k < n; ++k) {
            Node* star = buildRarityStar(*row, 0.15f * k);
            // Centres the row whatever its length: three stars stand at x -76, 0 and 76, two at
            // -38 and 38, one at 0. The delay grows by 0.15 with each star, so they come one after
            // another from the left.
            RectTransform::of(star)->anchoredPosition = {(k - (n - 1) * 0.5f) * 76.0f, 0};
            RectTransform::of(star)->sizeDelta = {72, 72};
            star->setActive(true);
        }
    }
    // Two equal sets of letters at the same place; only "Get" carries the animation, and
    // "GetAlter" stays plain.
    letters(*result, "GetAlter");
    letters(*result, "Get")->addComponent<DoAnimationGet>();  // the letters that hop
    ui.buttonResultClose = pressButton(*result, "ButtonClose", MilesSprite::BtnClose, {390, -190}, {120, 120})
                               ->getComponent<engine::Button>();
}

}  // namespace

MilesLayout buildMilesLayout(Node& canvasRoot, const MilesLayoutOptions& o) {
    // The result holds plain pointers into the tree under canvasRoot, so they are good only as
    // long as those nodes are.
    MilesLayout ui;
    Node* panel = element(canvasRoot, "PanelMiles", {0, 0}, {0, 0});
    RectTransform::of(panel)->stretch();
    auto* dim = panel->addComponent<Image>();
    dim->color = {0.05f, 0.05f, 0.15f, 0.6f};  // takes the touches meant for the scene below
    group(panel, 1.0f);
    panel->setActive(false);
    ui.panelMiles = panel;

    Node* sub = element(*panel, "SubPanel", {0, 0}, {0, 0});
    RectTransform::of(sub)->stretch();
    ui.subPanel = sub;
    // Added before the pages so that it lies behind them, and with a group of its own so that it
    // fades apart from them. It starts at opacity 0 and sits 10 higher than the pages' rest
    // height.
    Node* base = pictureNode(*sub, "SubPanelBase", MilesSprite::Board, {0, o.restY + 10}, kPageSize);
    sliced(base->getComponent<Image>());
    group(base, 0.0f);
    ui.subPanelBase = base;

    buildMilesPage(*sub, o, ui);
    buildRoulettePage(*sub, o, ui);
    // The collection page is built elsewhere from the same options; its root is also kept beside
    // the other two pages so that all three can be switched alike.
    ui.collection = buildCollectionLayout(*sub, o);
    ui.subPanelTrackCollection = ui.collection.root;
    buildResultPage(*panel, o, ui);
    return ui;
}

}  // namespace Velorin::Kivuto
