// Every template name the game builds by name exists, instantiates, and carries the named
// children and components the game code looks up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/models/model_templates.h"
#include "content/models/train_livery.h"
#include "engine/core/world.h"
#include "engine/render/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "play/catalogue/train_define.h"
#include "track/placeholder_templates.h"
#include "track/rail_attachment_define.h"
#include "track/rail_path_define.h"
#include "track/sight_define.h"

using namespace Velorin::Kivuto;

namespace {

// Each test gets a fresh world, so registrations, counts and instances do not carry over to the
// next. Hooks are handed over at registration, so a test that wants them must fill them in before
// registerAll().
struct Models : ::testing::Test {
    engine::World world;
    ModelHooks hooks;
    ModelStats stats;
    engine::Node* parent = nullptr;

    void SetUp() override {
        parent = world.sceneRoot().addChild("Parent");
    }
    // The order matters: the placeholders go in first and the models second, under the same names
    // for the track pieces, so that make() finds the drawn ones. The returned stats keep the mesh
    // library, which the sharing tests count through.
    void registerAll() {
        registerTrackPlaceholderTemplates(world.templates());
        stats = registerModelTemplates(world.templates(), hooks);
    }
    engine::Node* make(const std::string& name) { return world.templates().instantiate(name, parent); }
};

// Angles compared round the circle (Euler angles read back in 0..360).
::testing::AssertionResult sameAngle(float a, float b) {
    // fmod drops whole turns, then the shorter way round is compared. A bar set to -35 that reads
    // back as 325 differs by 360, which becomes 0; 359.995 against 0 is 0.005 the other way round,
    // inside the 0.01 allowed.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    if (std::min(d, 360.0f - d) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b << " degrees";
}

std::size_t triangles(const engine::Node& n) {
    std::vector<engine::MeshRenderer*> rs;
    n.getComponentsInChildren(rs, true);
    std::size_t t = 0;
    for (auto* r : rs) t += r->mesh ? r->mesh->triangleCount() : 0;
    return t;
}

}  // namespace

TEST_F(Models, TrackPiecesHaveTheirNamedChildrenAndReplaceThePlaceholders) {
    registerAll();
    for (int i = 0; i < kRailTypeCount; ++i) {
        const auto type = static_cast<RAIL_TYPE>(i);
        const std::string name(railTypeName(type));
        engine::Node* n = make(name);
        ASSERT_TRUE(n) << name;
        EXPECT_GT(triangles(*n), 20u) << name << " still shows the empty placeholder";
        ASSERT_TRUE(n->find("Tips/Start")) << name;
        ASSERT_TRUE(n->find("Tips/End")) << name;
        // The end tip must sit on the last point of the path table and the start tip exactly on
        // the piece's own origin, so a piece and its path cannot drift apart.
        const glm::vec3 end = RailPathDefine::PathVecs(type).back();
        EXPECT_LT(glm::length(n->find("Tips/End")->localPosition() - end), 1e-4f) << name;
        EXPECT_EQ(glm::length(n->find("Tips/Start")->localPosition()), 0.0f) << name;
    }
    engine::Node* rail = make("Rail");
    ASSERT_TRUE(rail && rail->find("AxisOfRotation/RailPath"));
    engine::Node* pin = make("Pin");
    ASSERT_TRUE(pin);
    engine::Node* collider = pin->find("Point/PointCollider");
    ASSERT_TRUE(collider);
    auto* box = collider->getComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    for (const char* part : {"Bar", "PointTurnLeftCylinder", "PointTurnRightCylinder"}) {
        engine::Node* p = collider->find(part);
        ASSERT_TRUE(p) << part;
        // The tap target encloses every visible piece of the marker, so a tap meets it first.
        const glm::vec3 lo = box->center - box->size * 0.5f, hi = box->center + box->size * 0.5f;
        // The box's corners are half its size either side of its centre. The part's origin must
        // lie strictly between them on all three axes; one lying on a face already fails.
        const glm::vec3 at = p->localPosition();
        EXPECT_TRUE(glm::all(glm::greaterThan(at, lo)) && glm::all(glm::lessThan(at, hi))) << part;
    }
    // A new pin shows the right-hand marker and hides the left one, with the bar tilted to match.
    // The bar's angle may read back as 325, hence sameAngle().
    EXPECT_TRUE(collider->find("PointTurnRightCylinder")->activeSelf());
    EXPECT_FALSE(collider->find("PointTurnLeftCylinder")->activeSelf());
    EXPECT_TRUE(sameAngle(collider->find("Bar")->localEulerAngles().x, -35.0f));
    engine::Node* girder = make("Girder");
    ASSERT_TRUE(girder);
    EXPECT_GT(triangles(*girder), 0u);
}

