/*
 * Exercises file access against real temporary folders: where the data and assets folders resolve,
 * atomic writes, bounded reads, the data folder lock, change notices and asset requests. Settings
 * made through Files are process-wide, so tests that change them undo it through an RAII guard, or
 * one test would steer the next. Writes go to a freshly named temp file that is then renamed over
 * the target; several tests list the folder afterwards to prove that the temp name is gone.
 * Failures come back as false or an empty optional, so the tests check return values and what is
 * left on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/files.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {
void writeRaw(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Restores the environment and the overrides a test changed.
struct EnvGuard {
    // Runs parallel to saved: an entry left empty there means the variable was unset at the start.
    // The destructor then unsets it, since setting it to an empty text would not be the same
    // state.
    std::string names[3] = {"KIVUTO_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[3];
    EnvGuard() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(names[i].c_str())) saved[i] = v;
    }
    // Locals are destroyed in reverse order, so a test that declares its TempDir before the guard
    // drops the folder overrides while that TempDir still exists. The change observer is not
    // restored here; a test that sets one has to clear it itself.
    ~EnvGuard() {
        for (int i = 0; i < 3; ++i) {
            if (saved[i]) ::setenv(names[i].c_str(), saved[i]->c_str(), 1);
            else ::unsetenv(names[i].c_str());
        }
        Files::setDataDir({});
        Files::setAssetsDir({});
    }
};
}  // namespace

// Each step adds a source that outranks the ones before it: HOME, then XDG_DATA_HOME, then
// KIVUTO_DATA_DIR, then the explicit override. The first two name a general place and get a kivuto
// subfolder, so /xdg becomes /xdg/kivuto; the last two are taken as they are.
TEST(Files, DataFolderResolutionOrder) {
    EnvGuard guard;
    ::unsetenv("KIVUTO_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(Files::dataDir(), "/home/kid/.local/share/kivuto");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(Files::dataDir(), "/xdg/kivuto");
    ::setenv("KIVUTO_DATA_DIR", "/env/data", 1);
    EXPECT_EQ(Files::dataDir(), "/env/data");
    Files::setDataDir("/cli/data");
    EXPECT_EQ(Files::dataDir(), "/cli/data");
    // The leading slash must not count as a root: std::filesystem's own operator/ would drop
    // /cli/data and give /UserTrains.data.
    EXPECT_EQ(Files::dataPath("/UserTrains.data"), "/cli/data/UserTrains.data");
    // An empty path removes the override, and the environment shows through again.
    Files::setDataDir({});
    EXPECT_EQ(Files::dataDir(), "/env/data");
}

TEST(Files, AssetsFolderIsFoundInTheTree) {
    EnvGuard guard;
    // The test binary lives in a build folder inside the source tree.
    EXPECT_TRUE(Files::isDirectory(Files::assetPath("WorldTemplate"))) << Files::assetsDir();
    Files::setAssetsDir("/somewhere");
    EXPECT_EQ(Files::assetPath("WorldTemplate/stage1.data"), "/somewhere/WorldTemplate/stage1.data");
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTempFile) {
    TempDir dir;
    auto file = dir / "sub/deeper/note.txt";  // parent folders are made on demand
    ASSERT_TRUE(Files::writeTextAtomic(file, "first"));
    ASSERT_TRUE(Files::writeTextAtomic(file, "列車 second"));
    EXPECT_EQ(Files::readText(file), "列車 second");
    // An exact match on the whole listing: a temp file left beside the note would add a second
    // name.
    EXPECT_EQ(Files::list(file.parent_path()), std::vector<std::string>{"note.txt"});
}

TEST(Files, AtomicWriteIgnoresAStaleTempFile) {
    TempDir dir;
    auto file = dir / "a.json";
    // The leftover is longer than the two bytes written next, so reusing it without truncation
    // would leave its tail behind the {}.
    writeRaw(dir / "a.json.tmp-1-0", "half-written garbage that is longer than the new text");
    ASSERT_TRUE(Files::writeTextAtomic(file, "{}"));
    EXPECT_EQ(Files::readText(file), "{}");
}

TEST(Files, TempNamesAreFreshForEveryWrite) {
    const auto a = Files::tempPathFor("/d/UserTrains.data");
    const auto b = Files::tempPathFor("/d/UserTrains.data");
    EXPECT_NE(a, b);
    EXPECT_TRUE(Files::isTempName(a.filename().string())) << a;
    // A temp name needs .tmp- followed by two runs of digits with a dash between. These near
    // misses lack the whole number part, the second number, a numeric first number, or the digits
    // after the last dash.
    for (const char* name : {"UserTrains.data", "UserTrains.data.tmp", "x.tmp-12", "x.tmp-a-1", "x.tmp-1-"})
        EXPECT_FALSE(Files::isTempName(name)) << name;
}

TEST(Files, TwoWritersOfOneFileLeaveOneWholeText) {
    // With one shared temp name the writers truncated each other's text and renamed it away
    // from under each other; each needs its own.
    TempDir dir;
    auto file = dir / "UserTrains.data";
    // Different letters and lengths make mixtures visible: the short text laid over the long one
    // would give 70000 b followed by 30000 a, which equals neither.
    const std::string texts[2] = {std::string(100000, 'a'), std::string(70000, 'b')};
    std::atomic<int> failures{0};
    // Captures by reference, so both threads must be joined before file, texts and failures go out
    // of scope. The counter is atomic because both threads may raise it.
    auto writer = [&](int w) {
        for (int i = 0; i < 60; ++i)
            if (!Files::writeTextAtomic(file, texts[w])) ++failures;
    };
    std::thread one(writer, 0), two(writer, 1);
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0);
    const auto text = Files::readText(file);
    ASSERT_TRUE(text);
    EXPECT_TRUE(*text == texts[0] || *text == texts[1]) << text->size() << " bytes";
    EXPECT_EQ(Files::list(dir.path()), std::vector<std::string>{"UserTrains.data"});
}

// Each refusal has to give its reason through the third argument as well as an empty result. The
// size limit is inclusive: the 5000-byte file is refused at 4999 and read whole at 5000.
TEST(Files, ReadsOnlyRegularFilesOfBoundedSize) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // used to block the read forever
    writeRaw(dir / "big", std::string(5000, 'x'));
    struct Case {
        std::filesystem::path path;
        std::size_t limit;
        const char* reason;
    } cases[] = {
        {dir / "fifo", Files::kMaxReadBytes, "not a regular file"},
        {"/dev/zero", Files::kMaxReadBytes, "not a regular file"},  // used to grow without end
        {dir.path(), Files::kMaxReadBytes, "not a regular file"},
        {dir / "big", 4999, "beyond the 4999 bytes"},
        {dir / "missing", Files::kMaxReadBytes, "missing"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(Files::readText(c.path, c.limit, &why), std::nullopt) << c.path;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
    }
    EXPECT_EQ(Files::readText(dir / "big", 5000)->size(), 5000u);
}

TEST(Files, OneProgramAtATimeWritesTheDataFolder) {
    TempDir dir;
    EnvGuard guard;
    // The name has the temp file shape, so this one file serves twice: rename and remove must
    // leave it alone while the folder is held elsewhere, and the later claim must sweep it away.
    writeRaw(dir / "prefs.json.tmp-99999-3", "left by a killed run");
    {
        // Another program holds the folder: this one writes nothing there, and says so once.
        DataFolderLock other(dir.path());
        // The other lock must be taken before the data folder is set, so that the claim made by
        // Files is the one that loses. Two lock objects conflict even inside one process, which
        // lets the test play both programs.
        ASSERT_EQ(other.state(), DataFolderLock::State::Held);
        Files::setDataDir(dir.path());
        LogCapture log;
        EXPECT_FALSE(Files::writeTextAtomic(dir / "prefs.json", "{}"));
        EXPECT_FALSE(Files::writeTextAtomic(dir / "UserTrains.data", "{}"));
        EXPECT_FALSE(Files::rename(dir / "prefs.json.tmp-99999-3", dir / "aside"));
        EXPECT_FALSE(Files::remove(dir / "prefs.json.tmp-99999-3"));
        // Four operations were refused, yet one line is logged.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("another Kivuto is using the data folder"));
        EXPECT_FALSE(Files::exists(dir / "prefs.json"));
        // Leaves the folder while the other lock is still held; that lock goes at the end of the
        // block, and setting the folder again below starts a new claim.
        Files::setDataDir({});
    }
    // Free again, on a fresh start: it is ours, and the leftover temp file goes.
    Files::setDataDir(dir.path());
    EXPECT_EQ(Files::claimDataFolder(), DataFolderLock::State::Held);
    EXPECT_FALSE(Files::exists(dir / "prefs.json.tmp-99999-3"));
    ASSERT_TRUE(Files::writeTextAtomic(dir / "prefs.json", "{}"));
    DataFolderLock late(dir.path());
    EXPECT_EQ(late.state(), DataFolderLock::State::HeldElsewhere);
}

TEST(Files, FailuresAreReportedNotThrown) {
    TempDir dir;
    EXPECT_EQ(Files::readText(dir / "missing"), std::nullopt);
    EXPECT_EQ(Files::readText(dir.path()), std::nullopt);  // a folder is not a text
    // The target name is taken by a folder: the rename fails and the temp is cleaned up.
    Files::makeDirs(dir / "taken");
    writeRaw(dir / "taken/x", "x");
    // A plain file cannot be renamed over a folder, so this fails at the last step, after the temp
    // file was written.
    EXPECT_FALSE(Files::writeTextAtomic(dir / "taken", "text"));
    EXPECT_EQ(Files::list(dir.path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(Files::list(dir / "missing").empty());
}

TEST(Files, RenameRemoveAndList) {
    TempDir dir;
    writeRaw(dir / "b", "1");
    writeRaw(dir / "a", "2");
    // The files were made b first, and the list is expected in name order. The extra parentheses
    // keep the macro from splitting the braces at the comma.
    EXPECT_EQ(Files::list(dir.path()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Files::rename(dir / "b", dir / "c"));
    EXPECT_TRUE(Files::remove(dir / "a"));
    EXPECT_TRUE(Files::remove(dir / "a"));  // already gone counts as removed
    EXPECT_EQ(Files::list(dir.path()), std::vector<std::string>{"c"});
}

// The browser copies the data folder to lasting storage when told of a change: every change
// made there must tell, once it is done, and nothing else should cost a copy.
TEST(Files, ChangesInTheDataFolderAreToldOnceDone) {
    TempDir data, elsewhere;
    EnvGuard guard;
    Files::setDataDir(data.path());
    std::vector<std::string> seen;  // what the folder held at each call
    // Lists the folder inside the call, so a notice sent before its change was finished would
    // record the old state. The lock file is left out because it is no change made by the test.
    Files::setChangeObserver([&] {
        std::string listing;
        for (const std::string& name : Files::list(data.path()))
            if (name != DataFolderLock::kFileName) listing += name + " ";
        seen.push_back(listing);
    });
    ASSERT_TRUE(Files::writeTextAtomic(data / "prefs.json", "{}"));
    ASSERT_TRUE(Files::writeTextAtomic(data / "Trains/UserTrains.data", "[]"));
    ASSERT_TRUE(Files::rename(data / "prefs.json", data / "prefs.old"));
    ASSERT_TRUE(Files::remove(data / "prefs.old"));
    EXPECT_TRUE(Files::remove(data / "prefs.old"));  // nothing was there: nothing changed
    ASSERT_TRUE(Files::writeTextAtomic(elsewhere / "report.jsonl", "{}"));
    ASSERT_TRUE(Files::rename(elsewhere / "report.jsonl", data / "report.jsonl"));  // moved in
    {
        LogCapture log;
        EXPECT_FALSE(Files::writeTextAtomic(data / "Trains", "a folder has the name"));
    }
    // The lambda refers to seen and data, so it must be cleared before they go out of scope. The
    // write that follows must add no entry.
    Files::setChangeObserver({});
    ASSERT_TRUE(Files::writeTextAtomic(data / "after", "{}"));
    // Five entries for five real changes: two writes, a rename, a removal and a move into the
    // folder. The second removal, the write elsewhere and the failed write add none. Capitals sort
    // first, hence Trains before prefs.json.
    EXPECT_EQ(seen, (std::vector<std::string>{"prefs.json ", "Trains prefs.json ", "Trains prefs.old ", "Trains ",
                                              "Trains report.jsonl "}));
}

// The first poll reports false even for a small local file, and the second completes, so callers
// have to keep polling across frames. A failed read takes the same two polls and ends with ok()
// false and an empty text, so completion alone does not mean success. A request without a path
// does not complete when polled.
TEST(AssetRequest, CompletesOnTheFrameAfterTheRead) {
    TempDir dir;
    EnvGuard guard;
    Files::setAssetsDir(dir.path());
    Files::makeDirs(dir / "WorldTemplate");
    writeRaw(dir / "WorldTemplate/stage1.data", "{\"rails\":[]}");

    AssetRequest req("/WorldTemplate/stage1.data");
    EXPECT_FALSE(req.poll());  // frame of the start
    EXPECT_FALSE(req.done());
    EXPECT_TRUE(req.poll());  // next frame
    EXPECT_TRUE(req.ok());
    EXPECT_EQ(req.text(), "{\"rails\":[]}");

    AssetRequest missing("WorldTemplate/nope.data");
    missing.poll();
    EXPECT_TRUE(missing.poll());
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.text(), "");

    AssetRequest idle;
    EXPECT_FALSE(idle.poll());
}
