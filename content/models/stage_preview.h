// A stage built with these models for looking at it: the track builders over the World's
// templates, a stage template read from its folder, the ground, sky and sun, a train laid
// on the start rail, and the two standard views (the play camera's distance and a wide view
// of the whole layout). The gallery tool, the benchmarks and the tests use it.
//
//   engine::World world;
//   StagePreview preview(world);
//   if (!preview.load(assetsDir / "WorldTemplate", "stage8")) Log::error(preview.error());
//   preview.placeTrain("Type201", 4);
//   preview.wideView();   // then render the world
#pragma once
#include <filesystem>
#include <string>

#include "content/models/model_hooks.h"
#include "content/models/model_templates.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_data.h"
#include "track/stage_nodes.h"

namespace Velorin::Kivuto {

class StagePreview {
public:
    explicit StagePreview(engine::World& world, const ModelHooks& hooks = {});

    // Reads <dir>/<id>.data and .metadata and builds the stage; false with error() otherwise.
    bool load(const std::filesystem::path& dir, const std::string& id);
    // Builds a stage from records already in memory.
    bool build(const WorldData& data, const WorldMeta& meta);
    const std::string& error() const { return error_; }
    const StageBuildResult& result() const { return built_; }

    // Lead, cars - 2 middle cars and rear car of a catalogue train, rear first along the start
    // rail and the rails after it; returns the number of cars placed.
    int placeTrain(const std::string& trainId, int cars);

    // World bounds of what the stage shows (track, scenery, attachments).
    engine::Bounds bounds() const;
    // From behind and above the train, as the play camera sees it.
    void playView();
    // The whole layout from the south.
    void wideView();
    // Close to one node (an attachment, a scenery body), from the south-west and above.
    void closeView(const engine::Node& target);

    engine::Camera& camera() { return *camera_; }
    engine::Node& track() { return *nodes_.track; }
    engine::Node& sights() { return *nodes_.sights; }
    const ModelStats& models() const { return models_; }

private:
    engine::World& world_;
    ModelStats models_;
    StageNodes nodes_;
    engine::Camera* camera_ = nullptr;
    StageBuildResult built_;
    std::string error_;
    glm::vec3 trainFront_{0.0f}, trainBack_{0.0f};
};

// World bounds of every mesh under a node (empty bounds when it shows none).
engine::Bounds worldBounds(const engine::Node& root);

}  // namespace Velorin::Kivuto
