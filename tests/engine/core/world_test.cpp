/*
 * Pins down the rules by which a World creates, runs and destroys nodes and components, swaps
 * scenes and builds templates, along with the log's on-off switch. Most tests put a recording
 * component on nodes and compare the shared log with the expected sequence after each step.
 * Activation takes effect within the call, destruction waits for the end of a frame, and a scene
 * load outside a frame happens at once; the tests step frames by hand to keep these apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Writes its tag and the hook's name to a vector shared by several recorders, so the order between
// components shows as well as the order within one. The vector is borrowed, and onDestroy still
// writes to it.
struct Recorder : Component {
    std::vector<std::string>* out;
    std::string tag;
    Recorder(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
    void awake() override { out->push_back(tag + ".awake"); }
    void onEnable() override { out->push_back(tag + ".enable"); }
    void start() override { out->push_back(tag + ".start"); }
    void update() override { out->push_back(tag + ".update"); }
    void lateUpdate() override { out->push_back(tag + ".late"); }
    void onDisable() override { out->push_back(tag + ".disable"); }
    void onDestroy() override { out->push_back(tag + ".destroy"); }
};
}  // namespace

TEST(World, LifecycleOrderWithinFrames) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World w;
    Node* n = w.sceneRoot().addChild("N");
    n->addComponent<Recorder>(&log, "a");
    n->addChild("M")->addComponent<Recorder>(&log, "b");
    // Awake and enable run inside addComponent, before any frame; start waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    log.clear();
    w.frame(1 / 30.f);
    // Each phase finishes for all components before the next begins, so an update can rely on
    // every start having run.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    log.clear();
    // Switching off a node reaches its children too, parent first, and within the call.
    n->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "b.disable"}));
    log.clear();
    w.frame(1 / 30.f);
    EXPECT_TRUE(log.empty());
}

TEST(World, InactiveComponentAwakesOnFirstActivation) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World w;
    Node* n = w.sceneRoot().addChild("N");
    n->setActive(false);
    n->addComponent<Recorder>(&log, "a");
    // Awake is held back as well as enable, so a component on an inactive node has not run any of
    // its hooks yet.
    EXPECT_TRUE(log.empty());
    n->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
}

TEST(World, DestructionAtEndOfFrameEmptiesHandles) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World w;
    Node* n = w.sceneRoot().addChild("N");
    auto* rec = n->addComponent<Recorder>(&log, "a");
    // A Ref turns empty once its target is freed, where the raw pointers n, rec and child would
    // dangle.
    Ref<Node> ref(n);
    Ref<Recorder> cref(rec);
    Node* child = n->addChild("C");
    Ref<Node> childRef(child);
    w.frame(0.1f);
    n->destroy();
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_EQ(w.sceneRoot().find("N"), n);
    // The destroy was asked for between frames, so it is carried out at the end of this one and
    // takes the component and the child node along.
    w.frame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(w.sceneRoot().find("N"), nullptr);
    EXPECT_EQ(log.back(), "a.destroy");
}

TEST(World, ComponentDestroyLeavesNode) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World w;
    Node* n = w.sceneRoot().addChild("N");
    auto* rec = n->addComponent<Recorder>(&log, "a");
    rec->destroy();
    w.frame(0.1f);
    // rec points to freed memory by now, so the check asks the node instead.
    EXPECT_EQ(n->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(w.sceneRoot().find("N"), n);
}

TEST(World, ScenesReplaceAndPersistentRootSurvives) {
    World w;
    std::vector<std::string> order;
    w.addBeforeFirstSceneLoad([&](World& ww) {
        order.push_back("before");
        // This hangs outside the scene root, which is why it is still found after the second load
        // has replaced the scene.
        ww.persistentRoot().addChild("Sound");
    });
    w.addAfterFirstSceneLoad([&](World&) { order.push_back("after"); });
    w.registerScene("Title", [&](World&, Node& root) {
        order.push_back("title");
        root.addChild("TitleThing");
    });
    w.registerScene("Game", [&](World&, Node& root) { root.addChild("GameThing"); });
    w.loadScene("Title");
    EXPECT_EQ(order, (std::vector<std::string>{"before", "title", "after"}));
    EXPECT_NE(w.findNode("TitleThing"), nullptr);
    // Taken as a handle because the next load frees the node; only a Ref can then be asked whether
    // it is gone.
    Ref<Node> titleThing(w.findNode("TitleThing"));
    w.frame(0.1f);
    w.loadScene("Game");  // outside a frame: at once
    EXPECT_FALSE(titleThing);
    EXPECT_NE(w.findNode("GameThing"), nullptr);
    EXPECT_NE(w.findNode("Sound"), nullptr);
    EXPECT_EQ(w.sceneName(), "Game");
}

TEST(World, FindFirstSkipsInactive) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World w;
    Node* a = w.sceneRoot().addChild("A");
    auto* ra = a->addComponent<Recorder>(&log, "a");
    Node* b = w.sceneRoot().addChild("B");
    auto* rb = b->addComponent<Recorder>(&log, "b");
    EXPECT_EQ(w.findFirst<Recorder>(), ra);
    a->setActive(false);
    // The component on A still exists, but its inactive node takes it out of the search.
    EXPECT_EQ(w.findFirst<Recorder>(), rb);
}

TEST(World, TemplatesBuildNamedSubtrees) {
    World w;
    w.templates().add("S0", [](Node& root) { root.addChild("AxisOfRotation")->addChild("RailPath"); });
    // The builder gets a fresh node, already placed under the given parent and named after the
    // template, and adds only what belongs below it.
    Node* r = w.templates().instantiate("S0", &w.sceneRoot());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name(), "S0");
    EXPECT_NE(r->find("AxisOfRotation/RailPath"), nullptr);
    EXPECT_EQ(w.templates().instantiate("Nope", &w.sceneRoot()), nullptr);
}

TEST(Log, SwitchSilencesDeveloperLinesButNotWarningsOrErrors) {
    LogCapture cap;
    Log::info("one");
    Log::setEnabled(false);
    Log::info("two");
    // The switch goes by channel and not by level: a developer line is silenced even as an error,
    // while Log::error still gets through.
    Log::developer(LogLevel::Error, "three");
    Log::warning("four");
    Log::error("five");
    // The switch is shared by the whole process, so it has to be on again for the tests that
    // follow.
    Log::setEnabled(true);
    EXPECT_TRUE(cap.contains("one"));
    EXPECT_FALSE(cap.contains("two"));
    EXPECT_FALSE(cap.contains("three"));
    EXPECT_TRUE(cap.contains("four"));
    EXPECT_TRUE(cap.contains("five"));
}

namespace {
// Takes a node of the same scene with it when destroyed, as a train takes its buttons.
struct TakesAlong : Component {
    // A handle and not a pointer, as the button may be freed before its train.
    Ref<Node> other;
    void onDestroy() override {
        if (Node* n = other.get()) n->destroy();
    }
};
}  // namespace

TEST(World, ADestroyAskedForWhileASceneUnloadsIsDroppedWithTheScene) {
    World w;
    w.registerScene("A", [](World&, Node& root) {
        Node* button = root.addChild("Button");
        root.addChild("Train")->addComponent<TakesAlong>()->other = button;
    });
    w.registerScene("B", [](World&, Node& root) { root.addChild("Other"); });
    w.loadScene("A");
    w.frame(0.1f);
    w.loadScene("B");  // the train's request names a node freed with scene A
    // A request left over from the unload would be carried out at the end of this frame, on a node
    // that no longer exists.
    w.frame(0.1f);
    EXPECT_NE(w.findNode("Other"), nullptr);
    EXPECT_EQ(w.findNode("Button"), nullptr);
}