TEST_F(Models, EveryCatalogueIdHasADrawnTemplate) {
    registerAll();
    std::vector<std::string> names = {"Sight", "Coupler_01", "Coupler_02L", "Coupler_02R"};
    for (const auto& p : SightDefine::Instance().sightParams()) names.push_back("Sight_" + p.id);
    for (const auto& p : RailAttachmentDefine::Instance().railAttachmentParams())
        names.push_back(RailAttachmentDefine::getCanonicalId(p.id));
    for (const auto& p : TrainDefine::Instance().trainParams)
        for (const char* s : {"_01", "_02", "_03"}) names.push_back(p.id + s);
    // 4 + 79 + 26 + 174 makes 283 names. The loop below only sees what the catalogues hold, so
    // without this count a row that went missing would pass unnoticed; adding a row means changing
    // the number here.
    EXPECT_EQ(names.size(), 4u + 79u + 26u + 58u * 3u);
    for (const auto& name : names) {
        engine::Node* n = make(name);
        ASSERT_TRUE(n) << name;
        EXPECT_EQ(n->name(), name);
        if (name != "Sight") {
            EXPECT_GT(triangles(*n), 10u) << name << " draws nothing";
        }
    }
}

TEST_F(Models, AnimatedPartsReachTheHooksInTheirRestPoses) {
    // The hooks below keep references to these locals, while the fixture that holds the hooks
    // outlives them, so these templates must not be instantiated once the test body has returned.
    int crossings = 0, wheels = 0, windmills = 0, points = 0;
    std::set<int> noseTypes;
    hooks.crossing = [&](engine::Node& root, const CrossingParts& p) {
        // Counting comes first because a failed ASSERT leaves only the hook, not the test: the
        // totals further down still tell whether it ran.
        ++crossings;
        EXPECT_FALSE(p.lightsL.empty());
        EXPECT_EQ(p.lightsL.size(), p.lightsR.size()) << root.name();
        EXPECT_FALSE(p.barsL.empty());
        EXPECT_EQ(p.barsL.size(), p.barsR.size()) << root.name();
        for (auto* bars : {&p.barsL, &p.barsR})
            for (engine::Node* b : *bars) EXPECT_TRUE(sameAngle(b->localEulerAngles().z, -90.0f)) << b->name();
        for (auto* lights : {&p.lightsL, &p.lightsR})
            for (engine::Node* l : *lights) {
                ASSERT_TRUE(l->find("Lit"));
                EXPECT_FALSE(l->find("Lit")->activeSelf());
            }
        EXPECT_TRUE(p.bell);
    };
    hooks.ferrisWheel = [&](engine::Node& root, const WheelParts& p) {
        ++wheels;
        ASSERT_TRUE(p.wheel);
        EXPECT_EQ(p.wheel->name(), "WheelPoint");
        EXPECT_EQ(p.chairs.size(), 8u);
        // Gondolas ride on the wheel, so that turning it carries them round.
        for (engine::Node* c : p.chairs) EXPECT_EQ(c->parent(), p.wheel);
    };
    hooks.windmill = [&](engine::Node& root, const WheelParts& p) {
        ++windmills;
        ASSERT_TRUE(p.wheel);
        EXPECT_EQ(p.wheel->parent(), &root);
    };
    hooks.point = [&](engine::Node& collider, const PointParts& p) {
        ++points;
        EXPECT_EQ(collider.name(), "PointCollider");
        EXPECT_TRUE(p.bar && p.turnLeftMarker && p.turnRightMarker);
    };
    hooks.nose = [&](engine::Node& car, const NoseParts& p) {
        noseTypes.insert(p.type);
        ASSERT_TRUE(p.left && p.right && p.withConnectionBody && p.noConnectionBody);
        EXPECT_EQ(p.left->name(), "t_left");
        EXPECT_EQ(p.right->name(), "t_right");
        EXPECT_TRUE(p.noConnectionBody->activeSelf());
        EXPECT_FALSE(p.withConnectionBody->activeSelf());
        EXPECT_EQ(car.name().substr(0, 5), "Type2");
    };
    registerAll();
    for (const char* n : {"Crossing1", "Crossing2", "Sight_FerrisWheel1", "Sight_Windmill1", "Sight_FarmWindmill", "Pin"})
        ASSERT_TRUE(make(n)) << n;
    // One instance of each of the six names gives these totals, so a hook that ran twice for one
    // instance, or for the wrong piece, shows up here.
    EXPECT_EQ(crossings, 2);
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(windmills, 2);
    EXPECT_EQ(points, 1);

    // Only the lead and rear cars of the opening trains carry a nose; the type follows the id.
    for (const auto& p : TrainDefine::Instance().trainParams)
        for (const char* s : {"_01", "_02", "_03"}) {
            // Emptied for each car, so the size tells whether this one car called the hook. Being
            // a set, it shows which types came, not how often.
            noseTypes.clear();
            make(p.id + s);
            const bool expected = p.canOpen && std::string(s) != "_02";
            ASSERT_EQ(noseTypes.size(), expected ? 1u : 0u) << p.id << s;
            if (expected) {
                // The number after the four letters of "Type", less 201, is the nose type: Type201
                // gives 0 and Type203 gives 2. An opening train whose id has no digits there would
                // make stoi throw.
                EXPECT_EQ(*noseTypes.begin(), std::stoi(p.id.substr(4)) - 201) << p.id;
            }
        }
}

