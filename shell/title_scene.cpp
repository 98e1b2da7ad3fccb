#include "shell/title_scene.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "content/models/model_hooks.h"
#include "content/models/stage_environment.h"
#include "content/models/train_models.h"
#include "content/ui/effect_art.h"
#include "content/ui/effect_layouts.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/title_art.h"
#include "content/ui/title_layout.h"
#include "engine/app/app_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "play/catalogue/train_define.h"
#include "presentation/effect1.h"
#include "services/link_opener.h"
#include "shell/scene_names.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kStartDistance = 14.0f;  // how far off each train starts
constexpr float kNoseGap = 0.3f;         // between the noses when the trains stop short
constexpr glm::vec3 kLookAt{0.0f, 2.3f, 0.0f};
constexpr glm::vec3 kCameraStartOffset{0.0f, 2.4f, 9.0f};
constexpr glm::vec3 kSparkleAt{0.0f, 0.9f, -0.8f};
constexpr float kSparkleScale = 0.9f;

struct Car {
    const char* suffix;
    float x;  // along the train, from the lead car's middle backwards
};

// How far the lead car's nose reaches in front of its middle: its body's front.
float noseReach(const engine::Node* car, const char* id) {
    if (const auto* r = car ? car->getComponent<engine::MeshRenderer>() : nullptr; r && r->mesh && !r->mesh->vertices.empty())
        return r->mesh->bounds().max.z;
    const TrainParam* p = TrainDefine::Instance().getParam(id);
    return p ? p->LEAD_R1 * kCarLengthScale : 1.5f;
}

// A train of a lead car and two middle cars, facing +x (dir 1) or -x (dir -1); `reach` is
// how far its nose reaches in front of the train's origin.
engine::Node* buildTrain(engine::World& world, engine::Node& parent, const char* name, const char* id, float dir,
                         NoseOpening** nose, float* reach) {
    engine::Node* train = parent.addChild(name);
    const TrainParam* p = TrainDefine::Instance().getParam(id);
    const float lead = p ? (p->LEAD_L + p->MIDDLE_R) * kCarLengthScale : 3.0f;
    const float middle = p ? (p->MIDDLE_L + p->MIDDLE_R) * kCarLengthScale : 3.0f;
    const Car cars[] = {{"_01", 0.0f}, {"_02", lead}, {"_02", lead + middle}};
    for (const Car& c : cars) {
        engine::Node* car = world.templates().instantiate(std::string(id) + c.suffix, train);
        if (!car) continue;
        car->setLocalPosition({-dir * c.x, 0.0f, 0.0f});
        // Car models face +z.
        car->setLocalEulerAngles({0.0f, dir * 90.0f, 0.0f});
        if (c.x != 0.0f) continue;
        if (nose) *nose = car->getComponent<NoseOpening>();
        if (reach) *reach = noseReach(car, id);
    }
    return train;
}

std::string fromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

TitleController* buildTitleScene(engine::World& world, engine::Node& root, const TitleLinks& links) {
    // Pictures are drawn only where they are shown; without a renderer the sparkle runs unseen.
    std::shared_ptr<const engine::TextureAtlas> effects;
    if (auto* renderer = world.service<engine::Renderer>()) {
        registerPlayInterfaceArt(renderer->textures());
        registerTitleArt(renderer->textures());
        effects = registerEffectArt(renderer->textures());
    }
    for (const char* name : {"StageGround", "StageSky", "StageLight"}) world.templates().instantiate(name, &root);

    engine::Node* track = root.addChild("Track");
    for (int i = -4; i < 4; ++i)
        if (engine::Node* rail = world.templates().instantiate("S0", track)) rail->setLocalPosition({i * 10.0f, 0, 0});

    // Turned round: the camera looks south, so the parent's -x (e5's side) shows on the left.
    engine::Node* trains = root.addChild("Shinkansens");
    trains->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    NoseOpening* e5Nose = nullptr;
    NoseOpening* e6Nose = nullptr;
    float e5Reach = 1.0f, e6Reach = 1.0f;
    engine::Node* e5 = buildTrain(world, *trains, "e5", kTitleTrainE5, 1.0f, &e5Nose, &e5Reach);
    engine::Node* e6 = buildTrain(world, *trains, "e6", kTitleTrainE6, -1.0f, &e6Nose, &e6Reach);
    // The noses just touch once coupled.
    const float coupled = std::max(e5Reach, e6Reach);
    const float approach = coupled + kNoseGap * 0.5f;
    e5->setLocalPosition({-(approach + kStartDistance), 0, 0});
    e6->setLocalPosition({approach + kStartDistance, 0, 0});
    // The sparkle where the noses meet, a little in front of them (the parent's -z faces the
    // camera, as the sparkle's pictures do).
    engine::Node* sparkle = buildEffect1(*trains, effects);
    sparkle->setLocalPosition(kSparkleAt);
    sparkle->setLocalScale(glm::vec3(kSparkleScale));

    engine::Node* cam = root.addChild("Main Camera");
    auto* camera = cam->addComponent<engine::Camera>();
    camera->fieldOfView = 28.0f;
    applyStageSky(*camera);
    // It looks the same way all along and comes closer while the trains meet.
    cam->setPosition(TitleController::kCameraEnd);
    cam->lookAt(kLookAt);
    cam->setPosition(TitleController::kCameraEnd + kCameraStartOffset);

    const TitleLayout layout = buildTitleLayout(root);
    // Built inactive so that the controller's creation step sees its parts and settings.
    engine::Node* holder = root.addChild("TitleController");
    holder->setActive(false);
    auto* c = holder->addComponent<TitleController>();
    c->bind(layout);
    c->links = links;
    c->e5 = e5;
    c->e6 = e6;
    c->e5_shinkansen = e5Nose;
    c->e6_shinkansen = e6Nose;
    c->trainsApproachX = approach;
    c->trainsCoupledX = coupled;
    c->mainCamera = camera;
    c->effect1 = sparkle->getComponent<Effect1>();
    holder->setActive(true);
    return c;
}

TitleLinks titleLinksFrom(const std::map<std::string, std::string>& extra) {
    auto value = [&extra](const char* option, const char* environment) {
        if (auto it = extra.find(option); it != extra.end()) return it->second;
        return fromEnvironment(environment);
    };
    return {.makerSiteUrl = value("more-apps-url", "KIVUTO_MORE_APPS_URL"),
            .storeUrl = value("store-url", "KIVUTO_STORE_URL")};
}

std::string checkWebPage(const std::string& url) {
    return url.empty() || Helper::LinkOpener::isWebAddress(url) ? "" : "not an http or https page";
}

void registerTitleScene(engine::AppRegistry& registry) {
    registry.addOption(
        {"more-apps-url", "URL", "the maker's page of other apps (http or https); empty: no button", checkWebPage});
    registry.addOption({"store-url", "URL", "the game's store page (http or https); empty: no review request", checkWebPage});
    auto links = std::make_shared<TitleLinks>();
    registry.addSetup([links](engine::World&, const engine::AppOptions& o) { *links = titleLinksFrom(o.extra); });
    registry.addScene(SceneName::Title,
                      [links](engine::World& w, engine::Node& root) { buildTitleScene(w, root, *links); });
}

}  // namespace Velorin::Kivuto
