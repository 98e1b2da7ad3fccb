// kivuto_gallery: contact sheets of every model template, headless views of the stages, a
// sheet of the effects in motion and pictures of the miles screen.
//
//   SDL_VIDEODRIVER=offscreen kivuto_gallery --out /tmp/gallery [--stages stage1,stage8] [--hq]
//       [--no-sheets] [--no-stages] [--no-atlas] [--effects | --only-effects]
//       [--miles | --only-miles] [--assets DIR] [--screen WxH]
//
// Writes <out>/<group>_<n>.png with <group>_<n>.txt naming each cell, for each stage
// <out>/<stage>_play.png and <stage>_wide.png, and the train editor's atlas as
// <out>/train_atlas.png (with its page and cell names) with pictures of a train being
// composed in the editor (editor_*.png); with --effects also <out>/effects.png and
// effects.txt; with --miles the miles screen from the gauge to the collection book
// (miles_*.png) and the miles atlas's page. Prints the templates that drew nothing.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "editor_shots.h"
#include "miles_shots.h"
#include "effect_sheet.h"
#include "train_atlas_sheet.h"
#include "composition/train_atlas.h"
#include "content/models/model_templates.h"
#include "content/models/stage_environment.h"
#include "content/models/stage_preview.h"
#include "content/models/train_models.h"
#include "engine/core/world.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "play/catalogue/train_define.h"
#include "play/play_model_hooks.h"
#include "play/shinkansen.h"
#include "track/pin.h"
#include "track/placeholder_templates.h"
#include "track/rail_attachment_define.h"
#include "track/sight_define.h"

using namespace Velorin::Kivuto;
namespace fs = std::filesystem;

namespace {

// Splits at commas and drops empty parts: "stage1,,stage8," gives two names and an empty string
// gives none. Blanks are kept, so "a, b" yields " b". The loop condition allows a to equal the
// size, which is where it stands after a trailing comma; substr() accepts that position and
// returns an empty part.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::size_t a = 0;
    while (a <= s.size()) {
        const std::size_t b = s.find(',', a);
        const std::string part = s.substr(a, b == std::string::npos ? std::string::npos : b - a);
        if (!part.empty()) out.push_back(part);
        if (b == std::string::npos) break;
        a = b + 1;
    }
    return out;
}

