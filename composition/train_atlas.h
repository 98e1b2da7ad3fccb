// The train atlas: a side view of every car of the 58 trains in its three kinds
// ("Type12_01", "_02", "_03"), the open coupling end of every train that opens ("_1.00"),
// and the five coupler pictures, drawn to the editor's frame (TrainSpriteFrame) from the
// models the play scene shows, so a car looks the same in the editor as on the track.
// The scene that asks for it hands in those models and the play scene's way of posing a
// car's nose.
//
//   TrainAtlasSources src{world.templates(), [](engine::Node& car, bool open) {
//       Shinkansen::setUpOnTrack(car, open); }};
//   auto atlas = trainAtlas(renderer, src);   // built on first use (about half a second), then kept
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "content/models/side_view_atlas.h"
#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

inline constexpr const char* kTrainAtlasName = "TrainAtlas";

struct TrainAtlasSources {
    // Holds the car templates ("Type12_01") and the coupler templates ("Coupler_01").
    const engine::TemplateRegistry& templates;
    // Sets a lead or rear car's model up as the track shows it, open or closed.
    std::function<void(engine::Node& carModel, bool open)> poseEnd;
};

struct TrainAtlasStats {
    int pictures = 0;
    int renders = 0;       // offscreen passes
    double seconds = 0.0;  // wall time of the whole build
    glm::ivec2 pageSize{0};
    std::size_t pageBytes = 0;
};

// The atlas drawn one offscreen pass at a time, so a scene behind a cover can spread the
// half second it takes over its frames: step() once a frame, then finish().
class TrainAtlasPainter {
public:
    explicit TrainAtlasPainter(TrainAtlasSources sources);
    // One pass of pictures; false once nothing is left to draw (or drawing failed).
    bool step(engine::Renderer& renderer);
    bool done() const;
    // Draws what is left and packs the page; none when drawing or packing failed.
    std::shared_ptr<engine::TextureAtlas> build(engine::Renderer& renderer, TrainAtlasStats* stats = nullptr);
    // As build, and kept in the renderer's textures as kTrainAtlasName (or the one kept there).
    std::shared_ptr<const engine::TextureAtlas> finish(engine::Renderer& renderer, TrainAtlasStats* stats = nullptr);

private:
    TrainAtlasSources sources_;
    SideViewOptions options_;
    std::vector<SideViewShot> cars_, couplers_;
    std::size_t nextCar_ = 0, nextCoupler_ = 0;
    bool failed_ = false;
    int passes_ = 0;
    double seconds_ = 0.0;  // spent drawing and packing, however many frames it was spread over
    std::shared_ptr<engine::TextureAtlas> atlas_;
};

// Every picture name the atlas holds, cars first, in the order they are drawn.
std::vector<std::string> trainAtlasPictureNames();

// Needs a current GL context. None when rendering or packing failed.
std::shared_ptr<engine::TextureAtlas> buildTrainAtlas(engine::Renderer& renderer, const TrainAtlasSources& sources,
                                                      TrainAtlasStats* stats = nullptr);

// The renderer's train atlas, built and added to its textures (as kTrainAtlasName) the
// first time it is asked for.
std::shared_ptr<const engine::TextureAtlas> trainAtlas(engine::Renderer& renderer, const TrainAtlasSources& sources,
                                                       TrainAtlasStats* stats = nullptr);

}  // namespace Velorin::Kivuto
