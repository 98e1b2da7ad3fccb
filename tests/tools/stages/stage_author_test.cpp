#include <gtest/gtest.h>

#include "tools/stages/stage_author.h"
#include "tools/stages/stage_description.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::Tools;

namespace {

// The train starts on a yard of its own, clear of the points the tests lay.
const char* kStations =
    "track at 0 0 100 E : S@yard S*6\n"
    "stations w0 w1 w2 w3 w4 / e0 e1 e2 e3 e4\nfirst yard\n";
const char* kLine =
    "stage t Test\n"
    "track main at 0 0 0 E : S@w0 S@w1 S@w2 S@w3 S@w4 S@j S*4 S@e4 S@e3 S@e2 S@e1 S@e0\n";

std::optional<AuthoredStage> author(const std::string& text, std::string& error) {
    auto d = StageDescriptionParser::parse(text, error);
    return d ? StageAuthor::author(*d, error) : std::nullopt;
}

const PinData* pinAt(const AuthoredStage& s, float x, float z) {
    for (const auto& p : s.data.pins)
        if (std::abs(p.position.x - x) < 0.01f && std::abs(p.position.z - z) < 0.01f) return &p;
    return nullptr;
}

}  // namespace

TEST(StageDescription, RefusesMalformedLines) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"track at 0 0 0 E : S\n", "no stage line"},
        {"stage t\ntrack at 0 0 E : S\n", "needs x y z"},
        {"stage t\ntrack at 0 0 0 Q : S\n", "heading"},
        {"stage t\ntrack at 0 0 0 E : X\n", "bad piece \"X\""},
        {"stage t\ntrack at 0 0 0 E : S*0\n", "bad piece"},
        {"stage t\ntrack at 0 0 0 E : S*2@a\n", "bad piece"},
        {"stage t\n  S S\n", "continued line"},
        {"stage t\nstations a b\n", "\"/\""},
        {"stage t\nalter 3 first=a\n", "1 or 2"},
        {"stage t\nalter 1 first=a left=b\n", "needs first, left"},
        {"stage t\nsight House1 1\n", "sight needs"},
        {"stage t\nbogus\n", "unknown keyword"},
        {"stage t\nrow Tree1 0 5 10\n", "row needs"},
        {"stage t\nrow Tree1 10 5 0 5\n", "positive step"},
        {"stage t\nrow , 0 5 10 5\n", "at least one id"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StageDescriptionParser::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(StageDescription, ReadsPiecesWithRepeatsLabelsAttachmentsAndContinuations) {
    std::string error;
    auto d = StageDescriptionParser::parse(
        "stage s9 Two words  # comment\n"
        "track main at 1 2 3 NE : S*2 L@x:Tunnel_C0_L!\n"
        "  s U\n",
        error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->title, "Two words");
    ASSERT_EQ(d->tracks.size(), 1u);
    const TrackEntry& t = d->tracks[0];
    EXPECT_TRUE(t.main);
    EXPECT_EQ(t.heading, DIRECTION::NE);
    EXPECT_EQ(t.start, glm::vec3(1, 2, 3));
    ASSERT_EQ(t.pieces.size(), 5u);
    EXPECT_EQ(t.pieces[2].kind, 'L');
    EXPECT_EQ(t.pieces[2].label, "x");
    EXPECT_EQ(t.pieces[2].attachment, "Tunnel_C0_L");
    EXPECT_TRUE(t.pieces[2].reverse);
    EXPECT_EQ(t.pieces[3].kind, 's');
}

// A box-shaped loop off the line comes back exactly onto a pin of the line, and the point
// at each end is set so that a train left alone stays on the main line.
// A cluster scatters its objects evenly inside its circle, none on another, the ids in turn;
// those that would not fit are left out as a row's are.
TEST(StageDescription, ClustersScatterTheirObjectsInsideTheirCircle) {
    std::string error;
    auto d = StageDescriptionParser::parse("stage c\ncluster Tree1,Tree2 100 30 12 9 45\n", error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->sights.size(), 9u);
    for (std::size_t i = 0; i < d->sights.size(); ++i) {
        const SightEntry& s = d->sights[i];
        EXPECT_EQ(s.id, i % 2 ? "Tree2" : "Tree1");
        EXPECT_LE(glm::distance(glm::vec2(s.position.x, s.position.z), glm::vec2(100, 30)), 12.0f + 1e-3f);
        EXPECT_FLOAT_EQ(s.degree, 45.0f);
        EXPECT_TRUE(s.skipOnTrack);
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_GT(glm::distance(s.position, d->sights[k].position), 3.0f) << "two of a cluster crowd each other";
    }
    EXPECT_FALSE(StageDescriptionParser::parse("stage c\ncluster Tree1 0 0 0 4\n", error));
    EXPECT_FALSE(StageDescriptionParser::parse("stage c\ncluster Tree1 0 0 5\n", error));
    // Beside the test line, those on the track are left out and the rest kept.
    auto s = author(std::string(kLine) + "cluster Tree1,Tree2 50 0 20 30\n" + kStations, error);
    ASSERT_TRUE(s) << error;
    EXPECT_GT(s->data.independent_sights.size(), 5u);
    EXPECT_LT(s->data.independent_sights.size(), 30u);
}

TEST(StageAuthor, LoopsCloseOnExistingPinsAndPointsFavourTheMainLine) {
    std::string error;
    auto s = author(std::string(kLine) + "track from w4 : L L S R R S*2 R R S L L\n" + kStations, error);
    ASSERT_TRUE(s) << error;
    const PinData* out = pinAt(*s, 50, 0);
    const PinData* back = pinAt(*s, 110, 0);
    ASSERT_TRUE(out && back);
    EXPECT_EQ(out->tips.size(), 3u);
    EXPECT_EQ(back->tips.size(), 3u);
    // Leaving at 50, the main line goes straight on and the loop turns left: the straight
    // branch is the right one, the default.
    EXPECT_FALSE(out->switch_state_left);
    // Every rail starts where the one before it ends.
    for (const RailData& r : s->data.rails) {
        const PinData& p = s->data.pins[static_cast<std::size_t>(r.start_tip_pin_id - 1001)];
        EXPECT_LT(glm::distance(p.position, r.start_pos), 1e-4f);
    }
    EXPECT_EQ(s->meta.start_rails_ids.front(), 1);
    EXPECT_EQ(s->meta.end_rails_ids.front(), 15);
    EXPECT_EQ(s->meta.first_target_pin_id,
              s->data.rails[static_cast<std::size_t>(s->meta.first_target_rail_id - 1)].start_tip_pin_id);
}

TEST(StageAuthor, SetsAPointToTheLeftWhenTheMainLineTurnsThere) {
    std::string error;
    auto s = author("stage t\n"
                    "track main at 0 0 0 E : S@w0 S@w1 S@w2 S@w3 S@w4 L R S*3 S@e4 S@e3 S@e2 S@e1 S@e0\n"
                    "track from w4 : S*2\n" + std::string(kStations),
                    error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(pinAt(*s, 50, 0)->switch_state_left);
}

TEST(StageAuthor, RaisedPinsGetGirdersAlongTheTrack) {
    std::string error;
    auto s = author("stage t\n"
                    "track main at 0 0 0 E : S@w0 S@w1 S@w2 S@w3 S@w4 U S:Bridge D S@e4 S@e3 S@e2 S@e1 S@e0\n" +
                        std::string(kStations),
                    error);
    ASSERT_TRUE(s) << error;
    const PinData* top = pinAt(*s, 70, 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->level, 2);
    EXPECT_TRUE(top->hasGirder);
    EXPECT_FLOAT_EQ(top->girderDegree, 0.0f);
    EXPECT_FALSE(pinAt(*s, 50, 0)->hasGirder);
}

TEST(StageAuthor, RefusesLayoutsTheGameCouldNotRun) {
    struct Case {
        const char* extra;
        const char* fault;
    };
    const Case cases[] = {
        // A track running west into the line's end: two ends meet.
        {"track at 160 0 0 W : S\n", "end to end"},
        // Two straight branches side by side cannot be told apart.
        {"track from w4 : S\n", "more than three|no branches"},
        {"track from w4 : U\n", "no branches"},
        {"track at 200 0 0 E : S:Bridge\n", "does not fit"},
        {"track at 200 0 0 E : S:Nothing\n", "does not fit"},
        {"sight House1 25 1\n", "stands on the track"},
        {"sight NoSuchThing 25 30\n", "not in the catalogue"},
        {"track from nowhere : S\n", "no rail labelled"},
        // Scenery must not stand in scenery, on a crossing's road or in a tunnel's hill.
        {"sight House1 25 20\nsight Tree1 26 21\n", "stands in"},
        {"track at 200 0 0 E : S S:Crossing1 S\nsight House1 215 12\n", "road of a level crossing"},
        {"track at 200 0 0 E : S S:Tunnel_S0 S\nsight Tree1 215 5\n", "tunnel's hill"},
        // Nor may another track run over a crossing's road.
        {"track at 200 0 0 E : S S:Crossing1 S\ntrack at 200 0 10 E : S S S\n", "runs over the road"},
        {"track at 200 0 0 E : S@w0\n", "used twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(author(std::string(kLine) + c.extra + kStations, error)) << c.extra;
        bool found = false;
        std::string faults = c.fault;
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t bar = faults.find('|', at);
            found |= error.find(faults.substr(at, bar == std::string::npos ? bar : bar - at)) != std::string::npos;
            at = bar == std::string::npos ? bar : bar + 1;
        }
        EXPECT_TRUE(found) << c.extra << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(author("stage t\ntrack main at 0 0 0 E : S@a\nstations a / a\nfirst a\n", error));
    EXPECT_NE(error.find("five platform rails"), std::string::npos);
    // The longest train laid out from w0 would reach the point at the end of w4.
    EXPECT_FALSE(author(std::string(kLine) + "track from w4 : L R S\nstations w0 w1 w2 w3 w4 / e0 e1 e2 e3 e4\nfirst w0\n",
                        error));
    EXPECT_NE(error.find("start on the point"), std::string::npos) << error;
}

TEST(StageAuthor, WaterAndBlocksMayLieUnderABridgeButNotOnGroundTrackOrThroughTheDeck) {
    const std::string raised =
        "stage t\n"
        "track main at 0 0 0 E : S@w0 S@w1 S@w2 S@w3 S@w4 U S:Bridge S:Bridge S:Bridge D S@e4 S@e3 S@e2 S@e1 S@e0\n" +
        std::string(kStations);
    std::string error;
    EXPECT_TRUE(author(raised + "sight WaterSquare5x5 85 0\n", error)) << error;
    EXPECT_FALSE(author(raised + "sight WaterSquare5x5 25 0\n", error));
    EXPECT_FALSE(author(raised + "sight House1 85 0\n", error));
    // A block under the bridge reaches up to the ballast, as an embankment would; a wedge
    // or a taller stack pierces the deck.
    EXPECT_TRUE(author(raised + "sight Block5x5 80 0\n", error)) << error;
    EXPECT_FALSE(author(raised + "sight Block5x5_slope2 80 0\n", error));
    EXPECT_NE(error.find("pierces the raised track"), std::string::npos) << error;
    EXPECT_FALSE(author(raised + "sight Block5x5 80 0 0 3.5\n", error));
    EXPECT_NE(error.find("pierces the raised track"), std::string::npos) << error;
}

// A row leaves out the spots on the track and those crowding an object placed by hand.
TEST(StageAuthor, RowsStepAroundTheTrackAndPlacedScenery) {
    std::string error;
    auto s = author(std::string(kLine) + kStations +
                        "track from w2 : R L S\n"   // a siding at z -5 from x 30 to 55
                        "sight Church1 80 -6\n"
                        "row Tree1,Tree2 0 -6 100 10\n",
                    error);
    ASSERT_TRUE(s) << error;
    std::vector<std::pair<std::string, float>> placed;
    for (const auto& sd : s->data.independent_sights) placed.emplace_back(sd.sight_string_id, sd.position.x);
    EXPECT_EQ(placed, (std::vector<std::pair<std::string, float>>{
                          {"Church1", 80}, {"Tree1", 0}, {"Tree2", 10}, {"Tree1", 20}, {"Tree2", 30},
                          {"Tree1", 60}, {"Tree2", 70}, {"Tree2", 90}, {"Tree1", 100}}))
        << "40 and 50 are on the siding, 80 is the church's";
    for (std::size_t i = 0; i < s->data.independent_sights.size(); ++i)
        EXPECT_EQ(s->data.independent_sights[i].sight_id, static_cast<int>(i) + 1);
}