// Draws every group of model templates from one registry and adds the names of those that drew
// nothing to empty, which main() prints and turns into the exit code.
void sheets(engine::Renderer& renderer, const fs::path& out, std::vector<std::string>& empty) {
    engine::TemplateRegistry reg;
    registerTrackPlaceholderTemplates(reg);
    registerModelTemplates(reg);
    // One call makes one group: a fresh ContactSheet, one cell per name, files named after the
    // group. The default view suits models seen from their front left; a group facing the other
    // way passes its own.
    auto run = [&](const std::string& group, const std::vector<std::string>& names, int columns,
                   glm::vec3 view = {-0.8f, 0.65f, -1.0f}) {
        ContactSheet sheet(renderer, reg, columns, 200);
        sheet.setViewDirection(view);
        for (const auto& n : names) sheet.add(n);
        sheet.save((out / group).string());
        empty.insert(empty.end(), sheet.empty().begin(), sheet.empty().end());
        std::printf("%s: %zu templates\n", group.c_str(), names.size());
    };
    run("track", {"S0", "S1", "C0_L", "C0_R", "C1_L", "C1_R", "U0", "U1", "D0", "D1", "S2", "Pin", "Girder"}, 5);
    // Several parameter sets may share one template id, so each id is taken once, in the order of
    // first appearance.
    std::vector<std::string> att;
    for (const auto& p : RailAttachmentDefine::Instance().railAttachmentParams())
        if (std::find(att.begin(), att.end(), p.id) == att.end()) att.push_back(p.id);
    run("attachments", att, 6);
    std::vector<std::string> sights;
    for (const auto& p : SightDefine::Instance().sightParams()) sights.push_back("Sight_" + p.id);
    run("sights", sights, 8);
    // Three cars per train and nine columns put three whole trains in each row of the sheet.
    std::vector<std::string> cars;
    for (const auto& p : TrainDefine::Instance().trainParams)
        for (const char* s : {"_01", "_02", "_03"}) cars.push_back(p.id + s);
    run("trains", cars, 9, {0.9f, 0.6f, 1.0f});  // cars face +z: look at their fronts
    run("couplers", {"Coupler_01", "Coupler_02L", "Coupler_02R"}, 3);

    // Every train of the catalogue as a child sees it running: lead, middle and rear car
    // coupled, from the front and the side.
    std::vector<std::string> whole;
    for (const auto& p : TrainDefine::Instance().trainParams) {
        const std::string name = "Whole_" + p.id;
        // The train is registered as a template of its own so that ContactSheet can frame it like
        // any single model. p is captured by value, since the function runs later, when the loop
        // variable is gone; reg is captured by reference and lives until the end of sheets().
        reg.add(name, [&reg, p](engine::Node& root) {
            // The middle car stands at 0, and each neighbour is moved by the two half lengths that
            // meet at the coupling. With MIDDLE_R 2 and LEAD_L 3, say, the lead car sits 5 times
            // kCarLengthScale ahead, while the rear car goes the other way along z.
            const float middleToLead = (p.MIDDLE_R + p.LEAD_L) * kCarLengthScale;
            const float middleToRear = (p.MIDDLE_L + p.REAR_R) * kCarLengthScale;
            const std::pair<const char*, float> cars[] = {{"_01", middleToLead}, {"_02", 0.0f}, {"_03", -middleToRear}};
            for (auto [suffix, z] : cars)
                if (engine::Node* car = reg.instantiate(p.id + suffix, &root)) car->setLocalPosition({0, 0, z});
        });
        whole.push_back(name);
    }
    ContactSheet all(renderer, reg, 6, 300);
    all.setViewDirection({1.0f, 0.55f, 0.75f});
    for (const auto& n : whole) all.add(n);
    // Ten rows of six, so up to 60 trains share a sheet.
    all.save((out / "all_trains").string(), 10);
    empty.insert(empty.end(), all.empty().begin(), all.empty().end());
    std::printf("all_trains: %zu trains\n", whole.size());

    // The opening trains' end cars closed, with their noses opened halfway and fully, posed
    // by the nose behaviour's own table.
    ContactSheet noses(renderer, reg, 6, 240);
    noses.setViewDirection({0.9f, 0.6f, 1.0f});
    int opening = 0;
    for (const auto& p : TrainDefine::Instance().trainParams) {
        if (!p.canOpen) continue;
        // Counts only the trains that can open, in catalogue order, so the first ten take types 0
        // to 9 and an eleventh would start again at 0.
        const auto type = static_cast<Shinkansen::Type>(opening++ % 10);
        for (float val : {0.0f, 0.5f, 1.0f})
            noses.add(p.id + "_01", [val, type](engine::Node& car) {
                engine::Node* l = car.find("Nose/t_left");
                engine::Node* r = car.find("Nose/t_right");
                // A car without both nose halves is drawn as built, and so is the closed picture,
                // which needs no pose.
                if (!l || !r || val == 0.0f) return;
                // One pose serves both halves: the turn and the sideways shift are mirrored, and
                // the shift along z is the same for both.
                const Shinkansen::Pose pose = Shinkansen::poseFor(type, val);
                l->setLocalEulerAngles({0, -pose.degrees, 0});
                r->setLocalEulerAngles({0, pose.degrees, 0});
                l->setLocalPosition({-pose.x, 0, pose.z});
                r->setLocalPosition({pose.x, 0, pose.z});
            });
    }
    noses.save((out / "noses").string());
    empty.insert(empty.end(), noses.empty().begin(), noses.empty().end());
}

