// File access for the whole app: the persistent data folder, the read-only assets folder,
// UTF-8 text reads and atomic writes. Nothing else in the engine or the game touches files.
//
//   auto path = engine::Files::dataDir() / "UserTrains.data";
//   if (auto text = engine::Files::readText(path)) parse(*text);
//   engine::Files::writeTextAtomic(path, json);     // temp file, fsync, rename
//   std::string why;
//   engine::Files::readText(userGiven, 64 * 1024, &why);  // regular files of 64 KiB at most
//   engine::AssetRequest req("WorldTemplate/stage1.data");   // poll once per frame
//   if (req.poll() && req.ok()) use(req.text());
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/data_folder_lock.h"

namespace engine {

class Files {
public:
    using Path = std::filesystem::path;

    // Persistent data folder: the override, else $KIVUTO_DATA_DIR, else
    // $XDG_DATA_HOME/kivuto, else ~/.local/share/kivuto. Not created until written to.
    static Path dataDir();
    // --data-dir; an empty path goes back to the environment.
    static void setDataDir(Path dir);
    // Read-only assets folder: the override, else $KIVUTO_ASSETS_DIR, else an `assets/`
    // folder beside or above the executable, else the source tree's.
    static Path assetsDir();
    static void setAssetsDir(Path dir);
    // Joins a relative name, with or without a leading '/', onto a folder.
    static Path dataPath(std::string_view relative) { return join(dataDir(), relative); }
    static Path assetPath(std::string_view relative) { return join(assetsDir(), relative); }
    static Path join(const Path& dir, std::string_view relative);

    // What readText takes by default: more than any file of ours, far less than a mistake
    // such as /dev/zero could grow to.
    static constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;

    // None when the file is missing, cannot be read, is not a regular file (a folder, a
    // FIFO, a device: nothing that could block or never end) or holds more than maxBytes;
    // error, when given, says which.
    static std::optional<std::string> readText(const Path& path, std::size_t maxBytes = kMaxReadBytes,
                                               std::string* error = nullptr);
    // Writes a sibling temp file, flushes it to disk and renames it over the target, so a
    // crash leaves either the old or the new file. Creates missing parent folders. In the
    // data folder, only while this process holds its lock (see claimDataFolder).
    static bool writeTextAtomic(const Path& path, std::string_view text);
    // A fresh temp name for path, "<name>.tmp-<process>-<n>": two writers never share one.
    static Path tempPathFor(const Path& path);
    // Whether a name is one tempPathFor gives (a leftover of a write that never finished).
    static bool isTempName(std::string_view name);

    // Takes the data folder's lock once it exists (the first write there does this too).
    // Held: this process saves there, and leftover temp files of earlier runs are removed.
    // HeldElsewhere: another program has it; this one writes, renames and removes nothing
    // there for the rest of the run (said once on the log), so neither overwrites the
    // other's progress.
    static DataFolderLock::State claimDataFolder();

    // Told after every change made in the data folder (a write, a removal, a rename), once
    // it is on disk: the browser copies the folder to its lasting storage then. Empty: none.
    static void setChangeObserver(std::function<void()> observer);

    static bool exists(const Path& path);
    static bool isDirectory(const Path& path);
    static bool remove(const Path& path);  // file or empty folder; true when it is gone
    static bool rename(const Path& from, const Path& to);
    static bool makeDirs(const Path& dir);
    // Entry names (not paths) of a folder, sorted; empty when it is missing.
    static std::vector<std::string> list(const Path& dir);
};

// A read of a file in the assets folder that completes on a later frame, as an
// asynchronous reader would. The read happens on the first poll; the request reports done
// from the second, so a routine that polls once per frame sees it finish a frame later.
class AssetRequest {
public:
    AssetRequest() = default;
    explicit AssetRequest(std::string relative);
    // Advances the request; true once it is done.
    bool poll();
    bool done() const { return state_ == State::Done; }
    bool ok() const { return done() && text_.has_value(); }
    const std::string& text() const;  // empty unless ok()
    const std::string& name() const { return name_; }

private:
    enum class State { Idle, Started, Read, Done };
    std::string name_;
    State state_ = State::Idle;
    std::optional<std::string> text_;
};

}  // namespace engine
