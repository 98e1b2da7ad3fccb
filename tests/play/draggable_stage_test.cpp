/*
 * Sends one finger's press, moves and release through the real input and event systems and checks
 * what reaches the drag target. The events land on a stretched image carrying DraggableStage,
 * which passes them to a FakeCreation elsewhere in the scene that the test never hands to it. The
 * fake writes each call down as a word and an x position, so one comparison covers kind, order and
 * place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "play/draggable_stage.h"

using namespace Velorin::Kivuto;

namespace {

struct FakeCreation : engine::Component, StageDragTarget {
    std::vector<std::string> calls;
    void add(const char* what, glm::vec2 p) { calls.push_back(std::string(what) + " " + std::to_string(int(p.x))); }
    // A call that carries a train gets a different word, so the plain "begin" expected below also
    // says that no train was passed.
    void BeginDrag(engine::Node* train, glm::vec2 p) override { add(train ? "begin-with-train" : "begin", p); }
    void Drag(glm::vec2 p) override { add("drag", p); }
    void EndDrag(glm::vec2 p) override { add("end", p); }
    void PointerDown(glm::vec2 p) override { add("down", p); }
    void PointerUp(glm::vec2 p) override { add("up", p); }
};

TEST(DraggableStage, PassesEveryPointerEventWithItsScreenPositionToTheCreationController) {
    engine::World world;
    engine::Input input;
    input.setScreenSize({1280, 720});
    engine::EventSystem events(input);
    world.addSystem(&events);
    engine::Node* canvas = world.sceneRoot().addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Node* bg = canvas->addChild("TrainListBackground");
    engine::RectTransform::of(bg)->stretch();
    bg->addComponent<engine::Image>();
    bg->addComponent<DraggableStage>();
    auto* creation = world.sceneRoot().addChild("CreationController")->addComponent<FakeCreation>();

    auto frame = [&](auto inject) {
        input.beginFrame();
        inject();
        world.frame(1.0f / 60.0f);
    };
    frame([&] { input.pointerDown(0, {100, 300}); });
    frame([&] { input.pointerMove(0, {160, 300}); });
    frame([&] { input.pointerMove(0, {220, 300}); });
    frame([&] { input.pointerUp(0, {220, 300}); });
    // The event system is a local declared after the world and so is destroyed before it; the
    // world must let go of it first.
    world.removeSystem(&events);
    // Four inputs give six calls: the first move both begins the drag and drags at 160, and the
    // release reports up before end.
    const std::vector<std::string> want = {"down 100", "begin 160", "drag 160", "drag 220", "up 220", "end 220"};
    EXPECT_EQ(creation->calls, want);
}

}  // namespace
