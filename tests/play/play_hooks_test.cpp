// The models carry the play scene's behaviours: a shipped stage's level crossings close and
// open their barriers, flash their lights and ring their bells, point levers turn, wheels
// keep gondolas level and opening noses swing their halves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "play/play_model_hooks.h"
#include "support/scene_fixture.h"
#include "content/models/stage_preview.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "play/crossing.h"
#include "play/ferriswheel1.h"
#include "play/point_switch.h"
#include "play/catalogue/train_define.h"
#include "play/shinkansen.h"
#include "shell/define.h"
#include "shell/sound_manager.h"
#include "track/pin.h"
#include "track/rail.h"

using namespace Velorin::Kivuto;
namespace fs = std::filesystem;

namespace {

// The shipped models with their play behaviours, in the scene fixture's World.
struct PlayScene : testsupport::SceneFixture {
    StagePreview preview{world, playModelHooks()};
    void run(float seconds) { SceneFixture::run(seconds); }
    PlayScene() {
        // The scene's sounds come from the sound manager: stand-in clips named as asked.
        engine::Node* n = world.persistentRoot().addChild("SoundManager");
        n->addComponent<engine::AudioSource>(&audio);
        n->addComponent<SoundManager>()->setExtraClips([](std::string_view name) {
            return engine::AudioClip::fromFloat(std::string(name), std::vector<float>(4000, 0.1f), 1, 8000);
        });
    }
    engine::NullAudioDevice& device() { return static_cast<engine::NullAudioDevice&>(audio.device()); }
};

fs::path stageDir() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return fs::path(src ? src : ".") / "assets" / "WorldTemplate";
}

// Where a barrier's arm reaches, relative to its pivot, along its parent's x axis.
float armReach(const engine::Node& bar) { return (bar.localRotation() * glm::vec3(-1, 0, 0)).x; }

}  // namespace

TEST(PlayModels, ShippedCrossingsCloseAcrossTheRoadRingingTheirBellsAndOpenAgain) {
    if (!fs::exists(stageDir() / "stage8.data")) GTEST_SKIP() << "stage8 is not shipped yet";
    PlayScene s;
    ASSERT_TRUE(s.preview.load(stageDir(), "stage8")) << s.preview.error();
    std::vector<Crossing*> crossings;
    for (const auto& r : s.preview.result().rails)
        if (r && r->isCrossing()) {
            auto* c = dynamic_cast<Crossing*>(r->crossing.get());
            ASSERT_TRUE(c) << "a crossing rail without the crossing behaviour";
            crossings.push_back(c);
        }
    ASSERT_FALSE(crossings.empty());
    for (Crossing* c : crossings) {
        for (auto& b : c->BarArrL) EXPECT_NEAR(std::abs(armReach(*b)), 0.0f, 1e-3f) << "raised at rest";
    }
    // A train on the crossing asks it to close every frame.
    for (int frame = 0; frame < 132; ++frame) {
        for (Crossing* c : crossings) c->BarClose();
        s.world.frame(1.0f / 60.0f);
    }
    for (Crossing* c : crossings) {
        // Closed, the left arms reach back across the road (-x) and the right ones forward.
        for (auto& b : c->BarArrL) EXPECT_NEAR(armReach(*b), -1.0f, 1e-3f);
        for (auto& b : c->BarArrR) EXPECT_NEAR(armReach(*b), 1.0f, 1e-3f);
        int lit = 0;
        for (auto* list : {&c->LightArrL, &c->LightArrR})
            for (auto& l : *list) lit += l->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, static_cast<int>(c->LightArrL.size())) << "one lamp group glows at a time";
        // The bell rings on the crossing's own source all the while the barriers are down.
        const engine::AudioSource* bell = c->CrossingSe ? c->CrossingSe->as_Open.get() : nullptr;
        ASSERT_TRUE(bell);
        ASSERT_TRUE(bell->clip());
        EXPECT_EQ(bell->clip()->name(), "CrossingBell");
        EXPECT_TRUE(bell->isPlaying());
        EXPECT_TRUE(bell->loop());
    }
    int rung = 0;
    for (const auto& r : s.device().requests()) rung += r.clip == "CrossingBell" && r.loop ? 1 : 0;
    EXPECT_EQ(rung, static_cast<int>(crossings.size())) << "each bell starts once while its crossing stays closed";
    s.run(3.5f);  // left alone: opens after its hold and raises the arms again
    for (Crossing* c : crossings) {
        EXPECT_FALSE(c->isLighting);
        for (auto& b : c->BarArrL) EXPECT_NEAR(std::abs(armReach(*b)), 0.0f, 1e-3f);
        for (auto* list : {&c->LightArrL, &c->LightArrR})
            for (auto& l : *list) EXPECT_FALSE(l->activeSelf());
        EXPECT_FALSE(c->CrossingSe->as_Open->isPlaying()) << "the bell rings on after the barriers rose";
    }
}

