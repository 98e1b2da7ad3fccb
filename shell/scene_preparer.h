// Work a scene would otherwise do in its first frame (drawing its pictures, say), which the
// loading scene does instead a slice a frame while its cover shows, so that no frame holds
// all of it. A scene with such work provides one on the World; one per World, as services go.
//
//   while (prep->prepare(SceneName::Creation, 0.012)) { ... next frame ... }
#pragma once
#include <string_view>

namespace Velorin::Kivuto {

class ScenePreparer {
public:
    virtual ~ScenePreparer() = default;
    // About `budgetSeconds` of the named scene's work (at least one piece of it); false when
    // nothing, or nothing more, is to be done for that scene.
    virtual bool prepare(std::string_view scene, double budgetSeconds) = 0;
};

}  // namespace Velorin::Kivuto
