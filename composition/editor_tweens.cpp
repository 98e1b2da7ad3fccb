#include "composition/editor_tweens.h"

#include "engine/core/component.h"

namespace Velorin::Kivuto {

engine::TweenManager* editorTweens(const engine::Component&) { return engine::TweenManager::current(); }

}  // namespace Velorin::Kivuto
