#include "presentation/snap_scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_fixture.h"

using Velorin::Kivuto::SnapScrollRect;

namespace {

// Five pages of 400 side by side in a 400 x 300 viewport: one page step is 0.25 of the
// normalised position, and 400 canvas units.
class SnapScrollTest : public uitest::UiFixture {
protected:
    SnapScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
    int starts = 0, ends = 0;

    SnapScrollTest() {
        engine::Node* n = element("Pages", {0, 0}, {400, 300});
        n->addComponent<engine::RectMask>();
        view = n->addComponent<SnapScrollRect>();
        engine::Node* c = element(n, "Content", {0, 0}, {2000, 300});
        content = engine::RectTransform::of(c);
        content->setAnchors({0, 0.5f}, {0, 0.5f});
        content->pivot = {0, 0.5f};
        view->content = content;
        view->vertical = false;
        view->ScrollStart = [this] { ++starts; };
        view->ScrollEnd = [this] { ++ends; };
        idle();  // start: page 0
    }
    float x() const { return view->horizontalNormalizedPosition(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) idle();
    }
    // A drag by dx canvas units over `steps` frames, released where it ended.
    void drag(float dx, int steps) {
        down({0, 0});
        for (int i = 1; i <= steps; ++i) move({dx * i / steps, 0});
        up({dx, 0});
    }
};

TEST_F(SnapScrollTest, PagesAreQuartersOfTheWayAndItRestsWhereItStarted) {
    EXPECT_FLOAT_EQ(view->hPerPage, 0.25f);
    EXPECT_EQ(view->targetPosition, glm::vec2(0.0f, x()));
    EXPECT_FLOAT_EQ(view->targetPosition.x, 0.0f);
    frames(30);
    EXPECT_EQ(starts + ends, 0) << "on its target it does nothing";
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(SnapScrollTest, ComesToRestOnAWholePageAfterEveryKindOfRelease) {
    struct Case {
        const char* what;
        float dx;       // canvas units, negative shows the next page
        int steps;      // frames the drag takes
        int expected;   // page it rests on, from page 2
    };
    const Case cases[] = {
        {"short flick", -30.0f, 2, 2},        // under a tenth of a page: springs back
        {"drag past a tenth", -80.0f, 8, 3},
        {"long fast flick", -1100.0f, 3, 3},  // almost three pages: still only one
        {"slow drag between pages", -220.0f, 20, 3},
        {"drag back", 150.0f, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->ScrollTo(2, 0);
        frames(90);
        ASSERT_FLOAT_EQ(x(), 0.5f);
        starts = ends = 0;
        drag(c.dx, c.steps);
        EXPECT_EQ(starts, 1) << "the settling began";
        frames(120);
        EXPECT_EQ(view->hIndex, c.expected);
        EXPECT_FLOAT_EQ(x(), c.expected * 0.25f);
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400.0f * c.expected);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 1) << "once, on arrival";
        EXPECT_EQ(view->velocity, glm::vec2(0.0f)) << "no glide left over";
    }
}

TEST_F(SnapScrollTest, ScrollToSettlesWithoutAStartButReportsTheEnd) {
    view->ScrollTo(3, 0);
    idle();  // the new target is taken at the end of this frame's step
    EXPECT_FLOAT_EQ(view->targetPosition.x, 0.75f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    frames(10);
    EXPECT_GT(x(), 0.3f);
    EXPECT_LT(x(), 0.75f);
    frames(60);
    EXPECT_FLOAT_EQ(x(), 0.75f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(SnapScrollTest, NeverTurnsPastTheFirstOrLastPage) {
    // Dragged on beyond either end, the elastic view would otherwise aim at a sixth page or
    // at page -1 and never settle on anything that exists.
    view->ScrollTo(4, 0);
    frames(90);
    drag(-300.0f, 10);
    frames(120);
    EXPECT_EQ(view->hIndex, 4);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    view->ScrollTo(0, 0);
    frames(90);
    drag(300.0f, 10);
    frames(120);
    EXPECT_EQ(view->hIndex, 0);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(ends, 4);
}

TEST_F(SnapScrollTest, OnePageIsNoStepAndPageCountsSetAfterAddingAreUsed) {
    engine::Node* n = element("One", {0, 0}, {400, 300});
    auto* one = n->addComponent<SnapScrollRect>();
    engine::Node* c = element(n, "Content", {0, 0}, {500, 300});
    one->content = engine::RectTransform::of(c);
    one->vertical = false;
    one->hPageNum = 1;  // after the component was added, as a layout in code does
    idle();
    EXPECT_EQ(one->hPerPage, 0.0f) << "no step rather than 1 / 0";
    EXPECT_FALSE(std::isnan(one->targetPosition.x));
    drag(-120.0f, 6);
    frames(120);
    EXPECT_EQ(one->hIndex, 0);
    EXPECT_FLOAT_EQ(one->horizontalNormalizedPosition(), 0.0f);
}

}  // namespace
