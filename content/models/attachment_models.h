// Rail attachments by catalogue id: stations and platforms, bridges, tunnels and level
// crossings. Each hangs under a rail model at (5, 0, 0) of that model's frame (x along the
// rail, z to its left), so models along other shapes follow the path offset by -5 in x.
#pragma once
#include <memory>

#include "content/models/model_hooks.h"
#include "content/models/model_library.h"
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

void registerAttachmentTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib,
                                 const ModelHooks& hooks);
// Stations and platforms (in station_models.cpp).
void registerStationTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib);

}  // namespace Velorin::Kivuto
