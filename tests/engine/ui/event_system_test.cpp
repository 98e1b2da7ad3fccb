#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/world_raycaster.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {
struct FakeWorldRaycaster : WorldRaycaster {
    Node* target = nullptr;
    int calls = 0;
    Node* raycast(glm::vec2) override {
        ++calls;
        return target;
    }
};

struct Hover : Component, IPointerEnterHandler, IPointerExitHandler {
    std::vector<std::string>* out;
    explicit Hover(std::vector<std::string>* o) : out(o) {}
    void onPointerEnter(PointerEventData&) override { out->push_back(node()->name() + ".enter"); }
    void onPointerExit(PointerEventData&) override { out->push_back(node()->name() + ".exit"); }
};
}  // namespace

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, TopMostElementThatTakesTouchesGetsThem) {
    // Two overlapping images; the later one in the tree is on top.
    struct Case {
        const char* what;
        void (*setup)(Node* top);
        const char* expected;  // who gets the down
    } cases[] = {
        {"top is on top", [](Node*) {}, "Top.down"},
        {"transparent image still catches", [](Node* t) { t->getComponent<Image>()->color.a = 0; }, "Top.down"},
        {"not a raycast target", [](Node* t) { t->getComponent<Image>()->raycastTarget = false; }, "Bottom.down"},
        {"group lets touches through",
         [](Node* t) { t->addComponent<CanvasGroup>()->blocksRaycasts = false; }, "Bottom.down"},
        {"group at alpha 0", [](Node* t) { t->addComponent<CanvasGroup>()->alpha = 0; }, "Bottom.down"},
        {"parent group at alpha 0",
         [](Node* t) { t->parent()->addComponent<CanvasGroup>()->alpha = 0; }, "Bottom.down"},
        {"inactive", [](Node* t) { t->setActive(false); }, "Bottom.down"},
        {"disabled image", [](Node* t) { t->getComponent<Image>()->setEnabled(false); }, "Bottom.down"},
        {"not interactable still blocks",
         [](Node* t) { t->addComponent<CanvasGroup>()->interactable = false; }, "Top.down"},
    };
    for (const auto& c : cases) {
        Node* holder = canvas->node()->addChild("Holder");
        Node* bottom = element(canvas->node(), "Bottom", {0, 0}, {200, 200});
        bottom->setSiblingIndex(0);
        Node* top = element(holder, "Top", {10, 0});
        record(bottom);
        record(top);
        c.setup(top);
        down({0, 0});
        up({0, 0});
        auto got = take();
        ASSERT_FALSE(got.empty()) << c.what;
        EXPECT_EQ(got.front(), c.expected) << c.what;
        holder->destroy();
        bottom->destroy();
        idle();
    }
}

