/*
 * Carries a scene out behind its cover. leave() blocks touches, gives the transition a callback
 * and starts the cover; the callback runs go(), which chooses between the loading scene, the next
 * scene and the end of the run. nextSceneName is static so that the loading scene can read it
 * after this component is gone.
 */
#include "shell/scene_flow.h"

#include "engine/app/app_services.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "shell/scene_names.h"
#include "shell/transition.h"

namespace Velorin::Kivuto {

std::string SceneFlow::nextSceneName;

bool SceneFlow::leave(const std::string& next) {
    // A second press while leaving would start a second scene change.
    if (leaving_) return false;
    // Nothing sets this back, so one component leaves at most once.
    leaving_ = true;
    if (!transition || !transition->CoverCanvasGroup) {
        go(next);
        return true;
    }
    // The cover takes every touch from now on: nothing under it may start anything.
    transition->CoverCanvasGroup->blocksRaycasts = true;
    // The callback may outlive this component, so it holds a Ref to test and its own copy of the
    // name. It is set before ShowCover() so that it is in place however soon the cover is down.
    engine::Ref<SceneFlow> self = this;
    transition->ShowCallBack = [self, next] {
        if (self) self->go(next);
    };
    transition->ShowCover(true);
    return true;
}

void SceneFlow::go(const std::string& next) {
    engine::World* w = world();
    if (!w) return;
    if (w->hasScene(next)) {
        // Going to "Game" stores that name and loads "Loading"; going to "Loading" itself loads
        // directly, or it would be named as its own successor.
        if (next != SceneName::Loading && w->hasScene(SceneName::Loading)) {
            nextSceneName = next;
            w->loadScene(SceneName::Loading);
        } else {
            w->loadScene(next);
        }
        return;
    }
    if (endRun) {
        endRun();
        return;
    }
    auto* app = w->service<engine::AppServices>();
    // The world is told to quit when there is no app service or its quit() returns false.
    if (!app || !app->quit()) w->quit();
}

void SceneFlow::ready() {
    if (!transition) return;
    if (transition->CoverCanvasGroup) transition->CoverCanvasGroup->blocksRaycasts = false;
    transition->HideCover(true);
}

std::string SceneFlow::hub(const engine::World& world, std::initializer_list<const char*> fallbacks) {
    if (world.hasScene(SceneName::Creation)) return SceneName::Creation;
    for (const char* name : fallbacks)
        if (world.hasScene(name)) return name;
    // With none of the scenes present, go() will not find this one either and ends the run.
    return SceneName::Creation;
}

bool SceneFlow::backKeyPressed(const engine::Input* input) {
    return input && (input->keyPressed(engine::Key::Escape) || input->keyPressed(engine::Key::U) ||
                     input->gamepadPressed(engine::GamepadButton::Back));
}

}  // namespace Velorin::Kivuto
