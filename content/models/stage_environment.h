// What surrounds a stage: the grass ground ("StageGround"), distant hills and clouds
// ("StageSky"), the sun ("StageLight", a directional light that casts shadows when the
// renderer's shadows are on), the sky colour and the two quality settings.
//
//   world.templates().instantiate("StageGround", scene);
//   applyStageSky(*camera);
//   renderer.settings() = stageRenderSettings(Define::isHQOn());
#pragma once
#include <memory>

#include "content/models/model_library.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Velorin::Kivuto {

inline constexpr glm::vec4 kSkyColor{0.55f, 0.80f, 0.98f, 1.0f};

void registerStageEnvironmentTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib);
void applyStageSky(engine::Camera& camera);
// High quality: shadows and anti-aliasing; low: neither.
engine::RenderSettings stageRenderSettings(bool highQuality);

}  // namespace Velorin::Kivuto
