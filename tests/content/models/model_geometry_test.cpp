// Shapes point their faces outwards, rails follow their own path tables, each car fits
// between the couplers its catalogue lengths put around it, water squares join into one sea
// and a crossing's barriers stay over its road.
#include <gtest/gtest.h>

#include <map>

#include "content/models/mesh_builder.h"
#include "content/models/model_templates.h"
#include "content/models/model_library.h"
#include "content/models/palette.h"
#include "content/models/rail_models.h"
#include "content/models/stage_preview.h"
#include "content/models/train_models.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "play/catalogue/train_define.h"
#include "track/rail_path_define.h"

using namespace Velorin::Kivuto;

namespace {

// Every face of a convex solid centred at c faces away from c.
void expectOutward(const engine::MeshData& m, glm::vec3 c, const char* what) {
    ASSERT_GT(m.triangleCount(), 0u) << what;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const auto& a = m.vertices[m.indices[3 * t]];
        const auto& b = m.vertices[m.indices[3 * t + 1]];
        const auto& d = m.vertices[m.indices[3 * t + 2]];
        const glm::vec3 mid = (a.position + b.position + d.position) / 3.0f;
        const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::dot(n, mid - c), 0.0f) << what << " triangle " << t;
        ASSERT_GT(glm::dot(a.normal, mid - c), 0.0f) << what << " triangle " << t;
    }
}

}  // namespace

TEST(MeshBuilder, SolidsFaceOutwardsUnderAnyPlacement) {
    // A mirroring placement flips winding; the builder must still face outwards.
    const glm::mat4 placements[] = {glm::mat4(1.0f), translate({3, 1, -2}) * rotateY(30.0f) * rotateX(20.0f),
                                    translate({-1, 2, 0}) * scale3({-1.0f, 1.0f, 1.0f})};
    for (const glm::mat4& m : placements) {
        const glm::vec3 c(m[3]);
        MeshBuilder b;
        b.box(m, {2.0f, 1.0f, 3.0f}, glm::vec4(1), 0.2f);
        expectOutward(b.mesh(), c, "bevelled box");
        MeshBuilder plain;
        plain.box(m, {1.0f, 1.0f, 1.0f}, glm::vec4(1));
        expectOutward(plain.mesh(), c, "box");
        EXPECT_EQ(plain.triangleCount(), 12u);
        MeshBuilder s;
        s.sphere(m, 1.0f, 4, 8, glm::vec4(1));
        expectOutward(s.mesh(), c, "sphere");
        MeshBuilder cy;
        cy.cylinder(m * translate({0, -0.5f, 0}), 0.5f, 1.0f, 8, glm::vec4(1));
        expectOutward(cy.mesh(), c, "cylinder");
    }
}

TEST(RailModels, TrackFollowsEachShapesPathWithRailTopsOnIt) {
    ModelLibrary lib;
    for (int i = 0; i < kRailTypeCount; ++i) {
        const auto type = static_cast<RAIL_TYPE>(i);
        const auto mesh = railMesh(lib, type);
        const auto pts = RailPathDefine::PathVecs(type);
        // Every vertex of the rail heads sits a half gauge beside the path, at most its head's
        // height below it; the heads' tops are at the path's height.
        int heads = 0;
        float top = -1e9f;
        for (const auto& v : mesh->vertices) {
            if (!glm::all(glm::equal(v.color, palette::kRail))) continue;
            ++heads;
            std::size_t k = 0;
            float best = 1e9f;
            for (std::size_t j = 0; j < pts.size(); ++j) {
                const glm::vec3 d = v.position - pts[j];
                const float h = glm::length(glm::vec2(d.x, d.z));
                if (h < best) best = h, k = j;
            }
            EXPECT_NEAR(best, kGauge * 0.5f, 0.08f) << railTypeName(type);
            const float dy = v.position.y - pts[k].y;
            EXPECT_LE(dy, 0.01f) << railTypeName(type);
            EXPECT_GE(dy, -0.2f) << railTypeName(type);
            top = std::max(top, dy);
        }
        EXPECT_GT(heads, 0) << railTypeName(type);
        EXPECT_NEAR(top, kRailTopY, 0.01f) << railTypeName(type);
        // The ballast bank stands on the ground under the lowest point of the path.
        float bank = 1e9f;
        for (const auto& v : mesh->vertices)
            if (glm::all(glm::equal(v.color, palette::kBallast))) bank = std::min(bank, v.position.y);
        EXPECT_NEAR(bank - std::min(0.0f, pts.back().y), kGroundY, 0.02f) << railTypeName(type);
    }
}

