#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/storage/files.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {
void writeRaw(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Restores the environment and the overrides a test changed.
struct EnvGuard {
    std::string names[3] = {"KIVUTO_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[3];
    EnvGuard() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(names[i].c_str())) saved[i] = v;
    }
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
    EXPECT_EQ(Files::dataPath("/UserTrains.data"), "/cli/data/UserTrains.data");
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
    EXPECT_EQ(Files::list(file.parent_path()), std::vector<std::string>{"note.txt"});
}

TEST(Files, AtomicWriteOverwritesAStaleTempFile) {
    TempDir dir;
    auto file = dir / "a.json";
    writeRaw(Files::tempPathFor(file), "half-written garbage that is longer than the new text");
    ASSERT_TRUE(Files::writeTextAtomic(file, "{}"));
    EXPECT_EQ(Files::readText(file), "{}");
    EXPECT_FALSE(Files::exists(Files::tempPathFor(file)));
}

TEST(Files, FailuresAreReportedNotThrown) {
    TempDir dir;
    EXPECT_EQ(Files::readText(dir / "missing"), std::nullopt);
    EXPECT_EQ(Files::readText(dir.path()), std::nullopt);  // a folder is not a text
    // The target name is taken by a folder: the rename fails and the temp is cleaned up.
    Files::makeDirs(dir / "taken");
    writeRaw(dir / "taken/x", "x");
    EXPECT_FALSE(Files::writeTextAtomic(dir / "taken", "text"));
    EXPECT_FALSE(Files::exists(Files::tempPathFor(dir / "taken")));
    EXPECT_TRUE(Files::list(dir / "missing").empty());
}

TEST(Files, RenameRemoveAndList) {
    TempDir dir;
    writeRaw(dir / "b", "1");
    writeRaw(dir / "a", "2");
    EXPECT_EQ(Files::list(dir.path()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Files::rename(dir / "b", dir / "c"));
    EXPECT_TRUE(Files::remove(dir / "a"));
    EXPECT_TRUE(Files::remove(dir / "a"));  // already gone counts as removed
    EXPECT_EQ(Files::list(dir.path()), std::vector<std::string>{"c"});
}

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
