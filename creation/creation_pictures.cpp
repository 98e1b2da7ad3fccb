/*
 * Goes through the phases in order, one piece per call, and leaves finished atlases in the
 * renderer's texture library. The phase, the piece index and the half-filled atlas live on between
 * calls, so a caller may stop after any step and go on in a later frame. The phases from Interface
 * to Cars pass over an atlas the library already has. Once the car phase ends, the answer is false
 * from then on.
 */
#include "creation/creation_pictures.h"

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

namespace Velorin::Kivuto {

bool CreationPictures::step(engine::Renderer& renderer) {
    engine::TextureLibrary& lib = renderer.textures();
    // An atlas drawn a picture a piece; packed and kept after its last. Unpacked, the scene
    // draws it again itself.
    auto fill = [&](const char* name, int pieces, auto add, auto pack, Phase then) {
        if (lib.atlas(name)) {
            phase_ = then;
            piece_ = 0;
            return;
        }
        // Made at the first piece and let go after packing, so the interface and the miles screen
        // each fill an atlas of their own.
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
        case Phase::Interface: {
            const auto started = std::chrono::steady_clock::now();
            fill(kCreationAtlas, static_cast<int>(CreationSprite::Count),
                 [](engine::TextureAtlas& a, int i) { addCreationPicture(a, static_cast<CreationSprite>(i)); },
                 packCreationAtlas, Phase::Editor);
            // Summed over the calls, so the frames in between are not counted.
            interfaceSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // fill leaves this phase in a single call, so the report is written once.
            if (phase_ != Phase::Interface && interfaceSeconds_ > 0.0)
                if (auto* report = world_->service<engine::ReportSink>())
                    report->write({{"event", "creation_art"}, {"seconds", interfaceSeconds_}});
            return true;
        }
        case Phase::Editor:
            if (!lib.atlas(kEditorAtlas)) lib.addAtlas(kEditorAtlas, buildEditorAtlas(TrainSpriteFrame::kPixelsPerUnit));
            phase_ = Phase::Miles;
            return true;
        case Phase::Miles: {
            const int sprites = static_cast<int>(MilesSprite::Count);
            // One index runs over both kinds: the sprites first, then the result colours. With 10
            // sprites, index 12 is colour 2.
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
            // The car pictures are rendered: without a context there are none to draw.
            if (lib.atlas(kTrainAtlasName) || !renderer.ready()) break;
            if (!cars_) cars_.emplace(TrainAtlasSources{world_->templates(), &Shinkansen::setUpOnTrack});
            // The painter is kept in cars_ over many calls; finish is reached only when it has no
            // pass left.
            if (cars_->step(renderer)) return true;
            TrainAtlasStats stats;
            if (!cars_->finish(renderer, &stats)) engine::Log::warning("Creation: the car pictures could not be drawn");
            if (stats.pictures > 0) {
                engine::Log::info("Creation: ", stats.pictures, " car pictures drawn in ", stats.seconds, " s (",
                                  stats.renders, " passes, page ", stats.pageSize.x, "x", stats.pageSize.y, ")");
                if (auto* report = world_->service<engine::ReportSink>())
                    report->write({{"event", "train_atlas"}, {"pictures", stats.pictures}, {"seconds", stats.seconds},
                                   {"passes", stats.renders}, {"page", {stats.pageSize.x, stats.pageSize.y}}});
            }
            cars_.reset();
            break;
        }
        case Phase::Done:
            return false;
    }
    phase_ = Phase::Done;
    return false;
}

}  // namespace Velorin::Kivuto