TEST_F(EventSystemTest, ClickOnlyWhenDownAndUpOnTheSameElement) {
    record(element("A", {-200, 0}));
    record(element("B", {200, 0}));
    tap({-200, 0});
    EXPECT_EQ(take(), (Log{"A.down", "A.up", "A.click"}));
    // Released over another element: the up still goes to the pressed one, no click.
    down({-200, 0});
    up({200, 0});
    EXPECT_EQ(take(), (Log{"A.down", "A.up"}));
    // Released over nothing.
    down({-200, 0});
    up({0, 300});
    EXPECT_EQ(take(), (Log{"A.down", "A.up"}));
    // Down and up within one frame (a quick tap or a script) is a click too.
    input.beginFrame();
    input.pointerDown(4, screen({200, 0}));
    input.pointerUp(4, screen({200, 0}));
    frame();
    EXPECT_EQ(take(), (Log{"B.down", "B.up", "B.click"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
    Node* button = element("Button", {0, 0}, {200, 80});
    Node* icon = element(button, "Icon", {0, 0}, {40, 40});  // no handler of its own
    record(button);
    tap({0, 0});
    EXPECT_EQ(take(), (Log{"Button.down", "Button.up", "Button.click"}));
    // The press is taken by the child; the click handler above is another node.
    struct DownOnly : Component, IPointerDownHandler {
        std::vector<std::string>* out;
        explicit DownOnly(std::vector<std::string>* o) : out(o) {}
        void onPointerDown(PointerEventData&) override { out->push_back("Icon.down"); }
    };
    icon->addComponent<DownOnly>(&log);
    tap({0, 0});
    EXPECT_EQ(take(), (Log{"Icon.down"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenInteractable) {
    auto* button = element("Play", {0, 0})->addComponent<Button>();
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), Selectable::State::Disabled);
    button->interactable = true;
    auto* group = canvas->node()->addComponent<CanvasGroup>();
    group->interactable = false;
    tap({0, 0});
    button->press();
    EXPECT_EQ(clicks, 1);
    group->interactable = true;

    // Held: pressed while the finger is on it; leaving it releases the look, not the press.
    down({0, 0});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    EXPECT_NE(button->tint(), button->colors.normal);
    move({0, 200});
    EXPECT_FALSE(button->isPressed());
    move({0, 10});
    EXPECT_TRUE(button->isPressed());
    up({0, 10});
    EXPECT_EQ(button->state(), Selectable::State::Normal);  // a finger leaves no hover
    EXPECT_EQ(clicks, 2);  // it moved past the threshold, but nothing here takes drags
}

TEST_F(EventSystemTest, DragStaysWithTheElementItBeganOn) {
    record(element("Card", {-200, 0}));
    record(element("Other", {200, 0}));
    down({-200, 0});
    move({-195, 0});  // under the threshold: no drag yet
    EXPECT_EQ(take(), (Log{"Card.down"}));
    move({-150, 0});
    move({200, 0});  // over the other element now
    move({200, 0});  // no movement: no drag event
    up({200, 0});
    EXPECT_EQ(take(), (Log{"Card.begin", "Card.drag", "Card.drag", "Card.up", "Card.end"}));

    // A short wobble is still a click.
    down({-200, 0});
    move({-196, 3});
    up({-196, 3});
    EXPECT_EQ(take(), (Log{"Card.down", "Card.up", "Card.click"}));
}

TEST_F(EventSystemTest, DragTakenByAParentEndsThePressWithoutAClick) {
    // A button inside a scrolling list: dragging the list cancels the button.
    Node* list = element("List", {0, 0}, {600, 400});
    record(list);
    struct Press : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        std::vector<std::string>* out;
        explicit Press(std::vector<std::string>* o) : out(o) {}
        void onPointerDown(PointerEventData&) override { out->push_back("Item.down"); }
        void onPointerUp(PointerEventData&) override { out->push_back("Item.up"); }
        void onPointerClick(PointerEventData&) override { out->push_back("Item.click"); }
    };
    element(list, "Item", {0, 0})->addComponent<Press>(&log);
    down({0, 0});
    move({0, 50});
    up({0, 50});
    EXPECT_EQ(take(), (Log{"Item.down", "List.begin", "Item.up", "List.drag", "List.end"}));
}

TEST_F(EventSystemTest, UntouchedCanvasFallsThroughToTheWorld) {
    FakeWorldRaycaster picker;
    events.addWorldRaycaster(&picker);
    events.addWorldRaycaster(&picker);  // added once only
    Node* train = world.sceneRoot().addChild("Train");
    Node* body = train->addChild("AxisOfRotation")->addChild("Body2");
    record(train);  // handler on a parent of the node hit
    picker.target = body;
    record(element("Menu", {-500, 300}));

    tap({0, 0});
    EXPECT_EQ(take(), (Log{"Train.down", "Train.up", "Train.click"}));
    EXPECT_FALSE(events.isPointerOverUi(1));
    EXPECT_EQ(picker.calls, 2);  // at the down and at the up only

    // Over the canvas element the world is not asked.
    tap({-500, 300});
    EXPECT_EQ(take(), (Log{"Menu.down", "Menu.up", "Menu.click"}));
    EXPECT_EQ(picker.calls, 2);

    // A drag begun on a world object stays with it.
    down({0, 0});
    picker.target = nullptr;
    move({0, 100});
    up({-500, 300});
    EXPECT_EQ(take(), (Log{"Train.down", "Train.begin", "Train.drag", "Train.up", "Train.end"}));

    events.removeWorldRaycaster(&picker);
    picker.target = body;
    tap({0, 0});
    EXPECT_TRUE(take().empty());
}

TEST_F(EventSystemTest, CanvasOrderAndMasks) {
    record(element("Back", {0, 0}));
    // A canvas earlier in the tree but with a higher sorting order is on top.
    Node* overlay = world.persistentRoot().addChild("Overlay");
    auto* overlayCanvas = overlay->addComponent<Canvas>();
    overlayCanvas->sortingOrder = 5;
    record(element(overlay, "Front", {0, 0}));
    tap({0, 0});
    EXPECT_EQ(take().front(), "Front.down");
    overlayCanvas->sortingOrder = 0;  // equal orders: the later canvas (the scene's) wins
    tap({0, 0});
    EXPECT_EQ(take().front(), "Back.down");

    // A row scrolled out of its viewport is cut off by the viewport's mask.
    Node* viewport = element("Viewport", {300, 0}, {100, 100});
    viewport->getComponent<Image>()->raycastTarget = false;
    viewport->addComponent<RectMask>();
    record(element(viewport, "Row", {0, 0}, {300, 50}));
    tap({300, 0});
    EXPECT_EQ(take().front(), "Row.down");
    tap({420, 0});  // on the row, outside the viewport
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(events.raycastUi(world, screen({420, 0})), nullptr);
    EXPECT_EQ(events.raycastUi(world, screen({300, 0}))->name(), "Row");
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsUpTheTree) {
    Node* panel = element("Panel", {0, 0}, {600, 300});
    Node* a = element(panel, "A", {-100, 0});
    Node* b = element(panel, "B", {100, 0});
    for (Node* n : {panel, a, b}) n->addComponent<Hover>(&log);
    auto* button = b->addComponent<Button>();
    auto hover = [&](glm::vec2 at) {
        input.beginFrame();
        input.pointerMove(Input::kMouseId, screen(at));
        frame();
    };
    hover({-100, 0});
    EXPECT_EQ(take(), (Log{"A.enter", "Panel.enter"}));
    hover({100, 0});  // the panel stays entered
    EXPECT_EQ(take(), (Log{"A.exit", "B.enter"}));
    EXPECT_EQ(button->state(), Selectable::State::Highlighted);
    hover({0, 400});
    EXPECT_EQ(take(), (Log{"B.exit", "Panel.exit"}));
    EXPECT_EQ(button->state(), Selectable::State::Normal);
    // The mouse button is the primary pointer with id 0.
    record(b);
    input.beginFrame();
    input.pointerMove(Input::kMouseId, screen({100, 0}));
    input.pointerDown(Input::kMouseId, screen({100, 0}));
    frame();
    input.beginFrame();
    input.pointerUp(Input::kMouseId, screen({100, 0}));
    frame();
    EXPECT_EQ(take(), (Log{"B.enter", "Panel.enter", "B.down", "B.up", "B.click"}));
    EXPECT_TRUE(events.isPointerOverUi(Input::kMouseId));
    EXPECT_EQ(button->state(), Selectable::State::Highlighted);  // the mouse still hovers
}

TEST_F(EventSystemTest, DestroyedTargetsAndDisabledEventsAreSafe) {
    Node* card = element("Card", {0, 0});
    record(card);
    down({0, 0});
    move({0, 60});
    card->destroy();
    idle();  // gone at the end of this frame
    move({0, 80});
    up({0, 80});
    EXPECT_EQ(take(), (Log{"Card.down", "Card.begin", "Card.drag"}));

    record(element("Next", {0, 0}));
    events.sendEvents = false;
    tap({0, 0});
    EXPECT_TRUE(take().empty());
    events.sendEvents = true;
    tap({0, 0});
    EXPECT_EQ(take().size(), 3u);
}

TEST_F(EventSystemTest, CanvasesTakeTheScreenSizeFromTheInput) {
    input.setScreenSize({2436, 1125});
    Node* b = element("Corner", {0, 0}, {100, 100});
    auto* rt = b->getComponent<RectTransform>();
    rt->setAnchors({1, 0}, {1, 0});
    rt->pivot = {1, 0};
    record(b);
    idle();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // The bottom-right corner element covers the last 150 pixels of the screen.
    input.beginFrame();
    input.pointerDown(2, {2436 - 10, 10});
    input.pointerUp(2, {2436 - 10, 10});
    frame();
    EXPECT_EQ(take().back(), "Corner.click");
}
