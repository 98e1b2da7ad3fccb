/*
 * Checks a store of typed int, float and string values kept in one JSON file. The constructor
 * loads the file, setters change memory only, and save writes everything back, so the tests open a
 * second store on the same path to see what really reached the disk. A file that cannot be used is
 * renamed aside at load, which keeps its content and frees the name for the next save. Entries of
 * types the store does not handle are carried through a save unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {
void writeRaw(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(PreferenceStore, ValuesSurviveSaveAndReload) {
    TempDir dir;
    auto file = dir / "prefs.json";
    {
        PreferenceStore s(file);
        EXPECT_EQ(s.getInt("isMusicOn", 1), 1);  // absent reads as the default
        s.setInt("isMusicOn", 0);
        // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
        s.setInt("prefKeyTotalMile", -2147483647 - 1);
        s.setFloat("volume", 1.0f);
        s.setFloat("angle", -1.57f);
        // Digits only, yet it must come back as text and not turn into a number on reload.
        s.setString("prefKeySendLogInterval", "20261222233000123");
        s.setString("名前", "きかんしゃ");
        ASSERT_TRUE(s.save());
        EXPECT_FALSE(s.dirty());
    }
    // A new object on the same path, so the values below can only come from the file.
    PreferenceStore s(file);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s.getInt("isMusicOn", 1), 0);
    EXPECT_EQ(s.getInt("prefKeyTotalMile"), -2147483647 - 1);
    EXPECT_EQ(s.getFloat("volume"), 1.0f);  // stays a float, not an int
    EXPECT_EQ(s.getFloat("angle"), -1.57f);
    EXPECT_EQ(s.getString("prefKeySendLogInterval"), "20261222233000123");
    EXPECT_EQ(s.getString("名前"), "きかんしゃ");
}

TEST(PreferenceStore, TypesKeysAndDeletion) {
    TempDir dir;
    PreferenceStore s(dir / "prefs.json");
    s.setInt("k", 4);
    // The stored int 4 is not converted to 4.0: a getter of another type behaves as if the key
    // were absent.
    EXPECT_EQ(s.getFloat("k", 7.5f), 7.5f);  // another type reads as the default
    EXPECT_EQ(s.getString("k", "d"), "d");
    s.setString("k", "now text");  // a write replaces the type
    EXPECT_EQ(s.getInt("k", -1), -1);
    EXPECT_TRUE(s.hasKey("k"));
    s.deleteKey("k");
    EXPECT_FALSE(s.hasKey("k"));
    s.setInt("a", 1);
    s.setInt("b", 2);
    // Clearing must reach the disk as well; the fresh store below would still find keys if save
    // skipped an empty set.
    s.deleteAll();
    ASSERT_TRUE(s.save());
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").size(), 0u);
}

TEST(PreferenceStore, UnsavedWritesAreNotOnDisk) {
    TempDir dir;
    PreferenceStore s(dir / "prefs.json");
    s.setInt("prefKeyHowManyGames", 1);
    ASSERT_TRUE(s.save());
    s.setInt("prefKeyHowManyGames", 2);
    EXPECT_TRUE(s.dirty());
    // The second store reads 1 from disk while the first already holds 2 in memory.
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("prefKeyHowManyGames"), 1);
}

TEST(PreferenceStore, SurvivesACrashBetweenWriteAndRename) {
    TempDir dir;
    auto file = dir / "prefs.json";
    {
        PreferenceStore s(file);
        s.setInt("prefKeyTotalMile", 120);
        ASSERT_TRUE(s.save());
    }
    // The next save died after writing part of its temp file, before the rename.
    const auto leftover = Files::tempPathFor(file);
    // Cut off in the middle of the object, under a name of the kind a real save uses. Loading must
    // neither take the 99 nor log anything about it.
    writeRaw(leftover, "{\"prefKeyTotalMile\":99");
    LogCapture log;
    PreferenceStore s(file);
    EXPECT_EQ(s.getInt("prefKeyTotalMile"), 120);
    EXPECT_TRUE(log.lines().empty());
    // And the leftover does not disturb the next save.
    s.setInt("prefKeyTotalMile", 130);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(PreferenceStore(file).getInt("prefKeyTotalMile"), 130);
}

TEST(PreferenceStore, CorruptFileIsMovedAsideAndKept) {
    // Four ways to be unusable: a cut-off object, an empty file, valid JSON that is no object, and
    // bytes that are not UTF-8. All end the same way: an empty store, one log line and the
    // original bytes under .corrupt.
    for (std::string bad : {"{\"isMusicOn\":", "", "[1,2,3]", "\xff\xfe garbage"}) {
        TempDir dir;
        auto file = dir / "prefs.json";
        writeRaw(file, bad);
        LogCapture log;
        PreferenceStore s(file);
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(Files::exists(file));
        EXPECT_EQ(Files::readText(dir / "prefs.json.corrupt"), bad);
        // A second corrupt file does not overwrite the first one kept.
        s.setInt("x", 1);
        ASSERT_TRUE(s.save());
        writeRaw(file, "{oops");
        PreferenceStore again(file);
        EXPECT_EQ(Files::readText(dir / "prefs.json.corrupt"), bad);
        // The next free name gets a number, so both damaged files remain readable.
        EXPECT_EQ(Files::readText(dir / "prefs.json.corrupt1"), "{oops");
    }
}

TEST(PreferenceStore, UnreadableFileIsMovedAsideBeforeAnySave) {
    TempDir dir;
    auto file = dir / "prefs.json";
    // A folder in the file's place would make the rename at the end of every save fail, so it has
    // to be moved away first, along with what it contains.
    Files::makeDirs(file);  // something that cannot be read as a file
    writeRaw(file / "inside", "kept");
    LogCapture log;
    PreferenceStore s(file);
    EXPECT_EQ(log.lines().size(), 1u);
    s.setInt("x", 1);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(Files::readText(dir / "prefs.json.corrupt/inside"), "kept");
}

TEST(PreferenceStore, SharedStoreLivesInTheDataFolder) {
    TempDir dir;
    Files::setDataDir(dir.path());
    // The shared store has to be reopened after each change of data folder, here and again at the
    // end, so that later tests do not work with a store tied to this temporary folder.
    PreferenceStore::reopenShared();
    PreferenceStore::shared().setInt("prefKeySetFirstValue", 1);
    ASSERT_TRUE(PreferenceStore::shared().save());
    EXPECT_TRUE(Files::exists(dir / PreferenceStore::kFileName));
    Files::setDataDir({});
    PreferenceStore::reopenShared();
}

TEST(PreferenceStore, ValuesItDoesNotUnderstandSurviveItsSaves) {
    TempDir dir;
    auto file = dir / "prefs.json";
    // Written by another build, or by hand: none of these is an int, float or string here.
    const std::string foreign =
        R"({"isHQOn":1e308,"list":[1,"two",{"three":3}],"flag":true,"obj":{"a":null},)"
        R"("big":4294967296,"small":-9223372036854775808,"nothing":null,"prefKeyTotalMile":12})";
    writeRaw(file, foreign);
    {
        PreferenceStore s(file);
        // The value 4294967296 is 2^32, too large for an int, and 1e308 is too large for a float.
        // Typed getters give the default for both, although hasKey still reports such foreign
        // keys.
        EXPECT_EQ(s.getInt("big", -1), -1);  // read as absent by the typed getters
        EXPECT_EQ(s.getFloat("isHQOn", 2.0f), 2.0f);
        EXPECT_TRUE(s.hasKey("list"));
        // One ordinary change, so that the save has something new to write beside the foreign
        // values.
        s.setInt("prefKeyTotalMile", 13);
        s.setFloat("bad", std::numeric_limits<float>::infinity());  // refused, not saved as null
        ASSERT_TRUE(s.save());
    }
    auto saved = json::parse(*Files::readText(file));
    auto before = json::parse(foreign);
    ASSERT_TRUE(saved && before);
    // Compares parsed values instead of text, so spacing and key order do not matter.
    for (const char* key : {"isHQOn", "list", "flag", "obj", "big", "small", "nothing"})
        EXPECT_EQ((*saved)[key], (*before)[key]) << key;
    EXPECT_EQ((*saved)["prefKeyTotalMile"], 13);
    EXPECT_FALSE(saved->contains("bad"));
}
