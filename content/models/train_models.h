// The 58 trains' cars ("Type12_01" lead, "_02" middle, "_03" rear) and the couplers
// ("Coupler_01", "Coupler_02L", "Coupler_02R"). Car models face +z (forward), stand on the
// rail tops (y = 0) and reach to their catalogue lengths: a car's ends sit just short of
// the couplers, laid out at 0.93 of the editor spacing.
#pragma once
#include <memory>
#include <string>

#include "content/models/model_hooks.h"
#include "content/models/model_library.h"
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

inline constexpr float kCarLengthScale = 0.01f * 0.93f;  // catalogue length to world units

void registerTrainTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks);

}  // namespace Velorin::Kivuto
