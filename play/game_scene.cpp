/*
 * Puts the play scene together and connects it to the program's options and scripted actions.
 * buildGameScene creates the stage nodes, template holder, camera rig and interface first and the
 * controller after them, because the controller is handed references to them and finds the rest
 * through the holder. The option checks run on the command line's text, and the setup step later
 * stores the accepted values in Define, where the controller's start picks them up. Scripted
 * actions reach the running scene by looking up its components at the time they fire.
 */
#include "play/game_scene.h"

#include <algorithm>

#include "engine/app/app_registry.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/play_interface_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/pointer_relay.h"
#include "play/game_controller.h"
#include "play/game_script_input.h"
#include "play/play_placeholder_templates.h"
#include "play/play_reporter.h"
#include "play/point_guard.h"
#include "play/world_touch.h"
#include "play/stage_camera.h"
#include "play/ui_controller.h"
#include "presentation/screen_shot.h"
#include "shell/define.h"
#include "shell/save_failure_notice.h"
#include "shell/template_holder.h"
#include "track/placeholder_templates.h"
#include "track/stage_nodes.h"
#include "track/world_template_reader.h"

namespace Velorin::Kivuto {

void registerGameTemplates(engine::TemplateRegistry& registry) {
    registerPlayPlaceholderTemplates(registry);
    registerTrackPlaceholderTemplates(registry);
}

void buildGameScene(engine::World& world, engine::Node& root, const GameSceneOptions& options) {
    const StageNodes nodes = StageNodes::build(root);
    // Ground, hills and sun, where the content provides them (tests may run without).
    for (const char* name : {"StageGround", "StageSky", "StageLight"}) world.templates().instantiate(name, &root);

    // The controller reaches the track, train and sight parents through this holder: without the
    // track parent it places no train, and without the sight parent it starts no sights.
    auto* holder = root.addChild("TemplateHolder")->addComponent<TemplateHolder>();
    holder->nodeParent = nodes.track;
    holder->trainParent = nodes.trains;
    holder->sightParent = nodes.sights;
    holder->trainTemplate = "Train";
    holder->wagonTemplate = "Wagon";

    // It offers itself to the pin builder as the keeper of the scene's points.
    nodes.pins->node()->addComponent<PointGuard>()->trainParent = nodes.trains;

    StageCamera* stageCamera = buildStageCameraRig(root);
    engine::Node* rig = stageCamera->node();

    const PlayInterfaceLayout layout = buildPlayInterfaceLayout(root);
    auto* ui = layout.root->addChild("UIController")->addComponent<UIController>();
    ui->stageCamera = stageCamera;
    ui->bind(layout);
    // Each lever answers within a circle as large as the accelerator.
    auto* touch = root.addChild("WorldTouch")->addComponent<WorldTouch>();
    touch->camera = stageCamera->cam;
    touch->canvas = layout.canvas;
    touch->track = nodes.track;
    // Takes the longer side, so an accelerator of 180 by 160 gives 180. Without a rect the touch
    // component keeps its own default.
    if (auto* accel = engine::RectTransform::of(layout.accel->node())) touch->targetSize = std::max(accel->sizeDelta.x, accel->sizeDelta.y);
    ui->worldTouch = touch;
    // Last on the canvas, so the picture shows over the rest of the interface.
    engine::Node* notice = layout.root->addChild("SaveFailureNotice");
    notice->addComponent<engine::RectTransform>()->stretch();
    notice->addComponent<SaveFailureNotice>()->sprite = playSprite(PlaySprite::SaveFailed);

    // Built inactive so the controller's creation step sees its settings.
    engine::Node* gcNode = root.addChild("GameController");
    gcNode->setActive(false);
    auto* gc = gcNode->addComponent<GameController>();
    gc->isTablet = options.tablet;
    gc->uiController = ui;
    gc->currentCamera = rig;
    gcNode->setActive(true);
    // Has to follow the activation: only then has the controller turned the tablet flag into a
    // zoom, 8.9 for a tablet and 7.5 otherwise.
    stageCamera->setZoom(gc->cameraZoom);

    if (Define::test_mode) {
        // Developer shortcuts: Left Shift + G a picture of the view, + S the special trains.
        auto* shot = root.addChild("ScreenShot")->addComponent<ScreenShot>();
        shot->ShutterSpot = root.addChild("ShutterSpot");
        shot->outputFolder = engine::Files::dataPath("screenshots").string();
        // Looks the holder up on each call instead of capturing it, and gives null when there is
        // none.
        shot->findWagonTemplate = [](std::string_view name) {
            TemplateHolder* h = TemplateHolder::Instance();
            return h ? h->findWagonTypeTemplate(name) : nullptr;
        };
    }

    if (options.report) {
        root.addChild("PlayReporter")->addComponent<PlayReporter>();
        root.addChild("GameScriptInput")->addComponent<GameScriptInput>();
    }
}

// Returns the file's text, not the record: the parse here only proves that it can be read, and the
// caller parses again. why may be null.
std::optional<std::string> loadTrainOption(const std::string& file, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string readError;
    std::optional<std::string> text = engine::Files::readText(file, kMaxTrainFileBytes, &readError);
    if (!text) return fail("cannot read " + file + ": the file is " + readError);
    UserTrain probe;
    const auto j = engine::json::parse(*text);
    // The parse result is tested before it is dereferenced. A record that reads well but has no
    // couplers is refused too.
    if (!j || !probe.readFrom(*j) || probe.userConnecters.empty())
        return fail(file + " is not a train record (at most " + std::to_string(UserTrain::kMaxWagons) +
                    " cars with their couplers)");
    return text;
}

std::string checkStageOption(const std::string& id) {
    // The form of the id is checked before the folder is listed, so a malformed one gets its own
    // message.
    if (!WorldTemplateReader::isStageId(id)) return "'" + id + "' is not a stage id (letters, digits, _ and - only)";
    const std::string dir = Define::path_template_dir();
    const std::vector<std::string> ids = WorldTemplateReader::stageIds(dir);
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return {};
    // An empty folder gets a separate message, as the list of known stages would otherwise end in
    // nothing.
    if (ids.empty()) return "no stage '" + id + "': " + dir + " holds no stages";
    std::string known;
    for (const auto& k : ids) known += " " + k;
    return "no stage '" + id + "'; the stages are" + known;
}

void registerGameScene(engine::AppRegistry& registry) {
    // Both are checked with the command line, so a bad one ends the run before it starts.
    registry.addOption({"stage", "ID", "stage for the play scene (stage1 .. stage8)", checkStageOption});
    registry.addOption({"train", "FILE", "train for the play scene: a UserTrain JSON text",
                        [](const std::string& file) {
                            // An empty string means accepted, so the text just read is dropped and
                            // the setup step reads the file again.
                            std::string why;
                            return loadTrainOption(file, &why) ? std::string() : why;
                        }});
    registry.addSetup([](engine::World& world, const engine::AppOptions& o) {
        registerGameTemplates(world.templates());
        // An empty id is passed over, which leaves the choice to the controller's default stage.
        if (auto it = o.extra.find("stage"); it != o.extra.end() && !it->second.empty()) Define::world_id = it->second;
        if (auto it = o.extra.find("train"); it != o.extra.end()) {
            std::string why;
            if (auto text = loadTrainOption(it->second, &why)) {
                UserTrain ut;
                if (auto j = engine::json::parse(*text)) ut.readFrom(*j);
                Define::userTrain = ut;
            } else {
                // The file can change between the check and this second read. On failure userTrain
                // is left as it was, and the controller falls back to its default train if none is
                // set.
                engine::Log::error("--train: ", why);
            }
        }
    });
    // Default options: not forced to tablet, and with the reporter and the scripted input added.
    registry.addScene("Game", [](engine::World& world, engine::Node& root) { buildGameScene(world, root, {}); });
    registry.registerScriptAction("flipPoint", [](engine::World& world, const nlohmann::json& step) {
        // A step without an integer pin is ignored silently; an integer that matches no point is
        // logged by flipPoint.
        if (step.contains("pin") && step["pin"].is_number_integer())
            GameScriptInput::flipPoint(world, step["pin"].get<int>());
    });
    for (const char* name : {"accel", "brake"}) {
        // Worked out here so that each action's function captures a plain bool of its own.
        const bool accel = std::string(name) == "accel";
        registry.registerScriptAction(name, [accel](engine::World& world, const nlohmann::json& step) {
            // A missing or non-numeric duration counts as one second.
            const float seconds = step.contains("seconds") && step["seconds"].is_number() ? step["seconds"].get<float>() : 1.0f;
            if (auto* in = GameScriptInput::find(world)) accel ? in->holdAccel(seconds) : in->holdBrake(seconds);
        });
    }
}

}  // namespace Velorin::Kivuto
