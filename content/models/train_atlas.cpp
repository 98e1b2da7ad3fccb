#include "content/models/train_atlas.h"

#include <algorithm>
#include <chrono>

#include "composition/train_layout.h"
#include "composition/train_sprite_frame.h"
#include "content/models/model_library.h"
#include "content/models/play_model_hooks.h"
#include "content/models/train_models.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "play/shinkansen.h"
#include "play/train_define.h"

namespace Velorin::Kivuto {
namespace {

using Frame = TrainSpriteFrame;

// Editor units to the models' world units: the play scene lays cars out at 0.93 of the
// editor's spacing.
constexpr float kWorldPerEditor = kCarLengthScale / TrainLayout::CONVERT_VAL;
// Pictures rendered side by side in one pass.
constexpr int kCellsPerPass = 8;

// One picture: the templates it shows (none for the bare coupler end) and whether the nose opens.
struct Shot {
    std::string name;
    std::vector<std::string> models;
    bool open = false;
};

std::vector<Shot> shots() {
    std::vector<Shot> out;
    const auto& rows = TrainDefine::Instance().trainParams;
    for (const TrainParam& p : rows)
        for (WagonType t : {WagonType::LEAD, WagonType::MIDDLE, WagonType::REAR}) {
            const std::string model = TrainLayout::wagonSpriteName(p.id, t, false);
            out.push_back({model, {model}, false});
        }
    for (const TrainParam& p : rows) {
        if (!p.canOpen) continue;
        for (WagonType t : {WagonType::LEAD, WagonType::REAR})
            out.push_back({TrainLayout::wagonSpriteName(p.id, t, true), {TrainLayout::wagonSpriteName(p.id, t, false)}, true});
    }
    return out;
}

std::vector<Shot> couplerShots() {
    return {{"Coupler_01", {"Coupler_01"}},
            {"Coupler_02L", {"Coupler_02L"}},
            {"Coupler_02R", {"Coupler_02R"}},
            {"Coupler_02LR", {"Coupler_02L", "Coupler_02R"}},
            {"Coupler_02None", {}}};
}

// As the play scene sets a car up: the closed end piece shown, the nose opened when asked.
void poseLikePlay(engine::Node& model, bool open) {
    Shinkansen* nose = model.getComponentInChildren<Shinkansen>(true);
    if (!nose) return;
    if (auto* n = nose->noConnectionBody.get()) n->setActive(true);
    if (auto* w = nose->withConnectionBody.get()) w->setActive(false);
    if (open) nose->Open();
}

// Averages each square of factor x factor pixels, colour weighted by coverage, so edges
// blend into transparency without a dark fringe.
void downsample(const engine::RgbaImage& big, int factor, int x0, int width, engine::RgbaImage& out) {
    const int h = big.height() / factor;
    out.resize(width, h);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec3 c(0.0f);
            float a = 0.0f;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Rgba8 p = big.at((x0 + x) * factor + dx, y * factor + dy);
                    const float pa = p.a / 255.0f;
                    c += glm::vec3(p.r, p.g, p.b) * pa;
                    a += pa;
                }
            const glm::vec3 col = a > 0.0f ? c / a : glm::vec3(0.0f);
            out.set(x, y, {static_cast<std::uint8_t>(col.r + 0.5f), static_cast<std::uint8_t>(col.g + 0.5f),
                           static_cast<std::uint8_t>(col.b + 0.5f), static_cast<std::uint8_t>(a / n * 255.0f + 0.5f)});
        }
}

class Studio {
public:
    Studio(engine::Renderer& renderer, const engine::TemplateRegistry& templates, int supersample)
        : renderer_(renderer), templates_(templates), ss_(std::max(1, supersample)) {}

