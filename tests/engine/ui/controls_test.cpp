/*
 * Plays touch gestures on sliders, scrollbars and scroll views and checks the values, anchors and
 * content positions that result. Gestures are given in canvas units from the centre of the screen:
 * down, move and up feed the pointer, and idle frames let springs and glides run on afterwards.
 * Controls report through UiEvent listeners, which the tests use to record changes. The last test
 * works on UiEvent alone, for listeners that add and remove others during a call.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"
#include "ui_fixture.h"

using namespace uitest;

class Controls : public UiFixture {
protected:
    RectTransform* rectOf(Node* n) { return n->getComponent<RectTransform>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) idle();
    }
};

TEST_F(Controls, SliderFollowsTouchesAlongItsTrack) {
    Node* n = element("Volume", {0, 0}, {200, 20});
    auto* slider = n->addComponent<Slider>();
    Node* fillArea = n->addChild("FillArea");
    auto* fillAreaRt = fillArea->addComponent<RectTransform>();
    // Stretched over the slider, the fill area makes the fill's anchors plain fractions of the
    // track.
    fillAreaRt->stretch();
    auto* fill = RectTransform::of(fillArea->addChild("Fill"));
    slider->fillRect = fill;
    slider->setRange(0, 10);
    slider->wholeNumbers = true;
    std::vector<float> changes;
    slider->onValueChanged.add([&](float v) { changes.push_back(v); });

    // The slider is 200 wide and centred at 0, so its track starts at -100: 61 / 200 of the range
    // 0 to 10 is 3.05, rounded to 3.
    down({-100 + 61, 0});  // 30.5 % along
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f);
    EXPECT_EQ(fill->anchorMin.x, 0.0f);
    move({-100 + 64, 0});  // no threshold for sliders; still rounds to 3: no change
    move({500, 0});        // past the end clamps
    up({500, 0});
    EXPECT_EQ(changes, (std::vector<float>{3, 10}));

    slider->setValueWithoutNotify(4.4f);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(changes.size(), 2u);
    slider->setValue(NAN);
    EXPECT_EQ(slider->value(), 4.0f);

    slider->direction = Slider::Direction::RightToLeft;
    tap({-100 + 40, 0});  // 20 % from the left is 80 % of a right-to-left slider
    EXPECT_EQ(slider->value(), 8.0f);
    // The fill grows from the right edge in this direction, so 80 % covers the anchors from 0.2 to
    // 1.
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.2f);
    EXPECT_EQ(fill->anchorMax.x, 1.0f);

    slider->interactable = false;
    tap({-100 + 100, 0});
    EXPECT_EQ(slider->value(), 8.0f);
}

TEST_F(Controls, ScrollbarHandleFollowsSizeAndValue) {
    Node* n = element("Bar", {0, 0}, {20, 400});
    auto* bar = n->addComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    Node* area = n->addChild("SlidingArea");
    RectTransform::of(area)->stretch();
    auto* handle = RectTransform::of(area->addChild("Handle"));
    handle->stretch();
    handle->node()->addComponent<Image>();
    bar->handleRect = handle;
    bar->setSize(0.25f);
    bar->setValue(1.0f);
    // The handle's lower edge lies at value * (1 - size) = 0.75 of the track.
    EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax.y, 1.0f);
    bar->setSize(2.0f);  // more than the track is all of it
    EXPECT_EQ(bar->size(), 1.0f);
    bar->setSize(0.25f);

    // Grab the handle 10 units above its centre and drag it down by 150 of the 300 it can
    // travel: half-way.
    float values = 0;
    bar->onValueChanged.add([&](float) { ++values; });
    // At value 1 the 100-unit handle is centred at y 150. Keeping the grab offset of 10, the drag
    // brings its centre to 0; a handle that jumped to the finger would give 160 / 300 = 0.53
    // instead.
    down({0, 150 + 10});
    move({0, 10});
    up({0, 10});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_GT(values, 0);

    // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
    bar->numberOfSteps = 3;
    bar->setValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

namespace {
// What a paging subclass does: extend the drag hooks around the base behaviour.
struct PagedList : ScrollRect {
    std::vector<std::string> seen;
    // The base runs first, so the log holds the drag state as a subclass finds it afterwards: set
    // at the begin, already cleared at the end.
    void onBeginDrag(PointerEventData& e) override {
        ScrollRect::onBeginDrag(e);
        seen.push_back(isDragging() ? "begin:dragging" : "begin:idle");
    }
    void onEndDrag(PointerEventData& e) override {
        ScrollRect::onEndDrag(e);
        seen.push_back(isDragging() ? "end:dragging" : "end:idle");
    }
};
}  // namespace

class ScrollView : public Controls {
protected:
    PagedList* view = nullptr;
    RectTransform* content = nullptr;

    // A 400 x 400 viewport over a 400 x 1200 list pinned at its top.
    ScrollView() {
        Node* n = element("Scroll", {0, 0}, {400, 400});
        view = n->addComponent<PagedList>();
        n->addComponent<RectMask>();
        Node* c = element(n, "Content", {0, 0}, {400, 1200});
        content = rectOf(c);
        // With anchor and pivot at the top, anchoredPosition.y is the distance scrolled: 0 at the
        // top, 1200 - 400 = 800 at the bottom.
        content->setAnchors({0.5f, 1}, {0.5f, 1});
        content->pivot = {0.5f, 1};
        view->content = content;
        view->horizontal = false;
        idle();  // start
    }
};

TEST_F(ScrollView, NormalisedPositionReadsAndMovesTheContent) {
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);  // top
    view->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800.0f);
    // The content's y is (1 - position) * 800, so 0.25 gives 600.
    view->setNormalizedPosition({0.5f, 0.25f});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600.0f);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.25f);
    // Content smaller than the view hides nothing and springs back to where its pivot
    // puts it (the top).
    content->sizeDelta.y = 100;
    content->anchoredPosition.y = 50;
    EXPECT_EQ(view->verticalNormalizedPosition(), 0.0f);
    frames(90);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
}

TEST_F(ScrollView, DragMovesTheContentAndHooksSeeTheDragState) {
    down({0, 0});
    move({0, 20});   // past the threshold: the drag starts here
    move({0, 120});  // 100 more
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100.0f);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
    up({0, 120});
    EXPECT_EQ(view->seen, (std::vector<std::string>{"begin:dragging", "end:idle"}));
}

TEST_F(ScrollView, PulledPastTheEndItStretchesThenSpringsBack) {
    down({0, 0});
    move({0, -20});
    move({0, -220});  // 200 past the top
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f);  // the rubber band gives less than the finger moved
    up({0, -220});
    frames(90);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_EQ(view->velocity, glm::vec2(0.0f));

    view->movementType = ScrollRect::MovementType::Clamped;
    down({0, 0});
    move({0, -20});
    move({0, -220});
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);
    up({0, -220});
}

TEST_F(ScrollView, ReleasedWithSpeedItGlidesAndStops) {
    down({0, 0});
    move({0, 20});
    for (int i = 1; i <= 5; ++i) move({0, 20.0f + 30.0f * i});
    float atRelease = content->anchoredPosition.y;
    EXPECT_FLOAT_EQ(atRelease, 150.0f);
    up({0, 170});
    // The frame of the release already glides, so the content is past 150 here.
    EXPECT_GT(content->anchoredPosition.y, atRelease);
    frames(600);
    EXPECT_EQ(view->velocity, glm::vec2(0.0f));
    float rest = content->anchoredPosition.y;
    EXPECT_GT(rest, atRelease);
    EXPECT_LE(rest, 800.0f + 0.01f);  // never left beyond the end

    // With inertia off, the release must add nothing to the 40 units dragged. The content is
    // inside its range, so no spring-back disturbs the check.
    view->inertia = false;
    down({0, 0});
    move({0, -20});
    move({0, -60});
    up({0, -60});
    float stopped = content->anchoredPosition.y;
    frames(5);
    EXPECT_EQ(content->anchoredPosition.y, stopped);
}

TEST_F(ScrollView, LinkedScrollbarStaysInStep) {
    Node* b = element("Scrollbar", {300, 0}, {20, 400});
    auto* bar = b->addComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    view->setVerticalScrollbar(bar);
    // 400 of 1200 units are visible, so linking sets the bar's size to 1/3 at once, with no frame
    // in between.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(bar->value(), 1.0f);
    std::vector<glm::vec2> changes;
    view->onValueChanged.add([&](glm::vec2 p) { changes.push_back(p); });
    bar->setValue(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400.0f);
    idle();
    // The bar and the view drive each other, yet one move of the bar is reported once and not
    // echoed.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].y, 0.5f);
    view->setVerticalNormalizedPosition(0.0f);
    idle();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

TEST(UiEvent, ListenersMayChangeTheListWhileCalled) {
    UiEvent<int> ev;
    std::vector<std::string> calls;
    // Declared ahead because the first listener captures it, while the id is known only once the
    // second listener is added.
    UiEvent<int>::Id second = 0;
    ev.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.remove(second);                                   // not called any more
        ev.add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // from next time
    });
    second = ev.add([&](int) { calls.push_back("second"); });
    ev.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    EXPECT_EQ(ev.size(), 2u);
    calls.clear();
    // The first listener adds another one in this round too; that one waits for the next invoke,
    // so "late" shows up once.
    ev.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    ev.removeAll();
    ev.invoke(3);
    EXPECT_EQ(ev.size(), 0u);
}
