/*
 * Sets up a stage in a world with ground, sky, light and a camera, so that it can be looked at
 * without the game running. The constructor registers the templates and creates the nodes; load or
 * build then fills them with a stage, and placeTrain lays a train on its rails. The views only
 * move the camera: playView depends on the train ends that placeTrain recorded, while the wide and
 * close views measure the drawn meshes.
 */
#include "content/models/stage_preview.h"

#include <algorithm>
#include <cmath>

#include "content/models/stage_environment.h"
#include "engine/render/mesh_renderer.h"
#include "play/catalogue/train_define.h"
#include "track/placeholder_templates.h"
#include "track/rail.h"
#include "track/rail_path.h"
#include "track/world_template_reader.h"

namespace Velorin::Kivuto {
namespace {

// Adds the eight corners of each mesh's box, moved into world space, to one running box. The
// result surely encloses the meshes but can be looser than they are when a node is turned. An
// inactive node drops its whole subtree.
void grow(const engine::Node& n, bool& any, engine::Bounds& out) {
    if (!n.activeInHierarchy()) return;
    if (auto* r = n.getComponent<engine::MeshRenderer>(); r && r->mesh && !r->mesh->vertices.empty()) {
        const engine::Bounds b = r->mesh->bounds();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose max or min per axis: i = 5 takes max x, min y and max
            // z.
            const glm::vec3 c(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            const glm::vec3 w = n.transformPoint(c);
            // The first corner seeds the box, so the world origin is not drawn into it by
            // accident.
            if (!any) out.min = out.max = w;
            out.min = glm::min(out.min, w);
            out.max = glm::max(out.max, w);
            any = true;
        }
    }
    for (const auto& c : n.children()) grow(*c, any, out);
}

}  // namespace

// When nothing is drawn, the default Bounds comes back untouched.
engine::Bounds worldBounds(const engine::Node& root) {
    engine::Bounds b;
    bool any = false;
    grow(root, any, b);
    return b;
}

StagePreview::StagePreview(engine::World& world, const ModelHooks& hooks) : world_(world) {
    // Templates have to be registered before the instantiate calls below can find them by name.
    registerTrackPlaceholderTemplates(world.templates());
    models_ = registerModelTemplates(world.templates(), hooks);
    engine::Node& scene = world.sceneRoot();
    world.templates().instantiate("StageGround", &scene);
    world.templates().instantiate("StageSky", &scene);
    world.templates().instantiate("StageLight", &scene);
    nodes_ = StageNodes::build(scene);
    engine::Node* cam = scene.addChild("Camera");
    camera_ = cam->addComponent<engine::Camera>();
    camera_->fieldOfView = 40.0f;
    applyStageSky(*camera_);
}

bool StagePreview::load(const std::filesystem::path& dir, const std::string& id) {
    WorldTemplate t;
    bool finished = false;
    auto routine = [](std::filesystem::path d, std::string i, WorldTemplate& out, bool& done) -> engine::Routine {
        co_await WorldTemplateReader::loadWorldTemplate(std::move(d), std::move(i), out);
        done = true;
    };
    world_.scheduler().start(routine(dir, id, t, finished));
    // The reader is a routine that advances only while the world runs frames. The limit of 200
    // frames, about 3.3 seconds of world time, turns a load that never finishes into an error
    // instead of a hang.
    for (int frames = 0; !finished && frames < 200; ++frames) world_.frame(1.0f / 60.0f);
    if (!finished || !t.ok) {
        error_ = t.error.empty() ? "the stage did not load" : t.error;
        return false;
    }
    WorldBuilder wb = nodes_.worldBuilder();
    built_ = wb._deserializeWorld(t.dataText, t.meta, t.meta.first_target_pin_id, t.meta.first_target_rail_id, false, 4,
                                  t.dataName);
    world_.frame(1.0f / 60.0f);  // paths take their references on their first frame
    if (!built_.ok) error_ = built_.error;
    nodes_.pins->showTrainModePoints();
    return built_.ok;
}

// Follows the same last steps as load, for stage data that is already in memory, including the
// frame run before the pins are shown.
bool StagePreview::build(const WorldData& data, const WorldMeta& meta) {
    WorldBuilder wb = nodes_.worldBuilder();
    built_ = wb.build(data, meta, 4, "preview");
    world_.frame(1.0f / 60.0f);
    if (!built_.ok) error_ = built_.error;
    nodes_.pins->showTrainModePoints();
    return built_.ok;
}

// Returns the number of cars placed, which is lower than asked when the track ends early, and 0
// when the train or the start rail is missing.
int StagePreview::placeTrain(const std::string& trainId, int cars) {
    const TrainParam* p = TrainDefine::Instance().getParam(trainId);
    Rail* rail = built_.startRail();
    if (!p || !rail || !rail->railPath || cars < 1) return 0;
    // Walk forward along the rails from the start rail's middle, as a train is laid out.
    RailPath* path = rail->railPath.get();
    float s = path->length() * 0.5f;
    // Moves s forward and carries what is left over onto the next rail: at 9 on a path of length
    // 10, a step of 3 ends at 2 on the following one. The loop lets one step cross several short
    // rails. False means the track has ended.
    auto advance = [&](float d) {
        s += d;
        while (path && s >= path->length()) {
            Tip* end = path->cachedRail ? path->cachedRail->getEndTip() : nullptr;
            Pin* pin = end ? end->belongPin.get() : nullptr;
            Tip* next = pin ? pin->getConnectTip(end) : nullptr;
            Rail* nr = next ? next->getRail() : nullptr;
            if (!nr || !nr->railPath) return false;
            s = std::max(0.001f, s - path->length());
            path = nr->railPath.get();
        }
        return true;
    };
    auto put = [&](const std::string& name) {
        engine::Node* n = world_.templates().instantiate(name, nodes_.trains);
        if (!n || !path) return;
        const PathPoint pt = path->getPoint(s);
        n->setPosition(pt.position);
        n->lookAt(pt.position + pt.direction);
    };
    const float k = 0.93f * 0.01f;
    int placed = 0;
    bool first = true;
    // Cars are laid from the rear to the lead, because the walk goes forward. Each step between
    // cars is the front length of one plus the back length of the next, with the coupler placed
    // where the two meet.
    for (int i = cars - 1; i >= 0; --i) {
        // A single car counts as the lead and not as the rear, so it takes the _01 model and the
        // lead's lengths.
        const bool lead = i == 0, rear = i == cars - 1 && cars > 1;
        const float back = rear ? p->REAR_L1 : lead ? p->LEAD_L : p->MIDDLE_L;
        const float front = rear ? p->REAR_R : lead ? p->LEAD_R1 : p->MIDDLE_R;
        if (!first && !advance(back * k)) break;
        // Both train ends are the origins of the outer cars, not their bumpers. The front is
        // updated with each car, so it stays right for a train cut short.
        if (first) trainBack_ = path->getPoint(s).position;
        first = false;
        put(trainId + (lead ? "_01" : rear ? "_03" : "_02"));
        trainFront_ = path->getPoint(s).position;
        ++placed;
        if (!advance(front * k)) break;
        if (i > 0) put("Coupler_01");
    }
    return placed;
}

// An empty side is left out of the union, because its box would otherwise stretch the result
// towards a place where nothing stands.
engine::Bounds StagePreview::bounds() const {
    engine::Bounds a = worldBounds(*nodes_.track), b = worldBounds(*nodes_.sights);
    if (glm::length(b.size()) <= 0.0f) return a;
    if (glm::length(a.size()) <= 0.0f) return b;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

void StagePreview::playView() {
    // About the play rig's middle zoom: 20 units behind and 11 above the train's middle.
    const glm::vec3 centre = (trainFront_ + trainBack_) * 0.5f;
    glm::vec3 dir = trainFront_ - trainBack_;
    dir.y = 0.0f;
    // With a single car both ends coincide and there is no direction to normalise, so the view
    // falls back to +x. The camera then stands at (-14, 11, 12) from the centre.
    dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
    const glm::vec3 side(-dir.z, 0.0f, dir.x);
    engine::Node* n = camera_->node();
    n->setPosition(centre - dir * 14.0f + side * 12.0f + glm::vec3(0, 11.0f, 0));
    n->lookAt(centre + glm::vec3(0, 0.8f, 0));
    camera_->fieldOfView = 40.0f;
}

void StagePreview::closeView(const engine::Node& target) {
    const engine::Bounds b = worldBounds(target);
    // Half the box's diagonal, but at least 4, so the camera never comes closer than 10.4 to a
    // small model's centre.
    const float r = std::max(4.0f, 0.5f * glm::length(b.size()));
    engine::Node* n = camera_->node();
    n->setPosition(b.center() + glm::normalize(glm::vec3(-0.6f, 0.7f, -1.0f)) * r * 2.6f);
    n->lookAt(b.center());
}

void StagePreview::wideView() {
    const engine::Bounds b = bounds();
    const glm::vec3 c = b.center();
    // From the south, high enough (55 degrees up) that the layout reads like a plan of the
    // model railway, far enough that it fills the picture.
    const float vfov = glm::radians(camera_->fieldOfView);
    // The field of view is vertical, so the horizontal one follows from the camera's aspect.
    const float hfov = 2.0f * std::atan(std::tan(vfov * 0.5f) * camera_->aspect());
    const float up = glm::radians(55.0f);
    // The minimum of 10 keeps a tiny or empty stage from pulling the camera into its centre.
    const float halfX = std::max(10.0f, b.size().x * 0.5f), halfZ = std::max(10.0f, b.size().z * 0.5f);
    const float depth = halfZ * std::sin(up) + 0.5f * b.size().y * std::cos(up);
    // Takes the farther of the distances that fit the width and the tilted depth, plus 8 percent
    // margin. For a flat stage 100 by 40 at 40 degrees and 16:9, the width needs about 77 and the
    // depth 45, so the camera stands about 83 away.
    const float dist = std::max(halfX / std::tan(hfov * 0.5f), depth / std::tan(vfov * 0.5f)) * 1.08f;
    engine::Node* n = camera_->node();
    n->setPosition(c + glm::vec3(0.0f, std::sin(up), -std::cos(up)) * dist);
    n->lookAt(c);
}

}  // namespace Velorin::Kivuto
