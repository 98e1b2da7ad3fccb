// What the running program offers game code, on the persistent root ("App"): the command
// line, the renderer (quality switches), audio, input and the window. Present from the
// first scene load to the end of the run; tests without a runner simply have none.
//
//   if (auto* app = world()->findFirst<app::AppServices>()) {
//       if (auto* r = app->renderer()) r->settings() = engine::RenderSettings::high();
//       bool ja = app->options().lang == "ja";
//   }
#pragma once
#include <functional>

#include "app/app_options.h"
#include "engine/core/component.h"

namespace engine {
class AudioSystem;
class Display;
class EventSystem;
class Input;
class Renderer;
}  // namespace engine

namespace app {

class AppServices : public engine::Component {
public:
    struct Parts {
        const AppOptions* options = nullptr;
        engine::Renderer* renderer = nullptr;  // none when GL could not start
        engine::AudioSystem* audio = nullptr;
        engine::EventSystem* events = nullptr;
        engine::Input* input = nullptr;
        engine::Display* display = nullptr;
        std::function<void()> requestQuit;  // ends the run after this frame
    };
    explicit AppServices(Parts parts) : parts_(std::move(parts)) {}

    const AppOptions& options() const { return *parts_.options; }
    engine::Renderer* renderer() const { return parts_.renderer; }
    engine::AudioSystem* audio() const { return parts_.audio; }
    engine::EventSystem* events() const { return parts_.events; }
    engine::Input* input() const { return parts_.input; }
    engine::Display* display() const { return parts_.display; }
    // The game's own way out (a last scene closing); false when the runner offers none.
    bool quit() const {
        if (!parts_.requestQuit) return false;
        parts_.requestQuit();
        return true;
    }

private:
    Parts parts_;
};

}  // namespace app
