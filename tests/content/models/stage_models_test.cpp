// The eight shipped stages build with these models: every rail shape, attachment and
// scenery id they use has a drawn template, a train lies on the start rail, track ends have
// buffer stops and tunnels a mouth at each end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/models/stage_preview.h"
#include "engine/render/mesh_renderer.h"
#include "track/pin.h"
#include "track/rail.h"
#include "track/rail_attachment_define.h"
#include "track/sight_define.h"

using namespace Velorin::Kivuto;
namespace fs = std::filesystem;

namespace {

fs::path stageDir() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return fs::path(src ? src : ".") / "assets" / "WorldTemplate";
}

std::vector<std::string> stageIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 8; ++i)
        if (fs::exists(stageDir() / ("stage" + std::to_string(i) + ".data"))) ids.push_back("stage" + std::to_string(i));
    return ids;
}

nlohmann::json readData(const std::string& id) {
    std::ifstream in(stageDir() / (id + ".data"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() >= 3) text.erase(0, 3);  // the leading byte-order mark
    return nlohmann::json::parse(text, nullptr, false);
}

std::size_t triangles(const engine::Node& n) {
    std::vector<engine::MeshRenderer*> rs;
    n.getComponentsInChildren(rs);
    std::size_t t = 0;
    for (auto* r : rs) t += r->mesh ? r->mesh->triangleCount() : 0;
    return t;
}

class Stage : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Stage, BuildsWithEveryPieceDrawn) {
    const std::string id = GetParam();
    const nlohmann::json data = readData(id);
    ASSERT_FALSE(data.is_discarded()) << id;

    engine::World world;
    StagePreview preview(world);
    ASSERT_TRUE(preview.load(stageDir(), id)) << preview.error();
    const StageBuildResult& r = preview.result();
    ASSERT_EQ(r.rails.size(), data["rails"].size());

    // Every rail shows its model; every catalogued attachment was hung and draws.
    std::size_t knownAttachments = 0;
    for (const auto& rd : data["rails"]) {
        const std::string a = rd.value("rail_attachment_id", "");
        if (!a.empty() && RailAttachmentDefine::Instance().GetRailAttachmentParam(a)) ++knownAttachments;
    }
    for (const auto& rail : r.rails) {
        ASSERT_TRUE(rail && rail->railGO);
        EXPECT_GT(triangles(*rail->railGO), 20u) << id << " rail model " << rail->railGO->name();
    }
    // Station trimming may clear some attachment ids, never add one.
    EXPECT_LE(r.attachments.size(), knownAttachments) << id;
    EXPECT_GT(r.attachments.size(), 0u) << id;
    for (const auto& a : r.attachments) {
        ASSERT_TRUE(a);
        EXPECT_GT(triangles(*a), 10u) << id << " attachment " << a->name();
    }
    std::size_t knownSights = 0;
    for (const auto& sd : data["independent_sights"])
        if (SightDefine::Instance().GetSightParam(sd.value("sight_string_id", ""))) ++knownSights;
    EXPECT_EQ(r.sights.size(), knownSights) << id;
    for (const auto& s : r.sights) {
        ASSERT_TRUE(s);
        EXPECT_GT(triangles(*s->node()), 10u) << id << " scenery " << s->sightName;
    }
    EXPECT_EQ(preview.placeTrain("Type201", 4), 4) << id;
}

INSTANTIATE_TEST_SUITE_P(Shipped, Stage, ::testing::ValuesIn(stageIds()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Stage);

// Every track end has a buffer stop facing the track, and every run of tunnel rails is one
// hill with a mouth at each end.
TEST_P(Stage, TrackEndsHaveBufferStopsAndTunnelsTwoMouths) {
    engine::World world;
    StagePreview preview(world);
    ASSERT_TRUE(preview.load(stageDir(), GetParam())) << preview.error();
    const StageBuildResult& r = preview.result();
    int ends = 0;
    for (const auto& pin : r.pins) {
        engine::Node* stop = pin->node()->find("BufferStop");
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->activeSelf(), pin->tips.size() == 1);
        if (pin->tips.size() != 1) continue;
        ++ends;
        // Its +x points out of the track: away from the rail that ends here.
        const Rail* rail = pin->tips.front()->getRail();
        const glm::vec3 into = rail->railPath->getPoint(0.5f * rail->railPath->length()).position - pin->node()->position();
        const glm::vec3 out = stop->rotation() * glm::vec3(1, 0, 0);
        EXPECT_LT(glm::dot(glm::normalize(glm::vec2(into.x, into.z)), glm::normalize(glm::vec2(out.x, out.z))), -0.9f)
            << GetParam() << ": the buffer stop at (" << pin->node()->position().x << ", " << pin->node()->position().z
            << ") does not face its track";
    }
    EXPECT_GE(ends, 2) << "the line's two ends";

    auto tunnel = [](const Rail* rail) { return rail && rail->railAttachmentId && rail->railAttachmentId->rfind("Tunnel", 0) == 0; };
    int runs = 0, mouths = 0;
    for (const auto& a : r.attachments) {
        if (a->name().rfind("Tunnel", 0) != 0) continue;
        const Rail* rail = a->getComponentInParent<Rail>();
        const Pin* before = rail->getStartTip()->belongPin.get();
        const Tip* prev = before && before->tips.size() == 2 ? before->getOppositeTip(rail->getStartTip()) : nullptr;
        if (!tunnel(prev ? prev->getRail() : nullptr)) ++runs;
        for (const char* m : {"PortalStart", "PortalEnd"})
            if (engine::Node* n = a->find(m); n && n->activeSelf()) ++mouths;
    }
    EXPECT_EQ(mouths, 2 * runs) << GetParam();
}
