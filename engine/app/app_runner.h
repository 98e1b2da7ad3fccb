// The program host: parses the command line, opens the window (or the offscreen one with
// --headless), builds the World from the registry, runs frames and writes the report. It
// knows no game: the composition root hands in the registry and the program's own strings.
//
//   engine::AppRegistry registry;
//   registerGame(registry);
//   return engine::AppRunner(registry, {.program = "kivuto", .title = "Kivuto"}).run(args, std::cout, std::cerr);
//
// run() is start(), frame() until it answers false, finish(). A platform whose loop calls
// back once a frame (a browser) calls the three itself:
//
//   if (auto code = runner.start(args, out, err)) return *code;   // help, version, bad input
//   ...each animation frame: if (!runner.frame(now)) { runner.finish(); stop; }
//
// Exit codes: 0 success, 1 a run that failed (no display, a screenshot or the report could
// not be written), 2 a bad command line or script.
#pragma once
#include <glm/glm.hpp>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_registry.h"

namespace engine {

// What the program calls itself.
struct AppIdentity {
    std::string program = "kivuto";  // in messages and --version
    std::string title = "Kivuto";    // the window's title
    std::string version = "0.0.0";
    std::string fontAsset;           // under the assets folder; empty: texts stay blank
};

class AppRunner {
public:
    AppRunner(const AppRegistry& registry, AppIdentity identity);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // Everything up to the first scene load. An exit code when the run is already over
    // (help, version, a bad command line, no display); none when frames should follow.
    std::optional<int> start(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // One frame at the real time given (ignored on the simulated clock); false once the
    // run has ended (quit, or a limit reached).
    bool frame(double realNowSeconds);
    // How long a desktop loop should sleep before the next frame.
    double secondsUntilNextFrame(double realNowSeconds) const;
    // Screenshots, script failures and the report; the exit code. Ends the session.
    int finish();

    std::string versionText() const;

    // For a page's test hooks: the loaded scene, the frames run, the fingers down and the
    // start-up times (as the report's summary gives them); empty before start().
    nlohmann::ordered_json status() const;
    // Where a node (by path, as scripts name it) is on screen, in the display's window units
    // from its top-left corner, as a page's or a window's input events place it; none when
    // it is missing or hidden.
    std::optional<glm::vec2> locate(const std::string& nodePath) const;
    // The names of a node's children, in order (of the scene's top nodes for an empty path);
    // empty when the node is missing.
    std::vector<std::string> childNames(const std::string& nodePath) const;

private:
    struct Session;
    const AppRegistry& registry_;
    AppIdentity identity_;
    std::unique_ptr<Session> session_;
    std::ostream* err_ = nullptr;
};

}  // namespace engine
