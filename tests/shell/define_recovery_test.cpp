/*
 * Checks how Define recovers when the stored train lists or the unlocked list are damaged or
 * missing. Each save leaves a .bak copy; a read that meets unusable text sets it aside under a
 * .broken- name, restores the copy, and falls back to the default when there is no good one.
 * Recovery happens inside the read, so the tests start the log capture after doing the damage and
 * mostly expect a single line for it. The tests of the two user files loop over a table, so both
 * files must follow the same rules.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "composition/available_trains.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preference_store.h"
#include "shell/data_folder_test.h"
#include "shell/define.h"

using namespace Velorin::Kivuto;
namespace fs = std::filesystem;

namespace {

class DefineRecovery : public DataFolderTest {
protected:
    // Contents of the files set aside for a name ("<name>.broken-...").
    std::vector<std::string> asideContents(const std::string& name) {
        std::vector<std::string> out;
        // The prefix includes the full name, so a damaged .bak file is not counted among those of
        // its main file. The order is that of the folder listing.
        for (const auto& n : entriesStartingWith(name + ".broken-")) out.push_back(read(n));
        return out;
    }
};

// Makes copies of the second built-in train that differ only in serial. ToString() prints each
// serial followed by a comma, so a list of a, b and c reads as a,b,c, in the checks.
UserTrains listOf(std::initializer_list<const char*> serials) {
    UserTrains list;
    for (const char* s : serials) {
        UserTrain t = Define::defaultTrain2();
        t.serial = s;
        list.userTrains.push_back(t);
    }
    return list;
}

// The two user files behave alike; each case runs against both.
struct UserFile {
    const char* name;
    std::function<UserTrains()> read;
    std::function<void(const UserTrains&)> write;
    // What ToString() gives for the default: an empty list prints nothing, while three trains
    // without a serial print three commas.
    std::string defaultToString;
};

std::vector<UserFile> userFiles() {
    return {{"UserTrains.data", Define::userTrains, Define::setUserTrains, ""},
            {"PlayTrainHistory.data", Define::playTrainHistory, Define::setPlayTrainHistory, ",,,"}};
}

}  // namespace

TEST_F(DefineRecovery, EveryWriteRefreshesTheLastGoodCopy) {
    for (const UserFile& f : userFiles()) {
        SCOPED_TRACE(f.name);
        f.write(listOf({"a", "b", "c"}));
        EXPECT_EQ(read(std::string(f.name) + ".bak"), read(f.name));
        f.write(listOf({"d", "a", "b"}));
        // Compared with a fresh dump of the new list, so a copy that lagged one save behind would
        // be noticed.
        EXPECT_EQ(read(std::string(f.name) + ".bak"), engine::json::dumpRecord(listOf({"d", "a", "b"})));
    }
}

TEST_F(DefineRecovery, BrokenFileIsKeptAsideAndTheLastGoodCopyRestored) {
    // The damage is a cut-off text, a text that is not JSON, JSON of another shape, and a field of
    // the wrong type. In the last one the only train is unreadable, so nothing can be kept from
    // the file and the copy is used.
    const std::vector<std::string> broken = {"{\"userTrains\":[{\"serial\":", "garbage", "[1,2]",
                                             R"({"userTrains":[{"userWagons":[{"localPosX":"x"}]}]})"};
    for (const UserFile& f : userFiles()) {
        for (const std::string& bad : broken) {
            SCOPED_TRACE(std::string(f.name) + " <- " + bad);
            // Files set aside by the previous case would add to this one's count, so the folder is
            // emptied and Define is started again on it.
            fs::remove_all(dir);
            fs::create_directories(dir);
            restart();
            f.write(listOf({"a", "b", "c"}));
            // Only the main file is damaged; the copy written by the save above stays good.
            put(f.name, bad);

            engine::LogCapture log;
            EXPECT_EQ(f.read().ToString(), "a,b,c,");
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(asideContents(f.name), std::vector<std::string>{bad});
            EXPECT_EQ(read(f.name), engine::json::dumpRecord(listOf({"a", "b", "c"})));
            EXPECT_EQ(f.read().ToString(), "a,b,c,");  // healed: no further recovery
            EXPECT_EQ(log.lines().size(), 1u);
        }
    }
}

TEST_F(DefineRecovery, WithoutAGoodCopyTheDefaultIsUsedAndEveryBrokenFileKept) {
    for (const UserFile& f : userFiles()) {
        SCOPED_TRACE(f.name);
        const std::string name = f.name;
        put(name, "{broken");
        engine::LogCapture log;
        EXPECT_EQ(f.read().ToString(), f.defaultToString);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(asideContents(name), std::vector<std::string>{"{broken"});
        // The first read has already written the default back, so the read in this line finds a
        // sound file and gives the same list.
        EXPECT_EQ(read(name), engine::json::dumpRecord(f.read()));

        // Both the file and its copy damaged: both are kept.
        put(name, "{again");
        put(name + ".bak", "{copy");
        log.clear();
        EXPECT_EQ(f.read().ToString(), f.defaultToString);
        EXPECT_EQ(log.lines().size(), 1u);
        // The file set aside by the first read is still there, so the second needs a name of its
        // own: 1 + 1 = 2.
        EXPECT_EQ(asideContents(name).size(), 2u);
        EXPECT_EQ(asideContents(name + ".bak"), std::vector<std::string>{"{copy"});
    }
}

TEST_F(DefineRecovery, MissingFileWithAGoodCopyIsRestored) {
    for (const UserFile& f : userFiles()) {
        SCOPED_TRACE(f.name);
        f.write(listOf({"x", "y", "z"}));
        // The copy stays. A missing file with a copy beside it is treated as a loss and not as a
        // fresh install, so the default must not take its place.
        fs::remove(dir / f.name);
        engine::LogCapture log;
        EXPECT_EQ(f.read().ToString(), "x,y,z,");
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(read(f.name), engine::json::dumpRecord(listOf({"x", "y", "z"})));
    }
}

TEST_F(DefineRecovery, BrokenUnlockedListIsKeptAndTheLastGoodListRestored) {
    const std::vector<std::string> won = {"Type201", "Type55"};
    Define::setAvailableTrainList(won);
    // Goes straight to the preference store and past the setter, so the good copy made by the
    // setter is not touched.
    Define::prefs().setString(Define::prefKeyAvailableTrainList, "{\"availableTrains\":[\"Type201\",");
    engine::LogCapture log;
    EXPECT_EQ(Define::AvailableTrainList(), won);
    EXPECT_EQ(log.lines().size(), 1u);
    // This list lives under a preference key, so its damaged text is set aside under another key,
    // numbered from 0.
    EXPECT_EQ(Define::prefs().getString(std::string(Define::prefKeyAvailableTrainList) + ".broken-0"),
              "{\"availableTrains\":[\"Type201\",");
    restart();
    EXPECT_EQ(Define::AvailableTrainList(), won);  // the restored list was stored

    // A damaged preference file loses the key; the copy beside it still holds the list.
    put("prefs.json", "{not json");
    // Makes the store read the damaged file; until then it would answer from memory.
    restart();
    log.clear();
    EXPECT_EQ(Define::AvailableTrainList(), won);
    EXPECT_TRUE(log.contains("restored the last good copy"));
}

TEST_F(DefineRecovery, BrokenUnlockedListWithoutCopyFallsBackToTheDefault) {
    // Well-formed JSON, but with a number where a train id belongs, which counts as broken.
    Define::prefs().setString(Define::prefKeyAvailableTrainList, R"({"availableTrains":[1]})");
    engine::LogCapture log;
    const auto ids = Define::AvailableTrainList();
    ASSERT_EQ(ids.size(), 16u);
    EXPECT_EQ(ids.front(), "Type201");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Define::prefs().getString(std::string(Define::prefKeyAvailableTrainList) + ".broken-0"),
              R"({"availableTrains":[1]})");
    // The default becomes the new good copy as well, so later damage can be repaired from it.
    EXPECT_EQ(AvailableTrains::parse(read("AvailableTrainList.bak"))->availableTrains, ids);
}

TEST_F(DefineRecovery, AMistypedTrainCostsOnlyItself) {
    for (const UserFile& f : userFiles()) {
        SCOPED_TRACE(f.name);
        const std::string name = f.name;
        // The file and its copy alike, as every save leaves them, with one field mistyped.
        std::string text = engine::json::dumpRecord(listOf({"a", "b", "c"}));
        // The inner find moves to train b, and the search for the wagon starts there, so a stays
        // whole. The match is 13 characters long: 11 for the quoted name, then the colon and the
        // digit.
        const auto at = text.find("\"wagonType\":1", text.find("\"serial\":\"b\""));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 13, "\"wagonType\":\"1\"");
        put(name, text);
        put(name + ".bak", text);

        engine::LogCapture log;
        EXPECT_EQ(f.read().ToString(), "a,c,");
        EXPECT_TRUE(log.contains("kept the 2 readable trains"));
        // Every byte of the damaged text is kept aside; the file now holds the two.
        EXPECT_EQ(asideContents(name), std::vector<std::string>{text});
        // Since the copy has the same damage, restoring it cannot help; b is dropped and the other
        // trains are written back.
        EXPECT_EQ(read(name), engine::json::dumpRecord(listOf({"a", "c"})));
        log.clear();
        EXPECT_EQ(f.read().ToString(), "a,c,");
        EXPECT_TRUE(log.lines().empty());
        fs::remove_all(dir);
        fs::create_directories(dir);
        restart();
    }
}

TEST_F(DefineRecovery, AnOversizedTrainIsNotCopiedOn) {
    // 2 million cars used to be read and written again into both copies on every start.
    std::string huge = R"({"userTrains":[{"serial":"big","userWagons":[)";
    // Puts 20000 cars in one train, with no comma before the first. The small train that follows
    // must survive the loss of its neighbour.
    for (int i = 0; i < 20000; ++i) huge += std::string(i ? "," : "") + R"({"trainId":"Type12"})";
    huge += "]}," + engine::json::dumpRecord(listOf({"ok"}).userTrains[0]) + "]}";
    put("PlayTrainHistory.data", huge);
    engine::LogCapture log;
    EXPECT_EQ(Define::playTrainHistory().ToString(), "ok,");
    // The text put in was over 400,000 characters (20000 cars at about 21 each), so a size below
    // 5000 shows that the big train is gone from the file, and the next check shows the same for
    // the copy.
    EXPECT_LT(read("PlayTrainHistory.data").size(), 5000u);
    EXPECT_LT(read("PlayTrainHistory.data.bak").size(), 5000u);
}
