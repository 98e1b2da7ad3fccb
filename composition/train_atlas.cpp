/*
 * Draws the editor's car and coupler pictures into one texture atlas, a pass at a time. Cars and
 * couplers have separate shot lists, each with a counter of the next shot; step() advances one
 * counter, and build() repeats it until nothing is left, then packs the page. finish() also stores
 * the result with the renderer, where later requests find it. A failed pass or packing sets a flag
 * that ends that painter's work for good.
 */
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

// Puts the closed pictures of all trains before the open ones. An open picture has its own name
// but uses the closed car's template: "Type12_01_1.00" is drawn from "Type12_01", so only the pose
// can tell them apart.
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

// Dividing by CONVERT_VAL undoes the factor the layout applies to car lengths. Both heights are
// measured from the rail.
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
    // The size test must come first: sizes are unsigned, so with a name shorter than the suffix
    // the subtraction would wrap round.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::vector<std::string> trainAtlasPictureNames() {
    std::vector<std::string> names;
    for (const SideViewShot& s : carShots()) names.push_back(s.name);
    for (const SideViewShot& s : couplerShots()) names.push_back(s.name);
    return names;
}

// The sources keep a reference to the template registry, which must therefore outlive the painter.
TrainAtlasPainter::TrainAtlasPainter(TrainAtlasSources sources)
    : sources_(std::move(sources)), cars_(carShots()), couplers_(couplerShots()),
      atlas_(std::make_shared<engine::TextureAtlas>()) {
    if (sources_.poseEnd)
        options_.pose = [pose = sources_.poseEnd](engine::Node& model, const SideViewShot& shot) {
            pose(model, endsWith(shot.name, TrainLayout::kOpenSuffix));
        };
}

bool TrainAtlasPainter::done() const { return failed_ || (nextCar_ >= cars_.size() && nextCoupler_ >= couplers_.size()); }

bool TrainAtlasPainter::step(engine::Renderer& renderer) {
    if (done()) return false;
    const auto started = std::chrono::steady_clock::now();
    const bool cars = nextCar_ < cars_.size();
    // A reference, so that storing the pass's result below advances the right counter.
    std::size_t& next = cars ? nextCar_ : nextCoupler_;
    // Cars and couplers have different picture widths, so a pass draws from one list only.
    const auto drawn = renderSideViewsFrom(renderer, sources_.templates, cars ? cars_ : couplers_,
                                           cars ? Frame::kCarWidth : Frame::kCouplerWidth, frame(), options_, *atlas_, next, 1);
    if (drawn) {
        next = *drawn;
        ++passes_;
    } else {
        failed_ = true;
    }
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return !done();
}

std::shared_ptr<engine::TextureAtlas> TrainAtlasPainter::build(engine::Renderer& renderer, TrainAtlasStats* stats) {
    while (step(renderer)) {
    }
    if (failed_ || !atlas_) return nullptr;
    const auto started = std::chrono::steady_clock::now();
    // A repeated call finds the page already packed and returns the same atlas.
    if (!atlas_->built() && !atlas_->build()) {
        failed_ = true;
        return nullptr;
    }
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (stats) {
        stats->pictures = static_cast<int>(atlas_->regions().size());
        stats->renders = passes_;
        stats->pageSize = {atlas_->image().width(), atlas_->image().height()};
        stats->pageBytes = atlas_->image().pixels().size();
        stats->seconds = seconds_;
    }
    return atlas_;
}

std::shared_ptr<const engine::TextureAtlas> TrainAtlasPainter::finish(engine::Renderer& renderer, TrainAtlasStats* stats) {
    // An atlas already stored wins: this painter's own drawing is dropped and stats stay
    // untouched.
    if (auto kept = renderer.textures().atlas(kTrainAtlasName)) return kept;
    std::shared_ptr<engine::TextureAtlas> built = build(renderer, stats);
    // A failure isn't stored, so a later request with a new painter tries again.
    if (built) renderer.textures().addAtlas(kTrainAtlasName, built);
    return built;
}

std::shared_ptr<engine::TextureAtlas> buildTrainAtlas(engine::Renderer& renderer, const TrainAtlasSources& sources,
                                                      TrainAtlasStats* stats) {
    return TrainAtlasPainter(sources).build(renderer, stats);
}

std::shared_ptr<const engine::TextureAtlas> trainAtlas(engine::Renderer& renderer, const TrainAtlasSources& sources,
                                                       TrainAtlasStats* stats) {
    // Looked up before a painter is made, which saves building the shot lists.
    if (auto kept = renderer.textures().atlas(kTrainAtlasName)) return kept;
    return TrainAtlasPainter(sources).finish(renderer, stats);
}

}  // namespace Velorin::Kivuto
