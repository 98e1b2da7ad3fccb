// How a scene hands over to the next one, the same in every scene: the cover comes down,
// then "Loading" loads with the next scene named (or the next scene itself while there is no
// loading scene); when the next scene does not exist the run ends instead. Also the scene's
// back key and the lifting of the cover once the scene is ready.
//
//   auto* flow = node->addComponent<SceneFlow>();
//   flow->transition = layout.transition;          // the scene's cover
//   flow->ready();                                 // the scene runs: cover up, touches on
//   if (SceneFlow::backKeyPressed(input)) ...;     // Escape, U or the pad's Back
//   flow->leave(SceneName::Creation);              // behind the cover, through "Loading"
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Input;
class World;
}

namespace Velorin::Kivuto {

class Transition;

class SceneFlow : public engine::Component {
public:
    // The scene the loading scene loads next; set by the scene that leaves and kept after
    // use (the loading scene's own field refers to it).
    static std::string nextSceneName;

    Transition* transition = nullptr;
    // How the run ends when the next scene does not exist; none: the program is asked to
    // end, or the World told to quit.
    std::function<void()> endRun;

    // Lowers the cover and then goes to `next`; false (and nothing happens) while already
    // leaving. Without a cover it goes at once.
    bool leave(const std::string& next);
    // Goes to `next` now, behind whatever the screen shows.
    void go(const std::string& next);
    bool isLeaving() const { return leaving_; }
    // The scene is ready: the cover fades away and the scene takes touches as it does.
    void ready();

    static bool backKeyPressed(const engine::Input* input);
    // Where a scene goes back to: "Creation", the hub; while the program has none, the first
    // of `fallbacks` it has, so that no button ends the game by leading nowhere.
    static std::string hub(const engine::World& world, std::initializer_list<const char*> fallbacks);

private:
    bool leaving_ = false;
};

}  // namespace Velorin::Kivuto
