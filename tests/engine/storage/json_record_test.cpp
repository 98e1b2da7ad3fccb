/*
 * Checks how records turn into JSON text and back. A record supplies toJson and fromJson, which
 * name each field once through json::write and json::read; dumpRecord and parseRecord wrap these
 * with text handling. Two kinds of failure are kept apart: text that is malformed or beyond the
 * limits is refused as a whole by parse, while a value of the wrong type or range is refused where
 * it is read and leaves its target as it was. Several tests therefore start from telling
 * non-default values, to show that a refusal changed nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/json_record.h"

using namespace engine;

namespace {
enum class Kind { LEAD = 0, MIDDLE = 1, REAR = 2 };

// Having these two methods is enough for a type to be used as a list element: Car reads and writes
// its wheels through the same helpers as its plain fields.
struct Wheel {
    float angle = 0.0f;
    void toJson(Json& j) const { json::write(j, "angle", angle); }
    void fromJson(const Json& j) { json::read(j, "angle", angle); }
};

// Fields deliberately not in alphabetical order: the text must follow declaration order.
struct Car {
    // The id, count and kind defaults are not zero or empty, so a reader that cleared a field on a
    // bad value would be noticed.
    std::string id = "Type12";
    int count = 3;
    float rot = 0.0f;
    Kind kind = Kind::MIDDLE;
    bool flipped = false;
    std::vector<float> offsets;
    std::vector<Wheel> wheels;
    void toJson(Json& j) const {
        json::write(j, "id", id);
        json::write(j, "count", count);
        json::write(j, "rot", rot);
        json::write(j, "kind", kind);
        json::write(j, "flipped", flipped);
        json::write(j, "offsets", offsets);
        json::write(j, "wheels", wheels);
    }
    // Fields are looked up by key and read independently, so one bad value does not stop those
    // after it.
    void fromJson(const Json& j) {
        json::read(j, "id", id);
        json::read(j, "count", count);
        json::read(j, "rot", rot);
        json::read(j, "kind", kind);
        json::read(j, "flipped", flipped);
        json::read(j, "offsets", offsets);
        json::read(j, "wheels", wheels);
    }
};
}  // namespace

// A float is widened to double and printed with enough digits to get that double back. The first
// two cases lie three float steps apart, yet both would round to -1.57 at six digits, so shorter
// text would merge them.
TEST(JsonRecord, FloatTextIsTheExactSinglePrecisionValue) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {-1.57f, "-1.5700000524520874"},
        {-1.5699996948242188f, "-1.5699996948242188"},
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {0.1f, "0.10000000149011612"},
        {10.0f, "10.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::dump(json::toJson(c.value)), c.text) << c.text;
        // Matches none of the cases, so a read that reported success without storing anything
        // would fail the comparison.
        float back = 123.0f;
        ASSERT_TRUE(json::fromJson(*json::parse(c.text), back));
        EXPECT_EQ(back, c.value) << "round trip of " << c.text;
    }
    EXPECT_EQ(json::dump(json::toJson(std::vector<float>{-1.57f, 0.0f, 1.0f})),
              "[-1.5700000524520874,0.0,1.0]");
}

TEST(JsonRecord, FieldsInOrderEnumsAsIntegersListsAsArrays) {
    Car car;
    car.rot = -1.57f;
    car.kind = Kind::REAR;
    car.offsets = {0.5f, 0.0f};
    // The second wheel keeps its default angle and still appears as 0.0: defaults are written out,
    // not skipped.
    car.wheels = {{1.0f}, {}};
    EXPECT_EQ(json::dumpRecord(car),
              R"({"id":"Type12","count":3,"rot":-1.5700000524520874,"kind":2,"flipped":false,)"
              R"("offsets":[0.5,0.0],"wheels":[{"angle":1.0},{"angle":0.0}]})");

    Car back;
    ASSERT_TRUE(json::parseRecord(json::dumpRecord(car), back));
    EXPECT_EQ(back.rot, car.rot);
    EXPECT_EQ(back.kind, Kind::REAR);
    EXPECT_EQ(back.offsets, car.offsets);
    ASSERT_EQ(back.wheels.size(), 2u);
    EXPECT_EQ(back.wheels[0].angle, 1.0f);
}

TEST(JsonRecord, AbsentOrMistypedKeysKeepTheConstructedValue) {
    Car car;
    // Shows that a list is replaced as a whole or not at all: the valid 1.0 ahead of the bad "x"
    // must not get in, so the 9.0 stays. The parse still returns true, because mistyped fields do
    // not make the record fail.
    car.offsets = {9.0f};
    // count as text, kind as a fraction, flipped as a number, a list with one bad element,
    // an unknown key; only "rot" (an integer literal is a fine float) is taken.
    ASSERT_TRUE(json::parseRecord(
        R"({"count":"7","rot":2,"kind":1.5,"flipped":1,"offsets":[1.0,"x"],"extra":true})", car));
    EXPECT_EQ(car.id, "Type12");
    EXPECT_EQ(car.count, 3);
    EXPECT_EQ(car.rot, 2.0f);
    EXPECT_EQ(car.kind, Kind::MIDDLE);
    EXPECT_FALSE(car.flipped);
    EXPECT_EQ(car.offsets, std::vector<float>{9.0f});
}

TEST(JsonRecord, IntegersOutOfRangeAreRejected) {
    // Values a plain cast would bend into range: 4294967296 is 2^32 and would become 0, and
    // -2147483649 would wrap to 2147483647. The lowest int itself is accepted.
    std::int32_t i = 5;
    EXPECT_FALSE(json::fromJson(*json::parse("4294967296"), i));
    EXPECT_FALSE(json::fromJson(*json::parse("-2147483649"), i));
    EXPECT_TRUE(json::fromJson(*json::parse("-2147483648"), i));
    EXPECT_EQ(i, -2147483648);
    std::uint8_t u = 1;
    // Cast to eight bits, -1 would become 255 and 256 would become 0; the 1 has to stay instead.
    EXPECT_FALSE(json::fromJson(*json::parse("-1"), u));
    EXPECT_FALSE(json::fromJson(*json::parse("256"), u));
    EXPECT_EQ(u, 1);
}

TEST(JsonRecord, MalformedTextIsNoneAndNonObjectsLeaveTheRecord) {
    EXPECT_EQ(json::parse("{\"a\":"), std::nullopt);
    EXPECT_EQ(json::parse(""), std::nullopt);
    Car car;
    // Valid JSON, but an array has no keys to read, so it is refused like broken text.
    EXPECT_FALSE(json::parseRecord("[1,2]", car));
    EXPECT_FALSE(json::parseRecord("not json", car));
    EXPECT_EQ(car.count, 3);
    // Invalid UTF-8 in a string is replaced on output instead of throwing.
    EXPECT_NO_THROW(json::dump(Json(std::string("\xff\xfe"))));
}

TEST(JsonRecord, ObjectsWithManyKeysParseWhole) {
    // 200,000 keys: the ordered map's own insert made this minutes of work.
    constexpr int n = 200000;
    std::string text = "{";
    // The comma goes in front of every key but the first, giving {"k0":0,"k1":1 and so on without
    // a trailing comma.
    for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    auto j = json::parse(text);
    ASSERT_TRUE(j && j->is_object());
    ASSERT_EQ(j->size(), static_cast<std::size_t>(n));
    EXPECT_EQ(j->begin().key(), "k0");  // written order kept
    EXPECT_EQ((*j)["k199999"], 199999);
}

// The library's own parser is the reference. For {"a":1,"b":2,"a":3} both must give {"a":3,"b":2}.
// In the large text k3 keeps its fourth place but becomes [1], and k39 becomes {"a":2}, so repeats
// inside a nested object count too.
TEST(JsonRecord, RepeatedKeysReadAsTheLibraryReadsThem) {
    // First place, last value; the same for small objects and large ones.
    std::string big = "{";
    for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    big += "\"k3\":[1],\"k39\":{\"a\":1,\"a\":2}}";
    for (const std::string& text : {std::string(R"({"a":1,"b":2,"a":3})"), std::string(R"({"x":{"y":1,"y":null}})"), big}) {
        auto ours = json::parse(text);
        ASSERT_TRUE(ours) << text;
        EXPECT_EQ(json::dump(*ours), json::dump(Json::parse(text))) << text;
    }
}

TEST(JsonRecord, TextBeyondTheLimitsIsRefusedWithAReason) {
    struct Case {
        const char* name;
        // The first text is two bytes over the limit, because the quotes add to kMaxTextBytes
        // letters. The second opens one array more than kMaxDepth.
        std::string text;
        const char* reason;
    } cases[] = {
        {"too long", "\"" + std::string(json::kMaxTextBytes, 'a') + "\"", "bytes long, beyond the"},
        {"too deep", std::string(json::kMaxDepth + 1, '[') + std::string(json::kMaxDepth + 1, ']'), "nested deeper"},
        {"cut short", "{\"a\":[1,2", "not valid JSON at byte"},
        {"bad UTF-8", "\"\xff\"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        std::string error;
        EXPECT_EQ(json::parse(c.text, &error), std::nullopt) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // Exactly at the limits is fine.
    EXPECT_TRUE(json::parse(std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']')));
}

TEST(JsonRecord, NumbersNoFloatCanHoldAreRefusedWhereRead) {
    float f = 7.0f;
    // These fit a double, so parse accepts them and the refusal comes from the float read.
    for (const char* text : {"1e39", "-1e39", "1e308"}) EXPECT_FALSE(json::fromJson(*json::parse(text), f)) << text;
    // Beyond a double it would read as infinity and be written back as null: not JSON we take.
    for (const char* text : {"1e400", "[-1e400]", "{\"a\":1e999}"}) {
        std::string error;
        EXPECT_EQ(json::parse(text, &error), std::nullopt) << text;
        EXPECT_NE(error.find("overflow"), std::string::npos) << error;
    }
    // Has to stand before the last read below, which succeeds and replaces the 7.
    EXPECT_EQ(f, 7.0f);
    double d = 0.0;
    EXPECT_TRUE(json::fromJson(*json::parse("1e308"), d));
    EXPECT_TRUE(json::fromJson(*json::parse("3.4028234663852886e38"), f));  // the largest float
}
