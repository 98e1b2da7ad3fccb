/*
 * Keeps a text file together with a second copy, so that a missing or damaged file can be rebuilt.
 * write() stores the file first and the copy second. read() returns the first text that passes the
 * caller's check, trying the file and then the copy, and uses moveAside() to free a damaged file's
 * path before restoring it. When the file itself cannot be moved, read() clears writable and the
 * caller must not write to that path.
 */
#include "shell/safe_file.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace Velorin::Kivuto {
namespace {

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &t);
    return buf;
}

}  // namespace

SafeFile::Path SafeFile::lastGoodPath(const Path& path) {
    Path p = path;
    // += adds to the name without a separator and keeps the extension: "trains.txt" becomes
    // "trains.txt.bak".
    p += ".bak";
    return p;
}

bool SafeFile::write(const Path& path, std::string_view text) {
    // The copy is not touched until the file is written, so a failure here leaves it with the
    // previous text.
    if (!engine::Files::writeTextAtomic(path, text)) {
        engine::Log::warning("could not write ", path.string());
        return false;
    }
    // The new text is already in the file, so a failed copy is logged and the write still counts
    // as done.
    if (!engine::Files::writeTextAtomic(lastGoodPath(path), text))
        engine::Log::warning("could not refresh the last good copy of ", path.string());
    return true;
}

std::optional<SafeFile::Path> SafeFile::moveAside(const Path& path) {
    const std::string stamp = utcStamp();
    // Files moved within the same second share a stamp; the second one gets "-1", the third "-2",
    // up to "-999".
    for (int n = 0; n < 1000; ++n) {
        Path aside = path;
        aside += ".broken-" + stamp + (n == 0 ? std::string() : "-" + std::to_string(n));
        // A taken name is passed over so that the rename does not land on a file kept earlier.
        if (engine::Files::exists(aside)) continue;
        if (engine::Files::rename(path, aside)) return aside;
        return std::nullopt;
    }
    return std::nullopt;
}

SafeFile::Read SafeFile::read(const Path& path, const Check& check) {
    Read result;
    std::string what;  // the one log line describing a recovery
    if (engine::Files::exists(path)) {
        auto text = engine::Files::readText(path);
        // A file that cannot be read and one that fails the check are treated alike.
        if (text && check(*text)) {
            result.text = std::move(text);
            result.source = Source::File;
            return result;
        }
        if (auto aside = moveAside(path)) {
            what = path.string() + " is unreadable, kept as " + aside->string();
            result.keptAside.push_back(*aside);
        } else {
            what = path.string() + " is unreadable and could not be moved aside; left untouched";
            result.writable = false;
        }
    }

    const Path good = lastGoodPath(path);
    if (engine::Files::exists(good)) {
        auto text = engine::Files::readText(good);
        if (text && check(*text)) {
            // Skipped when the damaged file is still in place, since writing would destroy it. The
            // text is returned whether or not the restore succeeds.
            if (result.writable) write(path, *text);
            engine::Log::warning(what.empty() ? path.string() + " is missing" : what, "; restored the last good copy");
            result.text = std::move(text);
            result.source = Source::LastGood;
            return result;
        }
        // A damaged copy is no use as a fallback, but it is kept like the file itself.
        auto aside = moveAside(good);
        if (aside) result.keptAside.push_back(*aside);
        what += (what.empty() ? "" : "; ") + good.string() + " is unreadable too" +
                (aside ? ", kept as " + aside->string() : std::string());
    }
    // Still empty when neither the file nor the copy exists, as on a first run, so that case logs
    // nothing.
    if (!what.empty()) engine::Log::warning(what, "; using the default");
    return result;
}

}  // namespace Velorin::Kivuto
