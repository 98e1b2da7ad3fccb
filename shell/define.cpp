#include "shell/define.h"

#include <cstdlib>

namespace Velorin::Kivuto {
namespace {

std::optional<std::string>& readOnlyDirOverride() {
    static std::optional<std::string> dir;
    return dir;
}

}  // namespace

void Define::resetTransientValues() {
    test_mode = false;
    playTime = 0.0f;
    world_id.reset();
    userTrain.reset();
    loadTitleAtFirst = true;
}

void Define::setReadOnlyDataDir(std::string dir) { readOnlyDirOverride() = std::move(dir); }

std::string Define::readOnlyDataDir() {
    if (readOnlyDirOverride()) return *readOnlyDirOverride();
    if (const char* a = std::getenv("KIVUTO_ASSETS_DIR"); a && *a) return a;
    if (const char* s = std::getenv("KIVUTO_SOURCE_DIR"); s && *s) return std::string(s) + "/assets";
    return "assets";
}

std::string Define::path_template_dir() { return readOnlyDataDir() + "/WorldTemplate/"; }

}  // namespace Velorin::Kivuto
