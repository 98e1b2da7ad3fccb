#include "composition/train_atlas.h"

#include <chrono>

#include "composition/train_layout.h"
#include "composition/train_sprite_frame.h"
#include "content/models/side_view_atlas.h"
#include "content/models/train_models.h"
#include "play/catalogue/train_define.h"

namespace Velorin::Kivuto {
namespace {

using Frame = TrainSpriteFrame;

std::vector<SideViewShot> carShots() {
    std::vector<SideViewShot> out;
    const auto& rows = TrainDefine::Instance().trainParams;
    for (const TrainParam& p : rows)
        for (WagonType t : {WagonType::LEAD, WagonType::MIDDLE, WagonType::REAR}) {
            const std::string model = TrainLayout::wagonSpriteName(p.id, t, false);
            out.push_back({model, {model}, t != WagonType::MIDDLE});
        }
    for (const TrainParam& p : rows) {
        if (!p.canOpen) continue;
        for (WagonType t : {WagonType::LEAD, WagonType::REAR})
            out.push_back({TrainLayout::wagonSpriteName(p.id, t, true), {TrainLayout::wagonSpriteName(p.id, t, false)}, true});
    }
    return out;
}

// The coupler models as the play scene puts them at each type; a free end shows none.
std::vector<SideViewShot> couplerShots() {
    return {{TrainLayout::couplerSpriteName(ConnecterType::TARP), {"Coupler_01"}},
            {TrainLayout::couplerSpriteName(ConnecterType::LEFTONLY), {"Coupler_02L"}},
            {TrainLayout::couplerSpriteName(ConnecterType::RIGHTONLY), {"Coupler_02R"}},
            {TrainLayout::couplerSpriteName(ConnecterType::LEFTRIGHT), {"Coupler_02L", "Coupler_02R"}},
            {TrainLayout::couplerSpriteName(ConnecterType::NONE), {}}};
}

SideViewFrame frame() {
    SideViewFrame f;
    f.pixelsPerUnit = Frame::kPixelsPerUnit;
    // The play scene lays cars out at 0.93 of the editor's spacing.
    f.worldPerUnit = kCarLengthScale / TrainLayout::CONVERT_VAL;
    f.below = Frame::kRailY - Frame::kBottom;
    f.above = Frame::kTop - Frame::kRailY;
    return f;
}

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::vector<std::string> trainAtlasPictureNames() {
    std::vector<std::string> names;
    for (const SideViewShot& s : carShots()) names.push_back(s.name);
    for (const SideViewShot& s : couplerShots()) names.push_back(s.name);
    return names;
}

std::shared_ptr<engine::TextureAtlas> buildTrainAtlas(engine::Renderer& renderer, const TrainAtlasSources& sources,
                                                      TrainAtlasStats* stats) {
    const auto started = std::chrono::steady_clock::now();
    SideViewOptions options;
    if (sources.poseEnd)
        options.pose = [&sources](engine::Node& model, const SideViewShot& shot) {
            sources.poseEnd(model, endsWith(shot.name, TrainLayout::kOpenSuffix));
        };
    auto atlas = std::make_shared<engine::TextureAtlas>();
    const SideViewFrame f = frame();
    int passes = 0;
    if (!renderSideViews(renderer, sources.templates, carShots(), Frame::kCarWidth, f, options, *atlas, &passes) ||
        !renderSideViews(renderer, sources.templates, couplerShots(), Frame::kCouplerWidth, f, options, *atlas, &passes) ||
        !atlas->build())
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

std::shared_ptr<const engine::TextureAtlas> trainAtlas(engine::Renderer& renderer, const TrainAtlasSources& sources,
                                                       TrainAtlasStats* stats) {
    if (auto kept = renderer.textures().atlas(kTrainAtlasName)) return kept;
    std::shared_ptr<engine::TextureAtlas> built = buildTrainAtlas(renderer, sources, stats);
    if (built) renderer.textures().addAtlas(kTrainAtlasName, built);
    return built;
}

}  // namespace Velorin::Kivuto
