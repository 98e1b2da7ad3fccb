// Entry point of the desktop program: the registry of what the game adds, the program's own
// strings, then the engine's host.
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/app/app_registry.h"
#include "engine/app/app_runner.h"

#ifndef KIVUTO_VERSION
#define KIVUTO_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    engine::AppRegistry registry;
    app::registerGame(registry);
    engine::AppIdentity identity{
        .program = "kivuto", .title = "Kivuto", .version = KIVUTO_VERSION, .fontAsset = "fonts/kivuto-gothic.ttf"};
    const std::vector<std::string> args(argv + 1, argv + argc);
    return engine::AppRunner(registry, std::move(identity)).run(args, std::cout, std::cerr);
}
