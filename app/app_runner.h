// The program: parses the command line, opens the window (or the offscreen one with
// --headless), builds the World from the registry and runs the frame loop; then writes the
// report. main() is a registry plus one call:
//
//   app::AppRegistry registry;
//   registerDemo(registry);
//   return app::AppRunner(registry).run(args, std::cout, std::cerr);
//
// Exit codes: 0 success, 1 a run that failed (no display, a screenshot or the report could
// not be written), 2 a bad command line or script.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/app_registry.h"

namespace app {

class AppRunner {
public:
    explicit AppRunner(const AppRegistry& registry) : registry_(registry) {}
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // True when a window can open: a display server is named, or SDL was told a driver.
    static bool displayAvailable();
    static std::string versionText();

private:
    const AppRegistry& registry_;
};

}  // namespace app
