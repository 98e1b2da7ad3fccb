/*
 * Checks how components limited to one live copy per type register, give way to an earlier copy
 * and end with their scene, and how the template holder, which follows the same rule, turns names
 * into nodes. The tests add components to a world and ask the type's static Instance() which one
 * counts. A duplicate is at first only marked for removal and goes during the next frame, so
 * destroyPending() is checked before frame() is called.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "shell/singleton_component.h"
#include "shell/template_holder.h"

using namespace Velorin::Kivuto;

namespace {
// Instance() is kept per type, so Absent can stay without an instance while other tests register
// Panel and Keeper.
struct Panel : SingletonComponent<Panel> {};
struct Absent : SingletonComponent<Absent> {};
struct Keeper : SingletonComponent<Keeper> {};
}  // namespace

TEST(SingletonComponent, FirstCopyRegistersAndSecondRemovesItselfWithLog) {
    engine::World w;
    engine::LogCapture log;
    auto* first = w.sceneRoot().addChild("First")->addComponent<Panel>();
    engine::Node* secondNode = w.sceneRoot().addChild("Second");
    auto* second = secondNode->addComponent<Panel>();
    EXPECT_EQ(Panel::Instance(), first);
    EXPECT_TRUE(second->destroyPending());
    ASSERT_EQ(log.lines().size(), 1u);
    // The one log line names both the type and the node that holds the registered copy.
    EXPECT_NE(log.lines()[0].find("Panel"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("First"), std::string::npos);
    w.frame(0.1f);
    // Only the component goes, not the object that carried it.
    EXPECT_EQ(w.sceneRoot().find("Second"), secondNode);
    EXPECT_EQ(secondNode->getComponent<Panel>(), nullptr);
    EXPECT_EQ(Panel::Instance(), first);
}

TEST(SingletonComponent, MissingInstanceGivesNoneAndLogsOnlyWhenLogging) {
    engine::World w;
    engine::LogCapture log;
    EXPECT_EQ(Absent::Instance(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the type's name.
    EXPECT_EQ(log.lines()[0].rfind("Absent", 0), 0u);
    // The second lookup also gives null but adds no line, so the count below stays at 1.
    engine::Log::setEnabled(false);
    EXPECT_EQ(Absent::Instance(), nullptr);
    engine::Log::setEnabled(true);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SingletonComponent, ReturningToASceneGivesItsNewComponent) {
    engine::World w;
    w.registerScene("A", [](engine::World&, engine::Node& root) { root.addChild("P")->addComponent<Panel>(); });
    w.registerScene("B", [](engine::World&, engine::Node& root) { root.addChild("Other"); });
    w.loadScene("A");
    Panel* firstVisit = Panel::Instance();
    ASSERT_NE(firstVisit, nullptr);
    // The Ref turns false once its component is destroyed, so the test can see that it is gone
    // without touching firstVisit, which dangles after the next load.
    engine::Ref<Panel> firstRef(firstVisit);
    w.loadScene("B");
    EXPECT_FALSE(firstRef);
    {
        engine::LogCapture log;
        EXPECT_EQ(Panel::Instance(), nullptr);
    }
    w.loadScene("A");
    Panel* secondVisit = Panel::Instance();
    ASSERT_NE(secondVisit, nullptr);
    // Compared with the node in the current scene and not with firstVisit, because a new object
    // may be given the old one's address.
    EXPECT_EQ(secondVisit, w.sceneRoot().find("P")->getComponent<Panel>());
}

TEST(SingletonComponent, DontDestroyOnLoadKeepsTheCarrierAcrossScenes) {
    engine::World w;
    w.registerScene("B", [](engine::World&, engine::Node&) {});
    // The layout sets the flag before the component wakes, so build it inactive first.
    w.loadScene("B");
    engine::Node* n = w.sceneRoot().addChild("Keep");
    n->setActive(false);
    auto* keeper = n->addComponent<Keeper>();
    keeper->dontDestroyOnLoad = true;
    n->setActive(true);
    w.loadScene("B");
    EXPECT_EQ(Keeper::Instance(), keeper);
    // The carrier was moved from the scene root to the persistent root, which is how it outlives
    // the load.
    EXPECT_EQ(n->parent(), &w.persistentRoot());
}

TEST(TemplateHolder, SecondHolderRemovesItselfAndFirstStays) {
    engine::World w;
    auto* first = w.sceneRoot().addChild("Holder")->addComponent<TemplateHolder>();
    auto* second = w.sceneRoot().addChild("Holder2")->addComponent<TemplateHolder>();
    EXPECT_EQ(TemplateHolder::Instance(), first);
    EXPECT_TRUE(second->destroyPending());
    w.frame(0.1f);
    EXPECT_EQ(TemplateHolder::Instance(), first);
    // Once its scene is gone, the next scene's holder registers.
    w.registerScene("Next", [](engine::World&, engine::Node& root) { root.addChild("H")->addComponent<TemplateHolder>(); });
    w.loadScene("Next");
    EXPECT_EQ(TemplateHolder::Instance(), w.sceneRoot().find("H")->getComponent<TemplateHolder>());
}

TEST(TemplateHolder, ResolvesTemplatesByNameThroughTheWorld) {
    engine::World w;
    w.templates().add("Type12_01", [](engine::Node& root) { root.addChild("Body"); });
    auto* holder = w.sceneRoot().addChild("Holder")->addComponent<TemplateHolder>();
    holder->wagonTypeTemplates = {"Type03_01", "Type12_01"};
    holder->railTemplates = {"S0", "C1"};
    holder->trainParent = w.sceneRoot().addChild("Trains");

    // The lookup only checks the holder's list and gives a pointer to the name, or null if it is
    // not listed. Making the node is a separate step that uses the templates registered with the
    // world.
    const std::string* body = holder->findWagonTypeTemplate("Type12_01");
    ASSERT_NE(body, nullptr);
    engine::Node* made = holder->instantiate(*body, holder->trainParent.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Type12_01");
    EXPECT_NE(made->find("Body"), nullptr);

    EXPECT_EQ(holder->findWagonTypeTemplate("Type99_01"), nullptr);
    EXPECT_EQ(holder->instantiate("Type03_01", nullptr), nullptr);  // listed but not registered
    // The list has two entries, so index 1 gives "C1", while 2 (one past the end) and -1 give null
    // instead of reading outside it.
    ASSERT_NE(holder->railTemplateFor(1), nullptr);
    EXPECT_EQ(*holder->railTemplateFor(1), "C1");
    EXPECT_EQ(holder->railTemplateFor(2), nullptr);
    EXPECT_EQ(holder->railTemplateFor(-1), nullptr);
}
