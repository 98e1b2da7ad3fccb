/*
 * Tests what Define keeps: toggles, counters, flags for new stages and trains, the unlocked list,
 * the two train files and the values held only in memory. Several tests set a value, call
 * restart() to empty the caches and read the store again, then check what comes back; others write
 * the stored text by hand to see how odd values are read. Define's state is static, so the
 * fixture's fresh folder is what separates one test from the next. A cached value hides changes in
 * the store until a setter or a restart, so the order of these steps matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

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

using DefineTest = DataFolderTest;

// Names each train by the trainId of its first wagon, or by an empty text if it has no wagons.
// This tells trains apart where their serials are empty, as in the default history.
std::vector<std::string> ids(const UserTrains& list) {
    std::vector<std::string> out;
    for (const auto& t : list.userTrains) out.push_back(t.userWagons.empty() ? "" : t.userWagons[0].trainId);
    return out;
}

// The second built-in train with a serial of its own. Its first wagon is Type03, which is how
// ids() shows it in the history test.
UserTrain savedTrain(const std::string& serial) {
    UserTrain t = Define::defaultTrain2();
    t.serial = serial;
    return t;
}

// The first built-in train as the original records write it (no serial key).
const std::string kDefaultTrain1Text =
    R"({"userWagons":[)"
    R"({"trainId":"Type12","wagonType":0,"localPosX":-1.5699996948242188,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-4.709997177124023,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-7.849996566772461,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-10.989995956420899,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-14.129996299743653,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-17.269996643066408,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-20.409996032714845,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-23.549997329711915,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":1,"localPosX":-26.689998626708986,"isOpen":false},)"
    R"({"trainId":"Type12","wagonType":2,"localPosX":-29.829998016357423,"isOpen":false}],)"
    R"("userConnecters":[{"connecterType":0,"localPosX":0.0},)"
    R"({"connecterType":1,"localPosX":-3.1399993896484377},{"connecterType":1,"localPosX":-6.279998779296875},)"
    R"({"connecterType":1,"localPosX":-9.419998168945313},{"connecterType":1,"localPosX":-12.55999755859375},)"
    R"({"connecterType":1,"localPosX":-15.699996948242188},{"connecterType":1,"localPosX":-18.839996337890626},)"
    R"({"connecterType":1,"localPosX":-21.979997634887697},{"connecterType":1,"localPosX":-25.119998931884767},)"
    R"({"connecterType":1,"localPosX":-28.259998321533204},{"connecterType":0,"localPosX":-31.39999771118164}]})";

}  // namespace

TEST_F(DefineTest, DefaultTrainsHaveTheirExactTextAndEachReadIsANewObject) {
    // Same single-precision values, car for car and coupler for coupler.
    UserTrain expected;
    // The text has no serial key, and readFrom must accept it all the same.
    ASSERT_TRUE(expected.readFrom(*engine::json::parse(kDefaultTrain1Text)));
    UserTrain a = Define::defaultTrain1();
    EXPECT_TRUE(a.sameContent(expected));
    EXPECT_EQ(a.serial, "");
    EXPECT_EQ(a.userWagons.size(), 10u);
    // One more than the wagons: 9 couplers between the 10 cars and one at each end.
    EXPECT_EQ(a.userConnecters.size(), 11u);
    const std::string head =
        R"({"serial":"","userWagons":[{"trainId":"Type12","wagonType":0,"localPosX":-1.5699996948242188,"isOpen":false})";
    // Only the start is compared as text, because the dump leads with a serial key that the
    // expected record lacks. It also fixes the order of the keys and the way a float is written.
    EXPECT_EQ(engine::json::dumpRecord(a).substr(0, head.size()), head);

    // The second built-in train is the first with another id. Searching on from the same position
    // cannot loop, as the new text Type03 does not match Type12.
    std::string second = kDefaultTrain1Text;
    for (auto pos = second.find("Type12"); pos != std::string::npos; pos = second.find("Type12", pos))
        second.replace(pos, 6, "Type03");
    ASSERT_TRUE(expected.readFrom(*engine::json::parse(second)));
    EXPECT_TRUE(Define::defaultTrain2().sameContent(expected));

    a.userWagons[0].trainId = "changed";
    UserTrain b = Define::defaultTrain1();
    EXPECT_EQ(b.userWagons[0].trainId, "Type12");  // a caller's change does not leak into the next read
    EXPECT_TRUE(Define::defaultTrain1().sameContent(b));
    EXPECT_FALSE(b.Equals(Define::defaultTrain1()));  // no serial: equal to nothing
}

TEST_F(DefineTest, FreshInstallReadsGiveDefaultsAndCreateTheirStores) {
    EXPECT_TRUE(Define::isMusicOn());
    EXPECT_TRUE(Define::isSEOn());
    EXPECT_TRUE(Define::isVibOn());
    EXPECT_TRUE(Define::isHQOn());
    EXPECT_TRUE(Define::isVoiceOn());
    EXPECT_EQ(Define::currentMile(), 0);
    EXPECT_EQ(Define::totalMile(), 0);
    EXPECT_FALSE(Define::GetIsNewStage("stage4"));
    EXPECT_FALSE(Define::GetIsNewTrain("Type12"));

    const std::vector<std::string> defaults = {"Type201", "Type202", "Type203", "Type01", "Type02", "Type03",
                                               "Type04",  "Type204", "Type12",  "Type13", "Type15", "Type79",
                                               "Type17",  "Type19",  "Type20",  "Type82"};
    EXPECT_EQ(Define::AvailableTrainList(), defaults);
    // The read above has stored the default list. After the restart it can only come from disk, so
    // the read must have saved it.
    restart();
    EXPECT_EQ(Define::prefs().getString(Define::prefKeyAvailableTrainList),
              engine::json::dumpRecord(AvailableTrains{defaults}));

    // The fixture's read() gives this text for an absent file, so it is the userTrains() call that
    // creates the file.
    EXPECT_EQ(read("UserTrains.data"), "<missing>");
    EXPECT_TRUE(Define::userTrains().userTrains.empty());
    EXPECT_EQ(read("UserTrains.data"), R"({"userTrains":[]})");

    UserTrains history = Define::playTrainHistory();
    // The default history is the first built-in train, the second, and the first again. None has a
    // serial, so they are compared by wagon.
    EXPECT_EQ(ids(history), (std::vector<std::string>{"Type12", "Type03", "Type12"}));
    EXPECT_EQ(read("PlayTrainHistory.data"), engine::json::dumpRecord(history));
    EXPECT_EQ(ids(Define::playTrainHistory()), (std::vector<std::string>{"Type12", "Type03", "Type12"}));
}

TEST_F(DefineTest, TogglesWriteThroughAndReadAnythingButOneAsOff) {
    Define::setIsMusicOn(false);
    EXPECT_FALSE(Define::isMusicOn());
    Define::setIsVoiceOn(true);
    EXPECT_TRUE(Define::isVoiceOn());
    restart();
    // -1 stands for a missing key here, so 0 and 1 can only be values that the setters stored.
    EXPECT_EQ(Define::prefs().getInt("isMusicOn", -1), 0);
    EXPECT_EQ(Define::prefs().getInt("isVoiceOn", -1), 1);
    EXPECT_FALSE(Define::isMusicOn());

    struct Case {
        const char* stored;  // the store's own file text for "isSEOn"
        bool on;
    };
    // On means that the store reads the value as the integer 1. The quoted 1 and 1.0 both count as
    // that, while 2 and -1 are off although they are not zero.
    const Case cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"\"1\"", true}, {"1.0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Replaces the whole preference file behind the store's back, so restart() has to follow
        // before the value is read.
        put("prefs.json", std::string(R"({"isSEOn":)") + c.stored + "}");
        engine::LogCapture log;
        restart();
        EXPECT_EQ(Define::isSEOn(), c.on);
    }

    // The cache holds until a setter changes it, whatever happens to the store meanwhile.
    restart();
    EXPECT_TRUE(Define::isHQOn());
    Define::prefs().setInt("isHQOn", 0);
    EXPECT_TRUE(Define::isHQOn());
    // The setter updates the cache along with the store, so the change shows without a restart.
    Define::setIsHQOn(false);
    EXPECT_FALSE(Define::isHQOn());
}

TEST_F(DefineTest, CountersAndFlagsPersistAndNonNumbersReadAsAbsent) {
    Define::setCurrentMile(42);
    Define::setTotalMile(1234);
    Define::SetNewTrain("Type55", true);
    restart();
    EXPECT_EQ(Define::currentMile(), 42);
    EXPECT_EQ(Define::totalMile(), 1234);
    EXPECT_TRUE(Define::GetIsNewTrain("Type55"));
    Define::SetNewTrain("Type55", false);
    EXPECT_FALSE(Define::GetIsNewTrain("Type55"));

    // None of these is a whole number: 7.5 has a fraction, unlike the 1.0 that a toggle accepts.
    // Both counters must then read 0 as if never stored.
    put("prefs.json", R"({"prefKeyCurrentMile":"lots","prefKeyTotalMile":7.5,"prefKeyStage_stage6":"x"})");
    restart();
    // Started after restart(), so the messages that name the two keys come from reading the
    // counters and not from opening the store.
    engine::LogCapture log;
    EXPECT_EQ(Define::currentMile(), 0);
    EXPECT_EQ(Define::totalMile(), 0);
    EXPECT_TRUE(log.contains("prefKeyCurrentMile"));
    EXPECT_TRUE(log.contains("prefKeyTotalMile"));
    Define::SetNewStageFirst("stage6", true);  // a non-number does not count as seen
    EXPECT_TRUE(Define::GetIsNewStage("stage6"));
}

TEST_F(DefineTest, CountersHoldAtTheTopInsteadOfWrapping) {
    // The first counter is one below the largest 32-bit value: one countUp reaches 2147483647 and
    // the next has to stay there.
    put("prefs.json", R"({"prefKeyHowManyGames":2147483646,"prefKeyCurrentMile":-5,"prefKeyTotalMile":-2147483648})");
    restart();
    EXPECT_EQ(Define::countUp(Define::prefKeyHowManyGames), 2147483647);
    EXPECT_EQ(Define::countUp(Define::prefKeyHowManyGames), 2147483647);  // used to save -2147483648
    // A key that was never stored counts from 0.
    EXPECT_EQ(Define::countUp("prefKeyNew"), 1);
    EXPECT_EQ(Define::currentMile(), 0);  // a negative count reads as none
    EXPECT_EQ(Define::totalMile(), 0);
    struct Case {
        std::int32_t a;
        // Wider than the other two, so the sum itself can overflow: 5 plus the largest 64-bit
        // value does not fit in 64 bits either. The limit has to be applied before such an
        // addition and not to its result.
        std::int64_t b;
        std::int32_t sum;
    } cases[] = {
        {2147483647, 1, 2147483647},
        {-2147483647 - 1, -1, -2147483647 - 1},
        {5, std::numeric_limits<std::int64_t>::max(), 2147483647},
        {5, std::numeric_limits<std::int64_t>::min(), -2147483647 - 1},
        {40, 2, 42},
    };
    for (const auto& c : cases) EXPECT_EQ(Define::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST_F(DefineTest, FailedSavesAreCountedAndTheFirstNamed) {
    // SetUp has just called useDataFolder; the end of this test shows that this call sets the
    // count back to 0.
    EXPECT_EQ(Define::saveFailures(), 0u);
    // The data folder's name taken by a file: nothing can be saved in it.
    fs::remove_all(dir);
    { std::ofstream(dir) << "not a folder"; }
    // Opens the store on the path now that it names a plain file. This adds no failure by itself,
    // as the count is 1 after the first setter.
    restart();
    engine::LogCapture log;
    Define::setIsMusicOn(false);
    EXPECT_EQ(Define::saveFailures(), 1u);
    EXPECT_NE(Define::firstSaveFailure().find("prefs.json"), std::string::npos) << Define::firstSaveFailure();
    Define::setUserTrains(UserTrains{});
    // A train list normally goes to a file and a .bak copy, yet its failed save adds one to the
    // count and not two.
    EXPECT_EQ(Define::saveFailures(), 2u);
    // The second failure was about the train file, but the first one is still the one reported.
    EXPECT_NE(Define::firstSaveFailure().find("prefs.json"), std::string::npos);
    EXPECT_TRUE(log.contains("cannot create folder"));  // said even with the developer log off
    // The plain file has to go before a folder of the same name can be made.
    fs::remove(dir);
    fs::create_directories(dir);
    restart();
    EXPECT_EQ(Define::saveFailures(), 0u);
}

TEST_F(DefineTest, SetNewStageFirstMarksOnlyUnseenStages) {
    // Writes only when the stage has no entry yet. A stored 0 means seen and is not the same as no
    // entry, so after SetNewStage with false the second call changes nothing.
    Define::SetNewStageFirst("stage5", true);
    EXPECT_TRUE(Define::GetIsNewStage("stage5"));
    Define::SetNewStage("stage5", false);  // the user picked it
    Define::SetNewStageFirst("stage5", true);
    EXPECT_FALSE(Define::GetIsNewStage("stage5"));
    restart();
    EXPECT_FALSE(Define::GetIsNewStage("stage5"));
    EXPECT_EQ(Define::prefs().getInt("prefKeyStage_stage5", -1), 0);

    // A first call with false makes an entry too, so the true that follows is ignored.
    Define::SetNewStageFirst("stage7", false);
    Define::SetNewStageFirst("stage7", true);
    EXPECT_FALSE(Define::GetIsNewStage("stage7"));
}

TEST_F(DefineTest, PlayHistoryKeepsThreeAndIgnoresTrainsWithoutSerial) {
    // Reading the history first creates its file with the default, so before is the text on disk
    // that a train without a serial must leave unchanged.
    const std::string before = engine::json::dumpRecord(Define::playTrainHistory());
    Define::addPlayTrainHistory(Define::defaultTrain1());
    EXPECT_EQ(read("PlayTrainHistory.data"), before);

    Define::addPlayTrainHistory(savedTrain("20240101010101"));
    // The same serial again adds no second entry. The new train goes in front and the last default
    // drops off, turning Type12, Type03, Type12 into Type03, Type12, Type03.
    Define::addPlayTrainHistory(savedTrain("20240101010101"));
    UserTrains h = Define::playTrainHistory();
    ASSERT_EQ(h.userTrains.size(), 3u);
    EXPECT_EQ(h.ToString(), "20240101010101,,,");
    EXPECT_EQ(ids(h), (std::vector<std::string>{"Type03", "Type12", "Type03"}));

    UserTrains mine;
    mine.userTrains = {savedTrain("1"), savedTrain("2")};
    Define::setUserTrains(mine);
    EXPECT_EQ(Define::userTrains().ToString(), "1,2,");
}

TEST_F(DefineTest, OldUserListsAreNumberedAndWrittenBackOnLoad) {
    UserTrains old;
    // No train in this list has a serial, which marks it as old: numbers are given in list order
    // from 10000. The plain read afterwards shows that they were saved.
    old.userTrains = {savedTrain(""), savedTrain("")};
    Define::setUserTrains(old);
    EXPECT_EQ(Define::userTrainsWithSerials().ToString(), "10000,10001,");
    EXPECT_EQ(Define::userTrains().ToString(), "10000,10001,");

    UserTrains current;
    // A single serial is enough for the list to count as current. The train without one is then
    // left as it is, and the file keeps its text.
    current.userTrains = {savedTrain("20240101010101"), savedTrain("")};
    Define::setUserTrains(current);
    const std::string before = read("UserTrains.data");
    EXPECT_EQ(Define::userTrainsWithSerials().ToString(), "20240101010101,,");
    EXPECT_EQ(read("UserTrains.data"), before);
}

TEST_F(DefineTest, HandOverValuesStartUnsetAndPathsFollowTheFolders) {
    // These four live in statics and not in the store, so a restart must put each back to its
    // starting value instead of loading it.
    Define::world_id = "stage2";
    Define::userTrain = Define::defaultTrain2();
    Define::playTime = 3.5f;
    Define::loadTitleAtFirst = false;
    restart();
    EXPECT_FALSE(Define::world_id);
    EXPECT_FALSE(Define::userTrain);
    EXPECT_EQ(Define::playTime, 0.0f);
    EXPECT_TRUE(Define::loadTitleAtFirst);
    EXPECT_EQ(Define::dateFormat, "yyyyMMddHHmmss");

    engine::Files::setAssetsDir("/opt/kivuto/assets/");
    EXPECT_EQ(Define::path_template_dir(), "/opt/kivuto/assets/WorldTemplate/");
    // The assets folder is global and the fixture's TearDown resets only the data folder, so it is
    // put back here.
    engine::Files::setAssetsDir({});
    // The data path follows the fixture's folder and is not affected by the change of the assets
    // folder.
    EXPECT_EQ(Define::dataFilePath(Define::userTrainsFile), dir / "UserTrains.data");
}
