// "Demo": a few lit shapes on a ground under a directional light, and a canvas button
// labelled "はじめる" / "Start" that answers a click (colour and size change, a sound, a
// log line, a report line). The host's own tests run it, knowing no game.
#pragma once
#include <memory>

#include "engine/app/app_registry.h"
#include "engine/render/mesh_data.h"

namespace demo {

inline constexpr const char* kDemoSceneName = "Demo";

void registerDemoScene(engine::AppRegistry& registry);
void buildDemoScene(engine::World& world, engine::Node& root);

// Unit box centred on the origin and a UV sphere of radius 0.5, flat colour.
std::shared_ptr<engine::MeshData> makeBoxMesh(const glm::vec4& color);
std::shared_ptr<engine::MeshData> makeSphereMesh(const glm::vec4& color, int rings = 16, int segments = 24);

}  // namespace demo
