#include "engine/storage/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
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

const char* env(const char* name) {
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

void Files::setDataDir(Path dir) { dataOverride() = std::move(dir); }

Files::Path Files::assetsDir() {
    if (!assetsOverride().empty()) return assetsOverride();
    if (const char* d = env("KIVUTO_ASSETS_DIR")) return d;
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
    while (!relative.empty() && (relative.front() == '/' || relative.front() == '\\'))
        relative.remove_prefix(1);
    return dir / Path(std::string(relative));
}

// --- files --------------------------------------------------------------------

std::optional<std::string> Files::readText(const Path& path) {
    if (isDir(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

Files::Path Files::tempPathFor(const Path& path) {
    Path tmp = path;
    tmp += ".tmp";
    return tmp;
}

bool Files::writeTextAtomic(const Path& path, std::string_view text) {
    if (path.empty() || !path.has_filename()) return false;
    Path dir = path.parent_path();
    if (!dir.empty() && !makeDirs(dir)) {
        Log::error("cannot create folder ", dir.string());
        return false;
    }
    const Path tmp = tempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("cannot write ", tmp.string());
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::error("cannot write ", path.string());
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    syncFolder(dir);
    return true;
}

bool Files::exists(const Path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::isDirectory(const Path& path) { return isDir(path); }

bool Files::remove(const Path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !exists(path);
}

bool Files::rename(const Path& from, const Path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool Files::makeDirs(const Path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return isDir(dir);
}

std::vector<std::string> Files::list(const Path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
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
        text_ = Files::readText(Files::assetPath(name_));
        state_ = State::Read;
        return false;
    case State::Read: state_ = State::Done; return true;
    case State::Done: return true;
    }
    return false;
}

const std::string& AssetRequest::text() const {
    static const std::string empty;
    return ok() ? *text_ : empty;
}

}  // namespace engine
