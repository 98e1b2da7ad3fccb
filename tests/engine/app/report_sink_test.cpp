/*
 * Checks the report text end to end: events written through the world's service come out as one
 * JSON object per line, followed by the runner's summary with the added fields merged in.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/report_sink.h"
#include "engine/core/world.h"

TEST(ReportSink, LinesThenSummaryLast) {
    engine::World world;
    engine::ReportSink report;
    world.provide(&report);
    auto* sink = world.service<engine::ReportSink>();  // how components reach it
    ASSERT_EQ(sink, &report);
    sink->write({{"event", "arrived"}, {"station", 3}});
    sink->write({{"event", "bad"}, {"text", std::string("\xff\xfe")}});  // invalid UTF-8 is replaced, not thrown
    sink->addToSummary("trains", 2);
    sink->addToSummary("frames", -1);  // cannot overwrite the runner's own field

    nlohmann::ordered_json runner;
    runner["type"] = "summary";
    runner["frames"] = 10;
    std::istringstream text(sink->text(runner));
    std::vector<nlohmann::ordered_json> lines;
    // parse throws on malformed text, so this also proves that the line with the replaced bytes is
    // valid JSON.
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["station"], 3);
    // Comparing the dumped string fixes the field order too: ordered_json keeps insertion order,
    // so the runner's fields come first. Its frames stays 10 despite the -1 added above.
    EXPECT_EQ(lines[2].dump(), R"({"type":"summary","frames":10,"trains":2})");
}
