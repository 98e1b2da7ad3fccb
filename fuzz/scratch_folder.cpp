/*
 * Keeps one temp folder per process, with the process id in its name so that parallel runs stay
 * apart; each call empties it, so a path from before finds no old files.
 */
#include "fuzz/scratch_folder.h"

#include <unistd.h>

#include <string>

namespace Velorin::Kivuto::Fuzz {
namespace {

struct Scratch {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kivuto-fuzz-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::filesystem::path& freshScratchFolder() {
    static Scratch scratch;
    std::error_code ec;
    std::filesystem::remove_all(scratch.dir, ec);
    std::filesystem::create_directories(scratch.dir, ec);
    return scratch.dir;
}

}  // namespace Velorin::Kivuto::Fuzz
