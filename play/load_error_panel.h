// The message shown when a stage cannot be loaded: over everything, the cover included.
// The text is for the grown-up; the house picture is the child's way back.
//
//   auto* panel = LoadErrorPanel::show(*canvasNode, "The stage \"stage9\" could not be loaded.");
//   panel->onBack = [flow] { flow->go(SceneName::Creation); };
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace Velorin::Kivuto {

class LoadErrorPanel : public engine::Component {
public:
    static constexpr std::size_t kLineWidth = 52;  // characters a line of the message holds

    std::string message;
    std::function<void()> onBack;  // the house picture was pressed

    // Builds the panel "LoadError" under the parent ("Message", "Back").
    static LoadErrorPanel* show(engine::Node& parent, const std::string& message);
};

}  // namespace Velorin::Kivuto
