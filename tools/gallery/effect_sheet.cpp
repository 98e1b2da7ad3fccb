/*
 * Plays each effect in a world of its own and photographs it at the moments its row asks for.
 * addGameEffects() fills rows_ with build functions, renderAll() runs them through renderRow(),
 * and save() joins the resulting cells into one picture with a text list. The calls have to come
 * in that order, since nothing is built or drawn until renderAll(). renderRow() appends to cells_
 * and notes_ without clearing them, so a second renderAll() would add every row again.
 */
#include "effect_sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/ui/effect_art.h"
#include "content/ui/effect_layouts.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/play_interface_layout.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/do_animation_get.h"
#include "presentation/effect1.h"
#include "presentation/loading_obj.h"
#include "presentation/tap_effect.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr glm::vec4 kSky{0.62f, 0.84f, 0.98f, 1.0f};

std::string seconds(float t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2fs", t);
    return buf;
}

}  // namespace

// Sets up camera, canvas and label, lets the row build its effect, then steps time forward from
// moment to moment. Moments must be in rising order, because time can't run back: an earlier one
// would show the effect as it stands by then.
bool EffectSheet::renderRow(const Row& row) {
    engine::World world;
    world.time().maximumDeltaTime = 1.0f;
    engine::TweenManager tweens(world);

    engine::Node* camNode = world.sceneRoot().addChild("Camera");
    auto* cam = camNode->addComponent<engine::Camera>();
    cam->orthographic = true;
    // The orthographic size is half the visible height, so the row's worldHeight fills the cell.
    cam->orthographicSize = row.worldHeight * 0.5f;
    cam->clearColor = kSky;
    cam->nearClip = 0.1f;
    cam->farClip = 100.0f;
    camNode->setPosition({0.0f, 0.0f, -20.0f});
    camNode->lookAt({0.0f, 0.0f, 0.0f});
    engine::Node* scene = world.sceneRoot().addChild("Scene");

    engine::Node* canvasNode = world.sceneRoot().addChild("Canvas");
    auto* canvas = canvasNode->addComponent<engine::Canvas>();
    // A square reference on a square cell gives one scale for both axes: 380 units in a 240 pixel
    // cell make 0.63 pixels per unit. The label's band and font are fractions of the same height,
    // so they come out about equally large in every row.
    canvas->referenceResolution = {row.canvasHeight, row.canvasHeight};
    canvas->setScreenSize({float(cell_), float(cell_)});
    engine::Node* effects = canvasNode->addChild("Effects");
    engine::RectTransform::of(effects)->stretch();
    engine::Node* label = canvasNode->addChild("Label");
    auto* labelRect = engine::RectTransform::of(label);
    labelRect->setAnchors({0, 1}, {1, 1});
    labelRect->pivot = {0.5f, 1.0f};
    labelRect->sizeDelta = {0, row.canvasHeight * 0.1f};
    auto* text = label->addComponent<engine::Text>();
    text->fontSize = static_cast<int>(row.canvasHeight * 0.065f);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = {0.2f, 0.19f, 0.3f, 1.0f};

    Stage stage{world, *effects, *scene, *cam};
    // Zero seconds long, so the camera and canvas are running before the effect is built, and the
    // effect still starts at time 0.
    world.frame(0.0f);  // the scaffolding starts
    row.build(stage);

    std::vector<engine::RgbaImage> cells;
    float t = 0.0f;
    bool drew = true;
    for (float moment : row.moments) {
        // Steps until the moment is reached, at most about one step late: 0.12 s needs 8 steps and
        // is shot at 0.133 s, though the label gives the 0.12 asked for. The small tolerance stops
        // rounding in the sum from costing an extra step when a moment falls on a whole frame, as
        // 0.05 s does after 3. A moment of 0 runs no step at all.
        while (t + 1e-4f < moment) {
            world.frame(kStep);
            t += kStep;
        }
        text->text = row.name + "  " + seconds(moment);
        renderer_.setScreenSize({cell_, cell_});
        renderer_.render(world);
        engine::RgbaImage img;
        renderer_.readScreen(img);
        drew = drew && !img.empty();
        // A thin frame between cells.
        for (int i = 0; i < cell_; ++i) {
            img.set(i, 0, {120, 120, 130, 255});
            img.set(0, i, {120, 120, 130, 255});
        }
        cells.push_back(std::move(img));
        // The cell is already in its row but the row is not yet in cells_, so only the row number
        // needs + 1.
        notes_.push_back("row " + std::to_string(cells_.size() + 1) + " col " + std::to_string(cells.size()) + ": " +
                         row.name + " at " + seconds(moment));
    }
    cells_.push_back(std::move(cells));
    return drew;
}

