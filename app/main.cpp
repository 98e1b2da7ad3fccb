// Entry point of the desktop program: the registry of what the game adds, then the runner.
#include <iostream>
#include <string>
#include <vector>

#include "app/app_registry.h"
#include "app/app_runner.h"
#include "app/demo_scene.h"
#include "app/game_setup.h"

int main(int argc, char** argv) {
    app::AppRegistry registry;
    app::registerDemoScene(registry);
    app::registerGame(registry);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::AppRunner(registry).run(args, std::cout, std::cerr);
}