TEST_F(Models, RepeatedPiecesShareOneMeshBuiltOnce) {
    registerAll();
    const char* pieces[] = {"S0", "Sight_Tree3", "Sight_House1", "Station", "Bridge"};
    std::vector<engine::Node*> first;
    for (const char* name : pieces) first.push_back(make(name));
    const std::size_t meshes = stats.library->meshCount();
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(pieces[i]);
        const engine::Node* again = make(pieces[i]);
        ASSERT_TRUE(first[i]->getComponent<engine::MeshRenderer>());
        // This compares the mesh handles, not their contents: an equal but separate mesh would
        // fail.
        EXPECT_EQ(first[i]->getComponent<engine::MeshRenderer>()->mesh, again->getComponent<engine::MeshRenderer>()->mesh);
    }
    EXPECT_EQ(stats.library->meshCount(), meshes) << "a second copy built new meshes";
}

TEST_F(Models, TrainCarsAreBuiltWhenATrainFirstNeedsThemAndThenShared) {
    registerAll();
    const std::size_t before = stats.library->meshCount();
    // Cars sit in the library under "train/" plus the template name, so has() can tell registering
    // a car from building it.
    EXPECT_FALSE(stats.library->has("train/Type12_01")) << "no car is built up front";
    engine::Node* a = make("Type12_01");
    const std::size_t after = stats.library->meshCount();
    EXPECT_GT(after, before);
    EXPECT_TRUE(stats.library->has("train/Type12_01"));
    engine::Node* b = make("Type12_01");
    EXPECT_EQ(stats.library->meshCount(), after);
    EXPECT_EQ(a->getComponent<engine::MeshRenderer>()->mesh, b->getComponent<engine::MeshRenderer>()->mesh);
}

TEST(TrainLivery, EveryTrainLooksDifferentAndRareOnesAreSpecial) {
    const auto& rows = TrainDefine::Instance().trainParams;
    // Style, body and stripe together make one look; two trains alike in all three would collapse
    // into one entry and leave the set smaller than the list. The colours are copied into arrays
    // because a set needs an ordering, which glm vectors lack.
    std::set<std::tuple<int, std::array<float, 4>, std::array<float, 4>>> looks;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TrainLivery l = trainLivery(rows[i], i);
        looks.insert({static_cast<int>(l.style), {l.body.r, l.body.g, l.body.b, l.body.a},
                      {l.stripe.r, l.stripe.g, l.stripe.b, l.stripe.a}});
        EXPECT_EQ(l.special, rows[i].rarity == 3) << rows[i].id;
        EXPECT_FALSE(glm::all(glm::equal(l.body, l.stripe))) << rows[i].id;
        EXPECT_EQ(l.style == TrainStyle::BULLET, rows[i].canOpen) << rows[i].id;
    }
    EXPECT_EQ(looks.size(), rows.size());
}