bool EffectSheet::renderAll() {
    bool ok = true;
    // renderRow() stands first in the expression so that a failed row doesn't keep the later ones
    // from being drawn.
    for (const Row& row : rows_) ok = renderRow(row) && ok;
    return ok;
}

bool EffectSheet::save(const std::string& stem) const {
    std::size_t columns = 0;
    // The longest row sets the width; shorter rows leave white cells at their end. With no cells
    // nothing is written and the result is false.
    for (const auto& r : cells_) columns = std::max(columns, r.size());
    if (columns == 0) return false;
    engine::RgbaImage out(static_cast<int>(columns) * cell_, static_cast<int>(cells_.size()) * cell_,
                          {255, 255, 255, 255});
    for (std::size_t r = 0; r < cells_.size(); ++r)
        for (std::size_t c = 0; c < cells_[r].size(); ++c)
            out.blit(cells_[r][c], static_cast<int>(c) * cell_, static_cast<int>(r) * cell_);
    std::string text;
    for (const auto& n : notes_) text += n + "\n";
    {
        std::ofstream list(stem + ".txt.tmp", std::ios::binary);
        list << text;
        if (!list) return false;
    }
    std::error_code ec;
    std::filesystem::rename(stem + ".txt.tmp", stem + ".txt", ec);
    return !ec && out.savePng(stem + ".png");
}

// The art is registered before any row can run. The lambdas hold atlas by value because they are
// called from renderAll(), when this function's locals are gone.
void EffectSheet::addGameEffects() {
    registerPlayInterfaceArt(renderer_.textures());
    const auto atlas = registerEffectArt(renderer_.textures());

    add({"TapEffect", 240.0f, 4.0f,
         [](Stage& s) { buildTapEffect(s.canvas)->getComponent<TapEffect>()->Play(); },
         {0.05f, 0.12f, 0.22f, 0.34f}});
    add({"Effect1", 240.0f, 6.0f,
         [atlas](Stage& s) { buildEffect1(s.scene, atlas)->getComponent<Effect1>()->Invoke(); },
         {0.4f, 0.55f, 0.8f, 1.15f}});
    add({"DestroyFx", 240.0f, 5.0f,
         [atlas](Stage& s) { buildDestroyFx(s.scene, atlas); },
         {0.1f, 0.3f, 0.55f, 0.85f}});
    add({"BtnAnimation", 240.0f, 4.0f,
         [](Stage& s) {
             engine::Node* b = buildPressButton(s.canvas, "Button", playSprite(PlaySprite::Accel).c_str(), 150.0f);
             // Pressed at once, so the first picture, at 0 s, shows the button before any frame
             // has passed.
             b->getComponent<engine::Button>()->press();
         },
         {0.0f, 0.04f, 0.07f, 0.13f}});
    add({"DoAnimationGet", 380.0f, 4.0f,
         [](Stage& s) { buildGetLetters(s.canvas)->getComponent<DoAnimationGet>()->Animate(); },
         {0.75f, 0.92f, 1.1f, 1.3f}});
    add({"DoAnimationIconNew", 200.0f, 4.0f,
         [](Stage& s) { buildIconNew(s.canvas)->setActive(true); },
         {0.3f, 0.45f, 0.6f, 0.8f}});
    add({"DoAnimationRarityStar", 200.0f, 4.0f,
         [](Stage& s) { buildRarityStar(s.canvas, 0.0f)->setActive(true); },
         {0.1f, 0.22f, 0.33f, 0.5f}});
    add({"DoAnimationStar", 300.0f, 4.0f,
         [](Stage& s) {
             engine::Node* n = buildStarRise(s.canvas);
             // Placed before it is switched on, so the animation begins from this position.
             engine::RectTransform::of(n)->anchoredPosition = {0, -110};
             n->setActive(true);
         },
         {0.1f, 0.35f, 0.6f, 0.8f}});
    add({"DoAnimationStar2", 400.0f, 4.0f,
         [](Stage& s) {
             engine::Node* n = buildShootingStar(s.canvas, 0.0f, 25.0f);
             engine::RectTransform::of(n)->anchoredPosition = {-150, -80};
             n->setActive(true);
         },
         {0.15f, 0.4f, 0.7f, 1.05f}});
    add({"LoadingObj", 240.0f, 12.0f,
         [atlas](Stage& s) {
             // Seen from the front and a little above, the ring's middle in view.
             s.camera.node()->setPosition({0.0f, 11.0f, -20.0f});
             s.camera.node()->lookAt({0.0f, 1.2f, 0.0f});
             buildLoadingMark(s.scene, atlas)->getComponent<LoadingObj>()->ObjAnimationPlay(true);
         },
         {0.0f, 0.9f, 1.3f, 2.6f}});
}

}  // namespace Velorin::Kivuto
