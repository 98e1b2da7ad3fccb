// User files that survive damage: every successful write also refreshes a last good copy
// beside the file ("<name>.bak"); a read that finds the file unreadable moves it aside under
// a new name (never deletes it) and falls back to the last good copy.
//
//   auto r = SafeFile::read(path, [](std::string_view t) { return UserTrains::parse(t).has_value(); });
//   if (!r.text) { std::string def = ...; if (r.writable) SafeFile::write(path, def); }
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velorin::Kivuto {

class SafeFile {
public:
    using Path = std::filesystem::path;
    using Check = std::function<bool(std::string_view)>;

    enum class Source { File, LastGood, None };
    struct Read {
        std::optional<std::string> text;  // a text that passed the check, or none
        Source source = Source::None;
        // False when a damaged file could not be moved aside: writing would destroy it.
        bool writable = true;
        // Where damaged files went (the file's, then the last good copy's), for a caller
        // that can still save part of them.
        std::vector<Path> keptAside;
    };

    static Path lastGoodPath(const Path& path);
    // Writes the file atomically and then its last good copy; false when the file failed.
    static bool write(const Path& path, std::string_view text);
    // The file's text when it passes the check; otherwise the last good copy, restored
    // over the file. Logs one line whenever it had to recover.
    static Read read(const Path& path, const Check& check);
    // Renames a file to "<name>.broken-<UTC time>[-n]"; none when the rename failed.
    static std::optional<Path> moveAside(const Path& path);
};

}  // namespace Velorin::Kivuto
