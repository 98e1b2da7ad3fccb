/*
 * Finds the data and assets folders, reads whole files within a size limit and replaces files
 * through a temp file and a rename. Changes to a path first ask whether it lies in the data
 * folder; if so, the folder's lock is claimed, and a lock held by another program refuses the
 * change. After a successful change there, the observer is called. The overrides, the claim and
 * the observer are process-wide statics without a mutex, so callers on several threads must order
 * their own access. An asset request spreads one such read over two polls.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Set from the command line once at start-up; the folders are static by nature.
fs::path& dataOverride() {
    static fs::path p;
    return p;
}
fs::path& assetsOverride() {
    static fs::path p;
    return p;
}

// The data folder this process holds (or found held); one per process, like the folder.
struct DataClaim {
    // The folder this claim speaks for; when dataDir() gives another one, the lock and the flag
    // below no longer count.
    fs::path dir;
    std::unique_ptr<DataFolderLock> lock;
    bool readOnly = false;  // found held elsewhere: stays so for the run
};
DataClaim& dataClaim() {
    static DataClaim c;
    return c;
}

// Compares the paths as text, without resolving symbolic links. For the folder /d/k, the path
// /d/k/a.data gives "a.data" and is inside, /d/x gives "../x" and is not, and the folder itself
// gives "." and is not either.
bool inside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec).lexically_normal();
    const fs::path d = fs::absolute(dir, ec).lexically_normal();
    if (ec) return false;
    const fs::path rel = p.lexically_relative(d);
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

// Set once at start-up by the platform that keeps the folder elsewhere too.
std::function<void()>& changeObserver() {
    static std::function<void()> f;
    return f;
}

// A rename passes both ends, since moving a file out of the data folder changes it as much as
// moving one in.
void changed(const fs::path& path, const fs::path& other = {}) {
    if (!changeObserver()) return;
    const fs::path dir = Files::dataDir();
    if (inside(path, dir) || (!other.empty() && inside(other, dir))) changeObserver()();
}

// A second program on the data folder changes nothing in it: no write, rename or removal.
bool mayChange(const fs::path& path) {
    // Paths outside never touch the lock. Inside, only HeldElsewhere refuses; Unavailable lets the
    // change go ahead.
    return !inside(path, Files::dataDir()) || Files::claimDataFolder() != DataFolderLock::State::HeldElsewhere;
}

// Looks at the folder's own entries only, not at subfolders. Each removal goes through mayChange
// and so back into claimDataFolder, which ends at once because the lock is already recorded as
// held.
void removeLeftoverTemps(const fs::path& dir) {
    for (const std::string& name : Files::list(dir))
        if (Files::isTempName(name)) Files::remove(dir / name);
}

const char* env(const char* name) {
    // A variable set to nothing counts as unset, so the next choice in the callers gets its turn.
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path findAssetsFromExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Climbs from the executable's folder: for /opt/k/bin/app it looks in /opt/k/bin, then /opt/k,
    // /opt and /. The parent of the root is the root again, so without the break the loop would
    // never end.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (isDir(dir / "assets" / "WorldTemplate")) return dir / "assets";
        if (isDir(dir / "share" / "kivuto" / "assets")) return dir / "share" / "kivuto" / "assets";
        if (dir == dir.root_path()) break;
    }
    return {};
}

bool writeAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take only part of the text, so the loop goes on from where it stopped; a
        // signal before the first byte just repeats the call.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; best effort, some file systems refuse.
void syncFolder(const fs::path& dir) {
    // A bare file name has an empty parent path, which means the current folder here.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

// --- folders ------------------------------------------------------------------

Files::Path Files::dataDir() {
    if (!dataOverride().empty()) return dataOverride();
    if (const char* d = env("KIVUTO_DATA_DIR")) return d;
    if (const char* x = env("XDG_DATA_HOME")) return Path(x) / "kivuto";
    if (const char* h = env("HOME")) return Path(h) / ".local" / "share" / "kivuto";
    return Path(".kivuto");
}

void Files::setDataDir(Path dir) {
    dataOverride() = std::move(dir);
    // Another folder: the lock of the last one goes with it.
    if (dataClaim().dir != dataDir()) dataClaim() = DataClaim{};
}

Files::Path Files::assetsDir() {
    if (!assetsOverride().empty()) return assetsOverride();
    if (const char* d = env("KIVUTO_ASSETS_DIR")) return d;
    // The search runs once per process and its result is kept, even an empty one. The override and
    // the environment are looked at on each call, so they can still change later.
    static const Path found = findAssetsFromExecutable();
    if (!found.empty()) return found;
#ifdef KIVUTO_SOURCE_ASSETS
    return Path(KIVUTO_SOURCE_ASSETS);
#else
    return Path("assets");
#endif
}

void Files::setAssetsDir(Path dir) { assetsOverride() = std::move(dir); }

Files::Path Files::join(const Path& dir, std::string_view relative) {
    // Appending an absolute path to another replaces it: "assets" / "/a.data" would be just
    // "/a.data". Stripping the leading slashes keeps the result under dir.
    while (!relative.empty() && (relative.front() == '/' || relative.front() == '\\'))
        relative.remove_prefix(1);
    return dir / Path(std::string(relative));
}

// --- files --------------------------------------------------------------------

std::optional<std::string> Files::readText(const Path& path, std::size_t maxBytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT ? "missing" : std::string("cannot be opened: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    const auto tooBig = [&](std::uintmax_t size) {
        return fail(std::to_string(size) + " bytes or more, beyond the " + std::to_string(maxBytes) +
                    " bytes this file may have");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooBig(static_cast<std::uintmax_t>(st.st_size));
    // The size is only a first guess. A file of 100 bytes fills the buffer, which then grows to
    // 4096 so that the next read can return 0 and prove the end; the final resize cuts it back to
    // 100. A file reporting size 0 but having content is read in the same way.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        // One byte beyond the limit tells a file that grew while being read.
        if (got == text.size()) {
            if (text.size() > maxBytes) return tooBig(text.size());
            text.resize(std::min<std::size_t>(maxBytes + 1, std::max<std::size_t>(4096, text.size() * 2)));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return tooBig(got);
    text.resize(got);
    return text;
}

Files::Path Files::tempPathFor(const Path& path) {
    static std::atomic<unsigned> counter{0};
    Path tmp = path;
    // The temp file lies beside its target, so the rename stays within one folder. The process id
    // separates programs and the atomic counter separates threads: "a.data" may become
    // "a.data.tmp-4711-0".
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return tmp;
}

bool Files::isTempName(std::string_view name) {
    const auto at = name.rfind(".tmp-");
    if (at == std::string_view::npos) return false;
    // Skips the five characters of ".tmp-". What follows must be digits, a dash and digits to the
    // very end: "a.tmp-12-3" passes, while "a.tmp-12" and "a.tmp-12-3.bak" do not, so such files
    // survive the cleanup.
    std::string_view rest = name.substr(at + 5);
    const auto dash = rest.find('-');
    auto digits = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

DataFolderLock::State Files::claimDataFolder() {
    DataClaim& c = dataClaim();
    const Path dir = dataDir();
    if (c.dir != dir) {
        // Dropping the old claim closes its lock file, which frees the former folder for others,
        // and also forgets its read-only state.
        c = DataClaim{};
        c.dir = dir;
    }
    // Comes before a new try on purpose: even if the other program has ended since, this one may
    // hold outdated data and must not start writing.
    if (c.readOnly) return DataFolderLock::State::HeldElsewhere;
    if (c.lock && c.lock->state() == DataFolderLock::State::Held) return DataFolderLock::State::Held;
    if (!isDir(dir)) return DataFolderLock::State::Unavailable;  // made by the first write
    // Stored before the switch because the cleanup below asks for this claim again; otherwise each
    // removal would try to lock anew. After Unavailable the next call comes back here and tries
    // again.
    c.lock = std::make_unique<DataFolderLock>(dir);
    switch (c.lock->state()) {
    case DataFolderLock::State::Held:
        // Nobody else writes here now: whatever temp file is left, a killed run left it.
        removeLeftoverTemps(dir);
        break;
    case DataFolderLock::State::HeldElsewhere:
        c.readOnly = true;
        Log::warning("another Kivuto is using the data folder ", dir.string(),
                     "; this one will save nothing there until it is started again");
        break;
    case DataFolderLock::State::Unavailable: break;
    }
    return c.lock->state();
}

bool Files::writeTextAtomic(const Path& path, std::string_view text) {
    if (path.empty() || !path.has_filename()) return false;
    Path dir = path.parent_path();
    // The folder is made before the claim, because the lock file lives inside the data folder and
    // cannot be taken until that exists.
    if (!dir.empty() && !makeDirs(dir)) {
        Log::error("cannot create folder ", dir.string(), " (a file may have its name, or the place is read-only)");
        return false;
    }
    if (!mayChange(path)) return false;
    Path tmp;
    int fd = -1;
    // O_EXCL refuses an existing file, perhaps left by an earlier process with the same id. Each
    // try takes the next number; an error other than EEXIST would not go away, so it ends the
    // loop.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = tempPathFor(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::error("cannot write ", tmp.string(), ": ", std::strerror(errno));
        return false;
    }
    // The contents reach the disk before the rename. In the other order a crash could leave the
    // new name on an incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Saved now, since close and the later calls may overwrite errno. A failed close counts as a
    // failed write, but does not hide an earlier error.
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // The target is untouched on this path; only the temp file has to go.
    if (!ok) {
        Log::error("cannot write ", path.string(), ": ", std::strerror(err));
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    // Observers are told last, when the file has its final name and the folder has been synced
    // where possible.
    syncFolder(dir);
    changed(path);
    return true;
}

bool Files::exists(const Path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::isDirectory(const Path& path) { return isDir(path); }

bool Files::remove(const Path& path) {
    if (!mayChange(path)) return false;
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (removed) changed(path);
    // Success means the path is gone, so removing a missing file returns true without notifying
    // anyone. A folder with entries stays and gives false.
    return !exists(path);
}

bool Files::rename(const Path& from, const Path& to) {
    if (!mayChange(from) || !mayChange(to)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) changed(from, to);
    return !ec;
}

void Files::setChangeObserver(std::function<void()> observer) { changeObserver() = std::move(observer); }

bool Files::makeDirs(const Path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Judged by the outcome, not by the error code: an existing folder is a success, a file with
    // that name is not.
    return isDir(dir);
}

std::vector<std::string> Files::list(const Path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The non-throwing forms stop the loop on an error, so a folder that fails partway gives the
    // names read so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- AssetRequest -------------------------------------------------------------

AssetRequest::AssetRequest(std::string relative) : name_(std::move(relative)), state_(State::Started) {}

bool AssetRequest::poll() {
    switch (state_) {
    case State::Idle: return false;
    case State::Started:
        // The whole read happens within this call and blocks the frame. A failed read moves on to
        // Done as well, so waiting routines end; ok() tells the two apart. An idle request never
        // gets done.
        text_ = Files::readText(Files::assetPath(name_));
        state_ = State::Read;
        return false;
    case State::Read: state_ = State::Done; return true;
    case State::Done: return true;
    }
    return false;
}

const std::string& AssetRequest::text() const {
    // Gives the returned reference something lasting to point to when there is no text.
    static const std::string empty;
    return ok() ? *text_ : empty;
}

}  // namespace engine