TEST(PlayModels, LeversWheelsAndNosesMove) {
    PlayScene s;
    engine::Node& root = s.world.sceneRoot();
    engine::Node* pin = s.world.templates().instantiate("Pin", &root);
    auto* lever = pin->find("Point/PointCollider")->getComponent<PointSwitch>();
    ASSERT_TRUE(lever);
    s.run(0.1f);
    lever->TurnLeft();
    s.run(1.0f);
    EXPECT_NEAR(lever->Bar->localEulerAngles().x, 35.0f, 0.5f);
    EXPECT_TRUE(lever->PointTurnLeftCylinder->activeSelf());
    EXPECT_FALSE(lever->PointTurnRightCylinder->activeSelf());

    engine::Node* wheel = s.world.templates().instantiate("Sight_FerrisWheel1", &root);
    auto* fw = wheel->getComponent<Ferriswheel1>();
    ASSERT_TRUE(fw);
    fw->Play();
    s.run(10.0f);
    EXPECT_GT(std::abs(fw->z), 20.0f);
    for (auto& chair : fw->ChairArr) EXPECT_GT((chair->rotation() * glm::vec3(0, 1, 0)).y, 0.999f) << "a gondola tips";

    engine::Node* car = s.world.templates().instantiate("Type205_01", &root);
    auto* nose = car->getComponent<Shinkansen>();
    ASSERT_TRUE(nose);
    EXPECT_EQ(nose->type, Shinkansen::Type::T205);
    nose->Open();
    const glm::vec3 l = nose->t_left->localRotation() * glm::vec3(0, 0, 1);
    const glm::vec3 r = nose->t_right->localRotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(l.x, -0.9f) << "the left half swings out to the left";
    EXPECT_GT(r.x, 0.9f);
}

// Every opening nose is one rounded tip when closed, and its two halves swing visibly
// further apart half open and further still fully open, baring the coupler between them.
TEST(PlayModels, OpeningNosesShowTheirThreePosesApart) {
    PlayScene s;
    engine::Node& root = s.world.sceneRoot();
    for (const TrainParam& p : TrainDefine::Instance().trainParams) {
        if (!p.canOpen) continue;
        SCOPED_TRACE(p.id);
        engine::Node* car = s.world.templates().instantiate(p.id + "_01", &root);
        auto* nose = car->getComponent<Shinkansen>();
        ASSERT_TRUE(nose && nose->t_left && nose->t_right);
        const engine::Bounds body = worldBounds(*car);
        std::vector<float> reach, span;  // how far forward the halves reach, how wide they stand
        for (float val : {0.0f, 0.5f, 1.0f}) {
            nose->applyState(val);
            const engine::Bounds l = worldBounds(*nose->t_left), r = worldBounds(*nose->t_right);
            reach.push_back(std::max(l.max.z, r.max.z));
            span.push_back(r.max.x - l.min.x);
            if (val == 0.0f) {
                // Closed, the halves meet on the centre line and make the front of the nose.
                EXPECT_NEAR(l.max.x, 0.0f, 0.02f);
                EXPECT_NEAR(r.min.x, 0.0f, 0.02f);
                EXPECT_GT(std::max(l.max.z, r.max.z), body.max.z - 0.1f);
            }
        }
        nose->applyState(0.0f);
        EXPECT_LT(reach[1], reach[0] - 0.1f) << "half open looks closed";
        EXPECT_LT(reach[2], reach[1] - 0.1f) << "open looks half open";
        EXPECT_GT(span[1], span[0] + 0.2f) << "half open, the halves do not part";
        EXPECT_GT(span[2], body.size().x * 0.9f) << "open, the halves do not stand beside the nose";
        car->destroy();
    }
}