// Loads one stage, prints which templates carry the most triangles, then saves the play and wide
// views and a set of close looks. All pictures come from the same world, with only the camera
// moved in between, apart from the crossings that are closed further down. Returns false when the
// stage can't be loaded or a picture can't be saved; a failed picture doesn't stop the rest.
bool stageViews(engine::Renderer& renderer, engine::Window& window, const fs::path& assets, const std::string& id,
                const fs::path& out, bool hq) {
    engine::World world;
    StagePreview preview(world);
    if (!preview.load(assets / "WorldTemplate", id)) {
        std::fprintf(stderr, "%s: %s\n", id.c_str(), preview.error().c_str());
        return false;
    }
    const auto ids = TrainDefine::Instance().completeTrainList();
    // The hash of the stage id picks the train, so different stages can show different trains
    // while the same build gives a stage the same train every time. The list must not be empty, as
    // its size is the divisor.
    preview.placeTrain(ids[std::hash<std::string>{}(id) % ids.size()], 5);
    // What the stage holds, before culling: where the triangles go.
    std::map<std::string, std::size_t> byTemplate;
    // Walks the tree with its own stack and books each visible mesh under the template it belongs
    // to. Nodes switched off, or below one that is, are left out.
    auto tally = [&](engine::Node& parent) {
        std::vector<engine::Node*> stack{&parent};
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            for (const auto& c : n->children()) stack.push_back(c.get());
            if (auto* r = n->getComponent<engine::MeshRenderer>(); r && r->mesh && n->activeInHierarchy()) {
                // Climbs from the mesh to the node that names its template: a direct child of
                // parent, or the node just below an AxisOfRotation. A mesh deep inside
                // AxisOfRotation/S0 therefore counts as S0 and not under the name of the rail that
                // holds it.
                const engine::Node* top = n;
                while (top->parent() && top->parent() != &parent && top->parent()->name() != "AxisOfRotation") top = top->parent();
                // Scenery frames all share one name: count their bodies instead.
                const engine::Node* named = top->name() == "Sight" && top->childCount() > 0 ? top->child(0) : top;
                byTemplate[named->name()] += r->mesh->triangleCount();
            }
        }
    };
    tally(preview.track());
    tally(preview.sights());
    std::vector<std::pair<std::size_t, std::string>> heavy;
    // The count goes first in the pair so that sorting orders by it; sorting through reverse
    // iterators puts the largest at the front.
    for (auto& [k, v] : byTemplate) heavy.push_back({v, k});
    std::sort(heavy.rbegin(), heavy.rend());
    std::printf("%s heaviest:", id.c_str());
    for (std::size_t i = 0; i < heavy.size() && i < 8; ++i) std::printf(" %s=%zu", heavy[i].second.c_str(), heavy[i].first);
    std::printf("\n");
    // Set for each stage because the renderer is shared, and the editor pictures leave it on low
    // settings.
    renderer.settings() = stageRenderSettings(hq);
    renderer.setScreenSize(window.drawableSize());
    bool ok = true;
    for (const char* view : {"play", "wide"}) {
        if (std::string(view) == "play")
            preview.playView();
        else
            preview.wideView();
        renderer.render(world);
        engine::RgbaImage img;
        renderer.readScreen(img);
        window.swap();
        // The save stands before ok in the expression, so it still runs after an earlier failure.
        ok = img.savePng((out / (id + "_" + view + ".png")).string()) && ok;
        std::printf("%s %s: %lld triangles, %d draw calls, %d meshes, %d culled\n", id.c_str(), view,
                    static_cast<long long>(renderer.stats().triangles), renderer.stats().drawCalls, renderer.stats().meshes,
                    renderer.stats().culled);
    }
    // A close look at the first buffer stop, where a train meets the track's end.
    for (const auto& pin : preview.result().pins) {
        engine::Node* stop = pin ? pin->node()->find("BufferStop") : nullptr;
        // Pins without a visible buffer stop are passed over. The loop ends after the first
        // picture, and a stage with no such stop gets no file.
        if (!stop || !stop->activeSelf()) continue;
        preview.closeView(*stop);
        renderer.render(world);
        engine::RgbaImage img;
        renderer.readScreen(img);
        window.swap();
        ok = img.savePng((out / (id + "_at_BufferStop.png")).string()) && ok;
        break;
    }
    // A close look at the first attachment of each kind, to see it sits right on its rail.
    std::set<std::string> seen;
    for (const auto& a : preview.result().attachments) {
        // insert() reports false for a name seen before, which leaves one picture per name; the
        // name is also part of the file name, so a second one would overwrite the first.
        if (!a || !seen.insert(a->name()).second) continue;
        preview.closeView(*a);
        renderer.render(world);
        engine::RgbaImage img;
        renderer.readScreen(img);
        window.swap();
        ok = img.savePng((out / (id + "_at_" + a->name() + ".png")).string()) && ok;
        // rfind() with position 0 tests for a prefix, so every attachment whose name begins with
        // "Crossing" goes on to the second picture.
        if (a->name().rfind("Crossing", 0) != 0) continue;
        // The same crossing closed, posed as its behaviour leaves it: arms across, lamps lit.
        for (const auto& c : a->children()) {
            if (c->name().rfind("BarL", 0) == 0) c->setLocalEulerAngles({0, 0, 0});
            if (c->name().rfind("BarR", 0) == 0) c->setLocalEulerAngles({0, 0, -180});
            if (c->name().rfind("Post", 0) == 0)
                for (const auto& lamp : c->children())
                    if (engine::Node* lit = lamp->find("Lit"); lit && lamp->name().rfind("LightL", 0) == 0) lit->setActive(true);
        }
        // The camera still stands where closeView() put it, so the open and closed pictures can be
        // compared directly.
        renderer.render(world);
        renderer.readScreen(img);
        window.swap();
        ok = img.savePng((out / (id + "_at_" + a->name() + "_closed.png")).string()) && ok;
    }
    return ok;
}

}  // namespace

