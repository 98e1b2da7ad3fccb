// The layers of the source tree, kept by reading every #include line: the engine knows no
// game, only the platform backends (and the renderer, for GL) include SDL, OpenAL, GL or
// Emscripten headers, and a game folder includes only folders below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Lower ranks first; a unit includes only itself and units of a lower rank. A folder that
// holds two layers names the lower one by its files (the composition's records sit below
// the shell that stores them; its editor above the shell whose sounds it plays).
struct Unit {
    const char* name;
    int rank;
    std::vector<const char*> prefixes;  // paths that belong to the unit
};

const std::vector<Unit>& units() {
    static const std::vector<Unit> u = {
        {"engine", 0, {"engine/"}},
        {"track", 1, {"track/"}},
        {"catalogue", 1, {"play/catalogue/"}},
        {"records", 1,
         {"composition/user_", "composition/available_trains", "composition/train_serial",
          "composition/record_fields"}},
        {"services", 2, {"services/"}},
        {"sound", 2, {"content/sound/"}},
        {"presentation", 2, {"presentation/"}},
        {"models", 3, {"content/models/"}},
        {"interface art", 3, {"content/ui/"}},
        {"shell", 4, {"shell/"}},
        {"editor", 5, {"composition/"}},
        {"play", 6, {"play/"}},
        {"miles", 7, {"miles/"}},
        {"creation", 8, {"creation/"}},
        {"app", 9, {"app/"}},
        {"tools", 9, {"tools/"}},
        {"fuzz", 9, {"fuzz/"}},
    };
    return u;
}

// The unit of a path: the one with the longest matching prefix.
const Unit* unitOf(const std::string& path) {
    const Unit* best = nullptr;
    std::size_t length = 0;
    for (const Unit& u : units())
        for (const char* p : u.prefixes)
            if (path.rfind(p, 0) == 0 && std::string(p).size() > length) {
                best = &u;
                length = std::string(p).size();
            }
    return best;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Every forbidden include under a source tree, as "file: include (reason)".
std::vector<std::string> violations(const fs::path& root) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> out;
    for (const char* top : {"engine", "track", "play", "composition", "creation", "shell", "miles", "services",
                            "presentation", "content", "app", "tools", "fuzz"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const Unit* from = unitOf(file);
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string inc = m[2];
                auto fail = [&](const std::string& why) { out.push_back(file + ": " + inc + " (" + why + ")"); };
                if (m[1] == "<") {
                    const bool platform = startsWith(file, "engine/platform/");
                    const bool render = startsWith(file, "engine/render/");
                    if ((startsWith(inc, "SDL") || startsWith(inc, "AL/") || startsWith(inc, "emscripten")) && !platform)
                        fail("platform headers belong to engine/platform");
                    if ((startsWith(inc, "GLES") || startsWith(inc, "GL/") || startsWith(inc, "EGL/")) && !platform &&
                        !render)
                        fail("GL belongs to engine/render and engine/platform");
                    continue;
                }
                const Unit* to = unitOf(inc);
                if (!from || !to || from == to) continue;
                if (from->rank == 0 && to->rank > 0) fail("the engine knows no game");
                else if (to->rank >= from->rank) fail(std::string(from->name) + " may not use " + to->name);
            }
        }
    }
    return out;
}

fs::path sourceRoot() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return src ? fs::path(src) : fs::current_path();
}

}  // namespace

TEST(Layers, EveryIncludeOfTheTreeKeepsTheLayers) {
    const fs::path root = sourceRoot();
    ASSERT_TRUE(fs::exists(root / "engine/core/world.h")) << root;
    std::string report;
    for (const auto& v : violations(root)) report += v + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(Layers, ForbiddenIncludesAreFound) {
    TempDir tree;
    auto put = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree / file).parent_path());
        std::ofstream(tree / file) << text;
    };
    put("engine/core/a.h", "#include \"play/train.h\"\n#include \"engine/core/node.h\"\n");
    put("engine/ui/b.cpp", "#include <SDL2/SDL.h>\n#include <vector>\n");
    put("track/c.h", "#include \"shell/define.h\"\n#include \"composition/user_train.h\"\n");
    put("shell/d.cpp", "#include \"composition/user_train.h\"\n  #  include \"composition/train2d.h\"\n");
    put("play/e.cpp", "#include <GLES3/gl3.h>\n#include \"shell/define.h\"\n");
    put("engine/render/f.cpp", "#include <GLES3/gl3.h>\n");
    const std::vector<std::string> expected = {
        "engine/core/a.h: play/train.h (the engine knows no game)",
        "engine/ui/b.cpp: SDL2/SDL.h (platform headers belong to engine/platform)",
        "track/c.h: shell/define.h (track may not use shell)",
        "track/c.h: composition/user_train.h (track may not use records)",
        "shell/d.cpp: composition/train2d.h (shell may not use editor)",
        "play/e.cpp: GLES3/gl3.h (GL belongs to engine/render and engine/platform)",
    };
    std::vector<std::string> found = violations(tree.path());
    std::sort(found.begin(), found.end());
    std::vector<std::string> want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(found, want);
}