    // Renders the shots in passes of side-by-side cells of the given width (editor units).
    bool render(const std::vector<Shot>& list, float cellWidth, engine::TextureAtlas& atlas, int& passes) {
        const int cellPx = Frame::pixels(cellWidth);
        const int heightPx = Frame::heightPixels();
        for (std::size_t first = 0; first < list.size(); first += kCellsPerPass) {
            const int cells = static_cast<int>(std::min<std::size_t>(kCellsPerPass, list.size() - first));
            engine::Node root("TrainAtlas");
            const float cellWorld = cellPx / Frame::kPixelsPerUnit * kWorldPerEditor;
            for (int k = 0; k < cells; ++k) {
                const Shot& shot = list[first + k];
                engine::Node* cell = root.addChild(shot.name);
                // Cells run along +z, which the camera shows to the right.
                cell->setLocalPosition({0.0f, 0.0f, (k - (cells - 1) * 0.5f) * cellWorld});
                for (const std::string& m : shot.models)
                    if (engine::Node* model = templates_.instantiate(m, cell)) poseLikePlay(*model, shot.open);
            }
            engine::Camera* cam = stage(root, cells * cellPx, heightPx);
            engine::RgbaImage big;
            if (!renderer_.renderToImage(root, *cam, cells * cellPx * ss_, heightPx * ss_, big)) return false;
            ++passes;
            for (int k = 0; k < cells; ++k) {
                engine::RgbaImage pic;
                downsample(big, ss_, k * cellPx, cellPx, pic);
                atlas.add(list[first + k].name, std::move(pic));
            }
        }
        return true;
    }

private:
    // Light from the viewer's side and above; an orthographic camera looking west at the
    // cars' right side, framed to the editor's picture frame.
    engine::Camera* stage(engine::Node& root, int widthPx, int heightPx) {
        engine::Node* sun = root.addChild("Sun");
        auto* light = sun->addComponent<engine::Light>();
        light->shadows = false;
        light->ambient = {0.5f, 0.52f, 0.58f};
        sun->setPosition({6.0f, 8.0f, -3.0f});
        sun->lookAt({0.0f, 0.0f, 0.0f});
        const float bottom = (Frame::kBottom - Frame::kRailY) * kWorldPerEditor;
        const float top = (Frame::kTop - Frame::kRailY) * kWorldPerEditor;
        engine::Node* eye = root.addChild("Camera");
        eye->setPosition({20.0f, (bottom + top) * 0.5f, 0.0f});
        eye->lookAt({0.0f, (bottom + top) * 0.5f, 0.0f});
        auto* cam = eye->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = (top - bottom) * 0.5f;
        cam->nearClip = 1.0f;
        cam->farClip = 40.0f;
        cam->clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
        cam->setScreenSize(widthPx, heightPx);
        return cam;
    }

    engine::Renderer& renderer_;
    const engine::TemplateRegistry& templates_;
    int ss_;
};

}  // namespace

std::vector<std::string> trainAtlasPictureNames() {
    std::vector<std::string> names;
    for (const Shot& s : shots()) names.push_back(s.name);
    for (const Shot& s : couplerShots()) names.push_back(s.name);
    return names;
}

std::shared_ptr<engine::TextureAtlas> buildTrainAtlas(engine::Renderer& renderer, TrainAtlasStats* stats,
                                                      const TrainAtlasOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    // Without a registry of its own the build registers just the trains, with the play
    // scene's nose behaviour so the open ends open as they do on the track.
    engine::TemplateRegistry own;
    std::shared_ptr<ModelLibrary> library;
    if (!options.templates) {
        library = std::make_shared<ModelLibrary>();
        registerTrainTemplates(own, library, playModelHooks());
    }
    const engine::TemplateRegistry& templates = options.templates ? *options.templates : own;

    auto atlas = std::make_shared<engine::TextureAtlas>();
    Studio studio(renderer, templates, options.supersample);
    int passes = 0;
    if (!studio.render(shots(), Frame::kCarWidth, *atlas, passes) ||
        !studio.render(couplerShots(), Frame::kCouplerWidth, *atlas, passes) || !atlas->build())
        return nullptr;
    if (stats) {
        stats->pictures = static_cast<int>(atlas->regions().size());
        stats->renders = passes;
        stats->pageSize = {atlas->image().width(), atlas->image().height()};
        stats->pageBytes = atlas->image().pixels().size();
        stats->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    return atlas;
}

std::shared_ptr<const engine::TextureAtlas> trainAtlas(engine::Renderer& renderer, TrainAtlasStats* stats) {
    if (auto kept = renderer.textures().atlas(kTrainAtlasName)) return kept;
    std::shared_ptr<engine::TextureAtlas> built = buildTrainAtlas(renderer, stats);
    if (built) renderer.textures().addAtlas(kTrainAtlasName, built);
    return built;
}

}  // namespace Velorin::Kivuto