// Reads the options, opens one hidden window and one renderer for the whole run, then does the
// chosen groups one after another. Exit code 0 means that nothing failed and every template drew
// something, 1 a failure or an empty template, 2 a wrong command line.
int main(int argc, char** argv) {
    fs::path out = "/tmp/kivuto_gallery";
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    fs::path assets = fs::path(src ? src : ".") / "assets";
    std::vector<std::string> stages = {"stage1", "stage2", "stage3", "stage4", "stage5", "stage6", "stage7", "stage8"};
    bool doSheets = true, doStages = true, doAtlas = true, doEffects = false, doMiles = false, hq = false;
    int width = 1280, height = 720;
    // Options apply from left to right and later ones win. Each --only option turns off sheets,
    // stages and atlas but not the other extras, so --only-effects with --only-miles draws both.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that takes a value matches only if one follows. As the last argument it falls
        // through to the usage message, and so does a --screen value that isn't two numbers from
        // 64 to 4096, such as 32x720.
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (a == "--stages" && i + 1 < argc) stages = split(argv[++i]);
        else if (a == "--no-sheets") doSheets = false;
        else if (a == "--no-stages") doStages = false;
        else if (a == "--no-atlas") doAtlas = false;
        else if (a == "--hq") hq = true;
        else if (a == "--effects") doEffects = true;
        else if (a == "--only-effects") doEffects = true, doSheets = false, doStages = false, doAtlas = false;
        else if (a == "--miles") doMiles = true;
        else if (a == "--only-miles") doMiles = true, doSheets = false, doStages = false, doAtlas = false;
        else if (a == "--screen" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
                 width >= 64 && height >= 64 && width <= 4096 && height <= 4096)
            ++i;
        else {
            std::fprintf(stderr, "usage: kivuto_gallery [--out DIR] [--assets DIR] [--stages a,b] [--hq] [--no-sheets] [--no-stages] [--no-atlas] [--effects] [--only-effects] [--miles] [--only-miles] [--screen WxH]\n");
            return 2;
        }
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    // Kept for the whole run and never closed: closing unloads the GL driver mid-exit.
    static engine::Window* const windowKeep = new engine::Window();
    engine::Window& window = *windowKeep;
    // Comes before the renderer, whose init() needs the window's GL context.
    if (!window.create("gallery", width, height, {.headless = true, .resizable = false, .vsync = false})) {
        std::fprintf(stderr, "window: %s\n", window.error().c_str());
        return 1;
    }
    // Held by a pointer that is never deleted, like the window, so no destructor makes GL calls
    // while the program is exiting.
    static engine::Renderer* const rendererKeep = new engine::Renderer();
    engine::Renderer& renderer = *rendererKeep;
    if (!renderer.init()) {
        std::fprintf(stderr, "renderer: %s\n", renderer.error().c_str());
        return 1;
    }
    std::vector<std::string> empty;
    if (doSheets) sheets(renderer, out, empty);
    bool ok = true;
    // The miles screen reads the font for its labels and the train atlas for its pictures.
    if (doMiles || doEffects)
        if (auto font = engine::Font::load((assets / "fonts" / "kivuto-gothic.ttf").string()))
            renderer.setFont(std::shared_ptr<engine::Font>(std::move(font)));
    if (doMiles) {
        engine::TemplateRegistry trains;
        // One library serves both registries: the lambda below keeps a shared pointer to it, so
        // the miles screen's trains use the same ModelLibrary as the atlas pictures.
        auto lib = std::make_shared<ModelLibrary>();
        registerTrainTemplates(trains, lib, playModelHooks());
        auto atlas = buildTrainAtlas(renderer, {trains, &Shinkansen::setUpOnTrack});
        // The atlas has to be known under its name before the miles screen is drawn, as that
        // screen looks its train pictures up there. If it couldn't be built, milesShots() is
        // skipped and the run counts as failed.
        if (atlas) renderer.textures().addAtlas(kTrainAtlasName, atlas);
        ok = atlas && milesShots(renderer, window, atlas,
                                 [lib](engine::TemplateRegistry& reg) { registerTrainTemplates(reg, lib, playModelHooks()); },
                                 out) && ok;
    }
    if (doAtlas) {
        // The trains as the play scene builds them, with its opening noses.
        engine::TemplateRegistry trains;
        registerTrainTemplates(trains, std::make_shared<ModelLibrary>(), playModelHooks());
        TrainAtlasStats stats;
        auto atlas = buildTrainAtlas(renderer, {trains, &Shinkansen::setUpOnTrack}, &stats);
        ok = atlas && writeTrainAtlasSheet(*atlas, (out / "train_atlas").string());
        ok = atlas && editorShots(renderer, window, atlas, out) && ok;
        // Bytes are shown in units of 1048576, so a page of 16777216 bytes reads as 16.0 MB.
        std::printf("train atlas: %d pictures in %d passes, %.2f s, page %dx%d (%.1f MB)\n", stats.pictures, stats.renders,
                    stats.seconds, stats.pageSize.x, stats.pageSize.y, stats.pageBytes / 1048576.0);
    }
    if (doStages)
        for (const auto& s : stages) ok = stageViews(renderer, window, assets, s, out, hq) && ok;
    if (doEffects) {
        // Set again here because the stage views may have left their own settings in the shared
        // renderer.
        renderer.settings() = engine::RenderSettings::low();
        EffectSheet effects(renderer, 240);
        effects.addGameEffects();
        const bool drew = effects.renderAll();
        // The sheet is saved only if every row was read back, so a failed run leaves effects.png
        // as it was.
        ok = drew && effects.save((out / "effects").string()) && ok;
        std::printf("effects: %zu cells%s\n", effects.notes().size(), drew ? "" : " (some drew nothing)");
    }
    for (const auto& e : empty) std::printf("drew nothing: %s\n", e.c_str());
    // The condition groups as (ok && empty.empty()) ? 0 : 1, so a single template that drew
    // nothing is enough to make a script that calls this tool stop.
    return ok && empty.empty() ? 0 : 1;
}
