// A folder of this process's own under the system temp folder, for entries that go through
// files (the store, the kept remote values, a --train file); emptied before each input and
// removed at exit.
#pragma once
#include <filesystem>

namespace Velorin::Kivuto::Fuzz {

// The folder, emptied.
const std::filesystem::path& freshScratchFolder();

}  // namespace Velorin::Kivuto::Fuzz
