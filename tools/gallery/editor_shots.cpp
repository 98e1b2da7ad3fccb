/*
 * Plays a fixed script on the train editor and saves a picture at chosen moments. Time moves only
 * through Shoot::run(), in equal steps, so each picture falls on the same frame in every run. Cars
 * are added by naming the next car and then pressing a coupler's button, in that order. Besides
 * the pictures, the script compares the train record taken during an animation with the one taken
 * at rest, and both results decide the return value.
 */
#include "editor_shots.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "composition/connecter_plus_button.h"
#include "composition/train_2d.h"
#include "composition/editor_preview.h"
#include "composition/train_atlas.h"
#include "content/ui/editor_art.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "shell/define.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Shoot {
    engine::Renderer& renderer;
    engine::Window& window;
    engine::World& world;
    const std::filesystem::path& out;
    bool ok = true;

    // Rounds to whole frames: 0.45 s is 27 steps. Without the 0.5, a quotient just under 27 would
    // be cut to 26.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.frame(kDt);
    }
    void shot(const char* name) {
        // The picture is read before the swap, after which the back buffer's contents can't be
        // relied on.
        renderer.render(world);
        engine::RgbaImage img;
        renderer.readScreen(img);
        window.swap();
        const bool saved = img.savePng((out / (std::string("editor_") + name + ".png")).string());
        std::printf("editor %s: %s\n", name, saved ? "written" : "FAILED");
        ok = saved && ok;
    }
};

// Walks left from the first car to the last one and returns its free coupler, or null when the
// train has no car. The answer changes with each coupling, so it has to be asked for again before
// every press.
Connecter2D* rearOf(Train2D& t) {
    Wagon2D* w = t.firstWagon.get();
    while (w && w->leftWagon()) w = w->leftWagon();
    return w ? w->leftConnecter.get() : nullptr;
}

// Couples the next car by pressing the coupler's plus button, as a child would.
void press(Connecter2D* c) {
    if (ConnecterPlusButton* b = c ? c->connecterPlusButton.get() : nullptr) b->Select();
}

}  // namespace

bool editorShots(engine::Renderer& renderer, engine::Window& window, std::shared_ptr<const engine::TextureAtlas> atlas,
                 const std::filesystem::path& out) {
    // The editor reads the vibration setting: keep the user's own settings out of it.
    const std::filesystem::path data = out / "editor_data";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // Must come before the preview is made, so that no setting is read from the user's folder.
    Define::useDataFolder(data);
    // No sound manager here: the editor's sound requests would each log its absence.
    const bool logging = engine::Log::enabled();
    engine::Log::setEnabled(false);

    const glm::ivec2 screen = window.drawableSize();
    renderer.setScreenSize(screen);
    renderer.settings() = engine::RenderSettings::low();
    engine::World world;
    engine::TweenManager tweens(world);
    EditorPreview preview(world, std::move(atlas), kTrainAtlasName, screen, 4.5f);
    renderer.textures().addAtlas(kEditorAtlas, preview.editorArt());
    Shoot s{renderer, window, world, out};

    preview.start("Type201", WagonType::LEAD);
    s.run(1.0f);
    s.shot("1_first_car");
    Train2D& t = *preview.train();
    preview.nextCar("Type17", WagonType::MIDDLE);
    press(rearOf(t));
    s.run(1.2f);
    press(rearOf(t));
    s.run(0.45f);
    s.shot("2_middle_car_flashing");
    s.run(1.0f);
    preview.nextCar("Type201", WagonType::REAR);
    press(t.GetLeadConnecter());
    s.run(0.35f);
    s.shot("3_main_coupling_bounce");
    // Taken 0.35 s after the press, in mid-bounce: the record must describe the train's make-up
    // and not where its cars are at the moment.
    const UserTrain during = t.CreateUserTrainData();
    s.run(2.05f);  // the coupler shows, flashing, 2.2 s in
    s.shot("4_main_coupling_flash");
    // Brings the time since the press to 0.35 + 2.05 + 1.4 = 3.8 s.
    s.run(1.4f);
    s.shot("5_at_rest");
    const UserTrain after = t.CreateUserTrainData();
    const bool same = during.userWagons == after.userWagons && during.userConnecters == after.userConnecters;
    std::printf("editor record made mid-bounce %s the one made at rest\n", same ? "equals" : "DIFFERS FROM");
    preview.showRecord(after, 5.5f, -2.6f);
    s.run(0.1f);
    s.shot("6_stored_record");
    // Puts back the state found on entry, which may have been off already.
    engine::Log::setEnabled(logging);
    return s.ok && same;
}

}  // namespace Velorin::Kivuto
