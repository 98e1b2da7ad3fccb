#include "app/game_setup.h"

#include "app/app_services.h"
#include "engine/platform/desktop/display.h"
#include "engine/platform/sdl/window.h"
#include "services/runtime_initializer.h"
#include "shell/define.h"
#include "shell/runtime_initializer.h"

namespace app {

void registerGame(AppRegistry& registry) {
    registry.addOption({"remote-config-url", "URL", "address of the remote configuration (http or https)"});

    registry.addSetup([](engine::World& world, const AppOptions& options) {
        Velorin::Kivuto::RuntimeInitializer::PlatformHooks hooks;
        hooks.keepScreenAwake = [] { engine::Window::keepScreenAwake(); };
        Velorin::Kivuto::RuntimeInitializer::registerWith(world, std::move(hooks));

        Velorin::Helper::Firebase::ServicesOptions services;
        services.testMode = Velorin::Kivuto::Define::test_mode;
        services.applyExtraOptions(options.extra);
        // The window exists only once start-up is over; the size is read when needed.
        services.screenSize = [&world]() -> std::pair<int, int> {
            auto* app = world.findFirst<AppServices>();
            if (!app || !app->display()) return {0, 0};
            const glm::ivec2 size = app->display()->pixelSize();
            return {size.x, size.y};
        };
        Velorin::Helper::Firebase::RuntimeInitializer::Register(world, std::move(services));
    });
}

}  // namespace app
