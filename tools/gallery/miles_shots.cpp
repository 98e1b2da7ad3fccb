/*
 * Steps the miles screen through two scripted visits at a fixed 60 frames a second and saves a PNG
 * at chosen moments. Each visit builds a world of its own, after putting its gauge and play time
 * into Define, and a small helper then advances that world and captures it. The waits between
 * pictures are counted in simulated frames, so they are tied to the screen's animation timing. A
 * single flag gathers failed saves and a missing train model, and becomes the return value.
 */
#include "miles_shots.h"

#include <cstdio>
#include <string>

#include "composition/train_atlas.h"
#include "content/ui/miles_art.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "miles/mile_controller.h"
#include "miles/miles_preview.h"
#include "miles/train_collection_panel.h"
#include "services/platform_utility.h"
#include "shell/define.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Shoot {
    engine::Renderer& renderer;
    engine::Window& window;
    const std::filesystem::path& out;
    bool ok = true;

    void run(engine::World& world, float seconds) {
        // Rounds to the nearest whole frame, so that float error cannot lose one: 2.05 s gives 123
        // frames, 1.6 s gives 96.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.frame(kDt);
    }
    void shot(engine::World& world, const char* name) {
        renderer.render(world);
        engine::RgbaImage img;
        // The pixels are read before the swap, while the frame just rendered is still the current
        // one.
        renderer.readScreen(img);
        window.swap();
        const bool saved = img.savePng((out / (std::string("miles_") + name + ".png")).string());
        std::printf("miles %s: %s\n", name, saved ? "written" : "FAILED");
        // One failed save keeps ok false for good, yet the later pictures are still taken.
        ok = saved && ok;
    }
};

// A visit of the creation scene after a play of `seconds` with the gauge at `gauge`.
struct Visit {
    // Member order matters: tweens refers to world, and preview comes last so that it is destroyed
    // first, while the generator it points to still exists.
    engine::World world;
    engine::TweenManager tweens{world};
    engine::Random seeded{7};
    std::unique_ptr<MilesPreview> preview;

    Visit(engine::Renderer& renderer, std::shared_ptr<const engine::TextureAtlas> atlas,
          const std::function<void(engine::TemplateRegistry&)>& addTrainModels, glm::ivec2 screen, int gauge,
          float seconds, bool video) {
        world.provide(&renderer);
        addTrainModels(world.templates());
        // Define is process-wide, so these calls also replace what an earlier visit left there.
        // They come before the preview is built, which then starts from this visit's gauge and
        // play time.
        Define::setCurrentMile(gauge);
        Define::prefs().setInt(Define::prefKeySetFirstNTimesMile, 2);
        Define::flush();
        Define::playTime = seconds;
        preview = std::make_unique<MilesPreview>(world, std::move(atlas), kTrainAtlasName, screen,
                                                 MilesPreview::Options{.offerVideo = video});
        // Goes in before the first frame, so every visit draws from the same number sequence.
        preview->miles().random = &seeded;
        world.frame(kDt);
    }
    // The body runs before the members are destroyed, so the borrowed renderer is withdrawn while
    // the world is still whole.
    ~Visit() { world.withdraw(world.service<engine::Renderer>()); }
};

}  // namespace

bool milesShots(engine::Renderer& renderer, engine::Window& window, std::shared_ptr<const engine::TextureAtlas> atlas,
                const std::function<void(engine::TemplateRegistry&)>& addTrainModels,
                const std::filesystem::path& out) {
    // The screen writes the gauge and the unlocked trains: keep the user's own out of it.
    const std::filesystem::path data = out / "miles_data";
    std::error_code ec;
    // Emptied first, so a gauge or train stored by an earlier run does not carry over. The
    // error_code overloads keep a failure from throwing.
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    Define::useDataFolder(data);
    const bool logging = engine::Log::enabled();
    engine::Log::setEnabled(false);  // no sound manager here: each sound would log its absence

    const glm::ivec2 screen = window.drawableSize();
    renderer.setScreenSize(screen);
    renderer.settings() = engine::RenderSettings::low();
    renderer.settings().backgroundColor = {0.8f, 0.9f, 0.98f, 1.0f};
    Shoot s{renderer, window, out};
    {
        // 50 + 30: the sweep, then the offer of the same 30 again.
        Visit v(renderer, atlas, addTrainModels, screen, 50, 600.0f, true);
        s.run(v.world, 2.05f);
        s.shot(v.world, "1_gauge_filling");
        // The visit's constructor already ran one frame, so the second picture comes after 1 + 123
        // + 96 = 220 frames.
        s.run(v.world, 1.6f);
        s.shot(v.world, "2_reward_offer");
    }
    {
        // 90 + 30 on a Japanese device: full; the roulette spins, stops on piece 4, and the
        // train is won.
        const DeviceProfile saved = PlatformUtility::profile();
        DeviceProfile jp = saved;
        jp.language = "Japanese";
        PlatformUtility::setProfile(jp);
        Visit v(renderer, atlas, addTrainModels, screen, 90, 600.0f, false);
        // Owned by the preview inside the visit, so the reference is good only within this block.
        MileController& mile = v.preview->miles();
        s.run(v.world, 2.95f);
        s.shot(v.world, "3_full_gauge");
        s.run(v.world, 3.8f);
        s.shot(v.world, "4_roulette_spinning");
        // Asked for only after the spinning picture is taken; the next 247 frames let the wheel
        // come to rest.
        mile.actionStopRoulette();
        s.run(v.world, 4.12f);
        s.shot(v.world, "5_roulette_stopped");
        s.run(v.world, 2.2f);
        s.shot(v.world, "6_won_train");
        std::printf("miles: won %s (%s)\n", mile.targetTrainId.c_str(),
                    mile.rewardWagonForDisp ? "model shown" : "NO MODEL");
        // A won train without a model fails the whole run, even when every PNG was written.
        s.ok = s.ok && mile.rewardWagonForDisp;
        mile.actionTrainResultClose();
        s.run(v.world, 0.7f);
        mile.actionTrainCollectionOpen2();
        s.run(v.world, 0.8f);
        s.shot(v.world, "7_collection_page1");
        mile.trainCollectionPanel->actionPageNext();
        s.run(v.world, 1.5f);
        s.shot(v.world, "8_collection_page2");
        // Three more turns from page 2 with no frame between them lead to page 5; the 2 s
        // afterwards let the book settle.
        for (int i = 0; i < 3; ++i) mile.trainCollectionPanel->actionPageNext();
        s.run(v.world, 2.0f);
        s.shot(v.world, "9_collection_page5");
        PlatformUtility::setProfile(saved);
    }
    const auto milesAtlas = buildMilesAtlas();
    // The save stands left of the && so that the atlas page is written even after an earlier
    // failure.
    s.ok = milesAtlas->image().savePng((out / "miles_atlas_page.png").string()) && s.ok;
    engine::Log::setEnabled(logging);
    return s.ok;
}

}  // namespace Velorin::Kivuto
