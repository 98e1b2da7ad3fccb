// What the running program offers game code beyond the engine's own services: the command
// line, the display and a way to end the run. Provided on the World from the first scene
// load to the end of the run; tests without a runner simply have none. The renderer, audio,
// events and input are services of their own (world.service<engine::Renderer>() and so on).
//
//   if (auto* app = world()->service<engine::AppServices>()) {
//       bool ja = app->options().lang == "ja";
//       glm::ivec2 pixels = app->display()->pixelSize();
//   }
#pragma once
#include <functional>
#include <utility>

#include "engine/app/app_options.h"

namespace engine {

class Display;

class AppServices {
public:
    struct Parts {
        const AppOptions* options = nullptr;
        Display* display = nullptr;
        std::function<void()> requestQuit;  // ends the run after this frame
    };
    explicit AppServices(Parts parts) : parts_(std::move(parts)) {}

    const AppOptions& options() const { return *parts_.options; }
    Display* display() const { return parts_.display; }
    // The game's own way out (a last scene closing); false when the runner offers none.
    bool quit() const {
        if (!parts_.requestQuit) return false;
        parts_.requestQuit();
        return true;
    }

private:
    Parts parts_;
};

}  // namespace engine