TEST(TrainModels, EachCarFitsBetweenItsCouplers) {
    engine::TemplateRegistry reg;
    registerTrainTemplates(reg, std::make_shared<ModelLibrary>(), {});
    for (const TrainParam& p : TrainDefine::Instance().trainParams) {
        struct Row {
            const char* suffix;
            float back, front;  // coupler distances behind and ahead of the car's centre
        };
        const Row rows[] = {{"_01", p.LEAD_L, p.LEAD_R1}, {"_02", p.MIDDLE_L, p.MIDDLE_R}, {"_03", p.REAR_L1, p.REAR_R}};
        for (const Row& r : rows) {
            auto car = reg.build(p.id + r.suffix);
            ASSERT_TRUE(car) << p.id << r.suffix;
            // The whole car, closed nose halves included.
            const engine::Bounds b = worldBounds(*car);
            const float back = r.back * kCarLengthScale, front = r.front * kCarLengthScale;
            EXPECT_GT(b.min.z, -back) << p.id << r.suffix << " reaches into the rear coupler";
            EXPECT_LT(b.max.z, front) << p.id << r.suffix << " reaches into the front coupler";
            EXPECT_GT(b.max.z - b.min.z, 0.85f * (back + front)) << p.id << r.suffix << " leaves a gap";
            EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << p.id << r.suffix << " wheels are not on the rails";
            // The train editor's pictures of the cars are framed to about 2 above the rails.
            EXPECT_LE(b.max.y, 2.01f) << p.id << r.suffix << " stands too tall";
        }
    }
}

// No two trains share an outline: their cars differ in shape, whatever their colours.
TEST(TrainModels, EveryTrainHasAShapeOfItsOwn) {
    engine::TemplateRegistry reg;
    registerTrainTemplates(reg, std::make_shared<ModelLibrary>(), {});
    std::map<std::vector<long>, std::string> seen;
    for (const TrainParam& p : TrainDefine::Instance().trainParams) {
        std::vector<long> outline;  // the vertex positions of its lead and middle cars, in millimetres
        for (const char* suffix : {"_01", "_02"}) {
            auto car = reg.build(p.id + suffix);
            ASSERT_TRUE(car) << p.id << suffix;
            std::vector<engine::MeshRenderer*> rs;
            car->getComponentsInChildren(rs);
            for (auto* r : rs)
                for (const auto& v : r->mesh->vertices)
                    for (int k = 0; k < 3; ++k) outline.push_back(std::lround(v.position[k] * 1000.0f));
            outline.push_back(-1);
        }
        const auto [it, fresh] = seen.emplace(outline, p.id);
        EXPECT_TRUE(fresh) << p.id << " has the shape of " << it->second;
    }
}

// Squares of water laid side by side make one sea: each fills its whole square at the water's
// height, and its shore lies lower, under the neighbour's water.
TEST(SightModels, WaterSquaresJoinWithoutASeam) {
    engine::TemplateRegistry reg;
    registerModelTemplates(reg);
    for (auto [id, w] : {std::pair{"Sight_WaterSquare5x5", 5.0f}, {"Sight_WaterSquare10x10", 10.0f},
                        {"Sight_WaterSquare20x20", 20.0f}, {"Sight_WaterSquare2.5x2.5", 2.5f}}) {
        auto body = reg.build(id);
        ASSERT_TRUE(body) << id;
        std::vector<engine::MeshRenderer*> rs;
        body->getComponentsInChildren(rs);
        ASSERT_EQ(rs.size(), 1u);
        const engine::MeshData& m = *rs[0]->mesh;
        // The water's top: the faces facing up in the water's colour.
        float top = -1e9f;
        for (const auto& v : m.vertices)
            if (v.color == palette::kWater && v.normal.y > 0.99f) top = std::max(top, v.position.y);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            if (v.color == palette::kWater && v.normal.y > 0.99f && std::abs(v.position.y - top) < 1e-4f) {
                lo = glm::min(lo, glm::vec2(v.position.x, v.position.z));
                hi = glm::max(hi, glm::vec2(v.position.x, v.position.z));
            }
            // Nothing outside the square reaches the water's height.
            if (std::abs(v.position.x) > w * 0.5f + 1e-3f || std::abs(v.position.z) > w * 0.5f + 1e-3f)
                EXPECT_LT(v.position.y, top - 0.02f) << id << ": the shore stands as high as the water";
        }
        EXPECT_NEAR(lo.x, -w * 0.5f, 1e-3f) << id;
        EXPECT_NEAR(hi.x, w * 0.5f, 1e-3f) << id;
        EXPECT_NEAR(lo.y, -w * 0.5f, 1e-3f) << id;
        EXPECT_NEAR(hi.y, w * 0.5f, 1e-3f) << id;
    }
}

// A level crossing's barriers, lowered, stay over its road; its road ends at turning circles.
TEST(AttachmentModels, LoweredBarriersStayOverTheirRoad) {
    engine::TemplateRegistry reg;
    registerModelTemplates(reg);
    for (auto [id, halfWidth] : {std::pair{"Crossing1", 1.5f}, {"Crossing2", 2.5f}}) {
        auto root = reg.build(id);
        ASSERT_TRUE(root) << id;
        int bars = 0;
        for (const auto& c : root->children()) {
            const bool left = c->name().rfind("BarL", 0) == 0, right = c->name().rfind("BarR", 0) == 0;
            if (!left && !right) continue;
            ++bars;
            c->setLocalEulerAngles({0, 0, left ? 0.0f : -180.0f});  // lowered, as the crossing turns them
            // A left arm reaches towards -x from its post on the +x side, a right one the other way;
            // the counterweight stays by the post.
            const engine::Bounds b = worldBounds(*c);
            const float reach = left ? -b.min.x : b.max.x, back = left ? b.max.x : -b.min.x;
            EXPECT_LT(reach, halfWidth) << id << " " << c->name() << " reaches past the road";
            EXPECT_LT(back, halfWidth + 1.2f) << id << " " << c->name();
        }
        EXPECT_GE(bars, 2) << id;
    }
}
