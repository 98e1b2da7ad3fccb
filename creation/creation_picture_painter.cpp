#include "creation/creation_picture_painter.h"

#include <chrono>

#include "composition/train_sprite_frame.h"
#include "content/ui/creation_art.h"
#include "content/ui/editor_art.h"
#include "content/ui/effect_art.h"
#include "content/ui/miles_art.h"
#include "content/ui/play_interface_art.h"
#include "engine/app/report_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "play/shinkansen.h"
#include "shell/scene_names.h"

namespace Velorin::Kivuto {

bool CreationPicturePainter::prepare(std::string_view scene, double budgetSeconds) {
    if (scene != SceneName::Creation || phase_ == Phase::Done) return false;
    engine::World* w = world();
    auto* renderer = w ? w->service<engine::Renderer>() : nullptr;
    if (!renderer || !renderer->ready()) return false;
    const auto started = std::chrono::steady_clock::now();
    do {
        if (!next(*renderer)) return false;
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() < budgetSeconds);
    return true;
}

bool CreationPicturePainter::next(engine::Renderer& renderer) {
    engine::TextureLibrary& lib = renderer.textures();
    // An atlas drawn a picture a piece; packed and kept after its last. Unpacked, the scene
    // draws it again itself.
    auto fill = [&](const char* name, int pieces, auto add, auto pack, Phase then) {
        if (lib.atlas(name)) {
            phase_ = then;
            piece_ = 0;
            return;
        }
        if (!filling_) filling_ = std::make_shared<engine::TextureAtlas>();
        if (piece_ < pieces) {
            add(*filling_, piece_++);
            return;
        }
        if (pack(*filling_)) lib.addAtlas(name, filling_);
        filling_.reset();
        phase_ = then;
        piece_ = 0;
    };
    switch (phase_) {
        case Phase::PlayInterface:
            registerPlayInterfaceArt(lib);
            phase_ = Phase::Effects;
            return true;
        case Phase::Effects:
            registerEffectArt(lib);
            phase_ = Phase::Interface;
            return true;
        case Phase::Interface:
            fill(kCreationAtlas, static_cast<int>(CreationSprite::Count),
                 [](engine::TextureAtlas& a, int i) { addCreationPicture(a, static_cast<CreationSprite>(i)); },
                 packCreationAtlas, Phase::Editor);
            return true;
        case Phase::Editor:
            if (!lib.atlas(kEditorAtlas)) lib.addAtlas(kEditorAtlas, buildEditorAtlas(TrainSpriteFrame::kPixelsPerUnit));
            phase_ = Phase::Miles;
            return true;
        case Phase::Miles: {
            const int sprites = static_cast<int>(MilesSprite::Count);
            fill(kMilesAtlas, sprites + milesResultColours(),
                 [sprites](engine::TextureAtlas& a, int i) {
                     if (i < sprites)
                         addMilesPicture(a, static_cast<MilesSprite>(i));
                     else
                         addMilesResultPictures(a, i - sprites);
                 },
                 packMilesAtlas, Phase::Cars);
            return true;
        }
        case Phase::Cars: {
            if (lib.atlas(kTrainAtlasName)) break;
            if (!cars_) cars_.emplace(TrainAtlasSources{world()->templates(), &Shinkansen::setUpOnTrack});
            if (cars_->step(renderer)) return true;
            TrainAtlasStats stats;
            if (!cars_->finish(renderer, &stats)) engine::Log::warning("Creation: the car pictures could not be drawn");
            if (auto* report = world()->service<engine::ReportSink>(); report && stats.pictures > 0)
                report->write({{"event", "train_atlas"}, {"pictures", stats.pictures}, {"seconds", stats.seconds},
                               {"passes", stats.renders}, {"page", {stats.pageSize.x, stats.pageSize.y}}, {"spread", true}});
            cars_.reset();
            break;
        }
        case Phase::Done:
            return false;
    }
    phase_ = Phase::Done;
    return false;
}

void CreationPicturePainter::onDestroy() {
    if (engine::World* w = world()) w->withdraw<ScenePreparer>(this);
}

}  // namespace Velorin::Kivuto
