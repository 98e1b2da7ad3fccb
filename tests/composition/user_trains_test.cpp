/*
 * Checks how trains built by the player are written as text, read back and kept in a list. Records
 * go out through dumpRecord and return through UserTrains::parse, which drops a broken train but
 * refuses text that is not a train list at all. The serial is a train's identity: Equals compares
 * it, AddList uses it to find a train already in the list, and migrateSerials supplies it to lists
 * that lack it. An empty serial matches nothing, which shapes both Equals and AddList. The last
 * test covers how new serials are formed from the clock.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "composition/available_trains.h"
#include "composition/train_serial.h"
#include "composition/user_trains.h"

using namespace Velorin::Kivuto;

namespace {
// Builds the smallest full train: one car between two couplers. The front coupler is at 0, the
// car's centre 1.57 behind it and the rear coupler another 1.57 on, at -3.14.
UserTrain train(std::string serial, std::string id = "Type12") {
    UserTrain t;
    t.serial = std::move(serial);
    t.userConnecters.push_back({0, 0.0f});
    t.userWagons.push_back({std::move(id), 0, -1.57f, false});
    t.userConnecters.push_back({0, -3.14f});
    return t;
}

// Reduces a list to its serials in order, so one comparison checks both membership and position.
std::vector<std::string> serials(const UserTrains& list) {
    std::vector<std::string> out;
    for (const auto& t : list.userTrains) out.push_back(t.serial);
    return out;
}
}  // namespace

TEST(UserTrain, TextFormKeepsKeyOrderAndExactFloats) {
    UserTrain t;
    t.serial = "20240102030405";
    t.userConnecters.push_back({0, 0.0f});
    // These digits are the exact value of a stored float, not a rounded -1.57, so any loss in
    // writing would show in the text below.
    t.userWagons.push_back({"Type201", 0, -1.5699996948242188f, true});
    t.userConnecters.push_back({4, -31.39999771118164f});
    EXPECT_EQ(engine::json::dumpRecord(t),
              R"({"serial":"20240102030405",)"
              R"("userWagons":[{"trainId":"Type201","wagonType":0,"localPosX":-1.5699996948242188,"isOpen":true}],)"
              R"("userConnecters":[{"connecterType":0,"localPosX":0.0},{"connecterType":4,"localPosX":-31.39999771118164}]})");

    UserTrains list;
    list.userTrains.push_back(t);
    auto back = UserTrains::parse(engine::json::dumpRecord(list));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->userTrains.size(), 1u);
    // Equals would pass on the serial alone, so the round trip is checked with sameContent.
    EXPECT_TRUE(back->userTrains[0].sameContent(t));
    EXPECT_EQ(engine::json::dumpRecord(UserTrains{}), R"({"userTrains":[]})");
    EXPECT_EQ(engine::json::dumpRecord(AvailableTrains{{"Type01", "Type12"}}), R"({"availableTrains":["Type01","Type12"]})");
}

TEST(UserTrain, AbsentKeysKeepDefaultsAndAListIsAllTheTextMustBe) {
    // The car gives only its trainId, so its type, position and open flag must come from the
    // defaults; the unknown key "extra" is ignored.
    auto ok = UserTrains::parse(R"({"userTrains":[{"userWagons":[{"trainId":"Type03"}],"extra":1}]})");
    ASSERT_TRUE(ok);
    const UserTrain& t = ok->userTrains.at(0);
    EXPECT_EQ(t.serial, "");
    EXPECT_EQ(t.userWagons.at(0), (UserWagon{"Type03", 0, 0.0f, false}));
    EXPECT_TRUE(t.userConnecters.empty());
    EXPECT_TRUE(UserTrains::parse(R"({})"));

    // These fail as a whole because there is no list to rescue trains from: no text, no JSON, an
    // array at the top, a number in the list's place, and text that breaks off.
    for (const char* bad : {"", "not json", "[]", R"({"userTrains":5})", R"({"userTrains":[)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UserTrains::parse(bad));
    }
    // This list is stricter than UserTrains: one element that is not a string rejects all of it
    // instead of being skipped.
    EXPECT_FALSE(AvailableTrains::parse(R"({"availableTrains":["Type01",2]})"));
    EXPECT_FALSE(AvailableTrains::parse("{"));
    EXPECT_TRUE(AvailableTrains::parse(R"({"availableTrains":["Type01"]})"));
}

// A train is broken if it is no object, has a value of the wrong kind, a fractional connecterType,
// a position beyond float range (1e39 against about 3.4e38) or more than 16 cars.
TEST(UserTrains, ABrokenTrainIsLeftOutAndTheOthersStay) {
    const std::string good = engine::json::dumpRecord(train("1"));
    std::string sixteen = R"({"serial":"16","userWagons":[)", seventeen = R"({"serial":"17","userWagons":[)";
    for (int i = 0; i < 17; ++i) {
        const std::string car = std::string(i ? "," : "") + R"({"trainId":"Type12","wagonType":1})";
        // Both texts grow together until the sixteenth car; only the other one gets a seventeenth,
        // which puts them on either side of the limit.
        if (i < 16) sixteen += car;
        seventeen += car;
    }
    sixteen += "]}";
    seventeen += "]}";
    // Each broken entry beside two good ones: only the broken one goes.
    for (const std::string& bad : {std::string("1"), std::string(R"({"serial":7})"),
                                   std::string(R"({"userWagons":[{"wagonType":"1"}]})"),
                                   std::string(R"({"userWagons":[{"localPosX":1e39}]})"),
                                   std::string(R"({"userConnecters":[{"connecterType":1.5}]})"), seventeen}) {
        SCOPED_TRACE(bad);
        // Starts at a wrong value to show that parse sets the count rather than adding to it,
        // which would give 100.
        std::size_t skipped = 99;
        // The broken entry stands in the middle, so finding "16" afterwards proves that reading
        // goes on past it.
        auto list = UserTrains::parse(R"({"userTrains":[)" + good + "," + bad + "," + sixteen + "]}", &skipped);
        ASSERT_TRUE(list);
        EXPECT_EQ(skipped, 1u);
        EXPECT_EQ(serials(*list), (std::vector<std::string>{"1", "16"}));
    }
}

TEST(UserTrain, EqualsBySerialNeverForEmptySerials) {
    UserTrain a = train("100", "Type12");
    UserTrain b = train("100", "Type03");  // other cars, same serial
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(train("101")));
    EXPECT_FALSE(a.Equals(nullptr));
    UserTrain none = train("");
    EXPECT_FALSE(none.Equals(train("")));
    EXPECT_FALSE(none.Equals(none));  // not even itself
}

TEST(UserTrains, ToStringListsSerialsEachWithAComma) {
    UserTrains list;
    EXPECT_EQ(list.ToString(), "");
    list.userTrains = {train("10000"), train("20240102030405")};
    EXPECT_EQ(list.ToString(), "10000,20240102030405,");
}

TEST(UserTrains, AddListMovesAKnownTrainAndDropsTheOldestForANewOne) {
    UserTrains h;
    h.userTrains = {train("a"), train("b"), train("c")};
    // A known serial is taken from its old place before going to the front, so the list stays at
    // three and nothing is dropped.
    h.AddList(train("c", "Type99"));
    EXPECT_EQ(serials(h), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(h.userTrains[0].userWagons[0].trainId, "Type99");  // the played record replaces the old one

    // The newest train is at the front, so the oldest is the last: b goes.
    h.AddList(train("d"));
    EXPECT_EQ(serials(h), (std::vector<std::string>{"d", "c", "a"}));

    h.AddList(train("d"));  // played twice in a row: once, at the front
    EXPECT_EQ(serials(h), (std::vector<std::string>{"d", "c", "a"}));

    h.AddList(train(""));  // no serial: always new
    EXPECT_EQ(serials(h), (std::vector<std::string>{"", "d", "c"}));
    // Two trains without serials do not match each other, so the second is added as well and
    // pushes c out.
    h.AddList(train(""));
    EXPECT_EQ(serials(h), (std::vector<std::string>{"", "", "d"}));

    // Adding to an empty list has nothing to drop and simply gives one entry.
    UserTrains shortList;
    shortList.AddList(train("x"));
    EXPECT_EQ(serials(shortList), (std::vector<std::string>{"x"}));
}

TEST(UserTrains, MigrationNumbersAllTrainsOnlyWhenTheFirstLacksASerial) {
    UserTrains old;
    // The first train alone decides. Once it lacks a serial all are numbered from 10000 by
    // position, so even "keep" becomes 10001.
    old.userTrains = {train(""), train("keep"), train("")};
    EXPECT_TRUE(old.migrateSerials());
    EXPECT_EQ(serials(old), (std::vector<std::string>{"10000", "10001", "10002"}));

    UserTrains current;
    // Here the first train has a serial, so the list is left untouched, including the empty second
    // one; false reports that nothing changed.
    current.userTrains = {train("20240101010101"), train("")};
    EXPECT_FALSE(current.migrateSerials());
    EXPECT_EQ(serials(current), (std::vector<std::string>{"20240101010101", ""}));

    UserTrains empty;
    EXPECT_FALSE(empty.migrateSerials());
}

TEST(TrainSerial, HourFieldIsOnTheTwelveHourClock) {
    struct Case {
        int hour;
        const char* serial;
    };
    // Midnight and noon both give 12, and 13 gives 01 just as 1 does, so hours twelve apart share
    // a serial when the other fields agree.
    const Case cases[] = {{13, "20240307010509"}, {1, "20240307010509"}, {0, "20240307120509"},
                          {12, "20240307120509"}, {23, "20240307110509"}};
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_year = 2024 - 1900;
        // tm_mon counts from zero, so 2 is written as 03.
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = c.hour;
        t.tm_min = 5;
        t.tm_sec = 9;
        EXPECT_EQ(TrainSerial::fromLocalTime(t), c.serial) << "hour " << c.hour;
    }
    // The current time cannot be predicted, so only the length is checked: four digits for the
    // year and two for each of five fields.
    EXPECT_EQ(TrainSerial::now().size(), 14u);
}
