// The collection book, opened from the creation scene's button and from the miles page.
#include "engine/ui/text.h"
#include "miles/train_collection_panel.h"
#include "miles_fixture.h"
#include "presentation/snap_scroll_rect.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

namespace {

class CollectionBook : public MilesTest {
protected:
    TrainCollectionPanel* panel() const { return mile->trainCollectionPanel; }
    std::string ribbon() const { return book("Ribbon/Text")->getComponent<engine::Text>()->text; }
    std::string pageNumber() const { return panel()->tapePageNum->text; }
    float stamp() const { return alpha(book("Stamp")); }
    // Reads the outline and the stars of a row together. A mixed row, say Outline_on with
    // Stars_off, makes both on and off false, and the EXPECT_NE reports it.
    bool lit(int row) const {
        engine::Node* fig = panel()->trainFigs[static_cast<std::size_t>(row)];
        const bool on = shown(fig->find("Outline_on")) && shown(fig->find("Stars_on"));
        const bool off = shown(fig->find("Outline_off")) && shown(fig->find("Stars_off"));
        EXPECT_NE(on, off) << "row " << row << " is either lit or dark";
        return on;
    }
    // A drag across the book's middle by dx canvas units, over ten frames.
    void drag(float dx) {
        // The dialog may stand above or below the canvas centre, so its own offset is added to put
        // the finger on the book.
        const glm::vec2 centre = glm::vec2(667.0f, 375.0f) + glm::vec2(0.0f, mile->dialogAnchoredPositionY);
        // Each change of the pointer gets its own beginFrame and scene frame, so press, moves and
        // release are seen one after another.
        scene.input.beginFrame();
        scene.input.pointerDown(1, centre);
        scene.frame();
        for (int i = 1; i <= 10; ++i) {
            scene.input.beginFrame();
            // A dx of -260 moves 26 units a frame, from x 641 on the first step to 407 on the
            // last; the release then comes at that same place.
            scene.input.pointerMove(1, centre + glm::vec2(dx * i / 10.0f, 0.0f));
            scene.frame();
        }
        scene.input.beginFrame();
        scene.input.pointerUp(1, centre + glm::vec2(dx, 0.0f));
        scene.frame();
    }
    // Settles on a page after the next button, as the child sees it.
    void next() {
        press(panel()->buttonNext->node());
        run(1.5f);
    }
};

TEST_F(CollectionBook, AFreshInstallOwnsTheFirstSixteenAndPageOneIsStamped) {
    // No unlocked list is stored, so the defaults decide what is owned.
    arrive(0.0f);
    mile->actionTrainCollectionOpen2();
    run(0.5f);
    ASSERT_EQ(panel()->trainFigs.size(), 58u);
    EXPECT_TRUE(shown(mile->panelMiles));
    EXPECT_TRUE(shown(mile->subPanelTrackCollection));
    EXPECT_FALSE(shown(mile->subPanelTrackMiles));
    EXPECT_FLOAT_EQ(alpha(mile->subPanelTrackCollection), 1.0f);
    EXPECT_TRUE(shown(panel()->buttonClose->node()));
    EXPECT_FALSE(shown(panel()->buttonBack->node()));
    EXPECT_EQ(ribbon(), "16/58");
    EXPECT_EQ(panel()->cnt, 16);
    // A page holds 12 trains, so 16 owned fill page one and put 4 on page two. The 58 rows make
    // four full pages and a fifth of 10.
    EXPECT_EQ(panel()->cnt1, 12);
    EXPECT_EQ(panel()->cnt2, 4);
    for (int row = 0; row < 58; ++row) EXPECT_EQ(lit(row), row < 16) << row;
    EXPECT_FLOAT_EQ(stamp(), 1.0f);
    EXPECT_EQ(pageNumber(), "1/5");
    EXPECT_FALSE(shown(panel()->buttonPrev->node()));

    // Page 2: the stamp goes at once and does not come back there.
    press(panel()->buttonNext->node());
    // Much shorter than the scroll's settling time: the stamp and the page number must change as
    // the turn begins, not when it ends.
    run(0.15f);
    EXPECT_FLOAT_EQ(stamp(), 0.0f);
    EXPECT_EQ(pageNumber(), "2/5");
    run(1.5f);
    // currentPage() counts from 0 while the printed number counts from 1, so this is the page
    // shown as 2/5.
    EXPECT_EQ(panel()->currentPage(), 1);
    EXPECT_FLOAT_EQ(stamp(), 0.0f);

    // Next on the last page keeps it, with no next button there.
    next();
    next();
    next();
    EXPECT_EQ(pageNumber(), "5/5");
    EXPECT_FALSE(shown(panel()->buttonNext->node()));
    // Called directly because the button is hidden here and press() insists on a visible one. The
    // action itself must hold at the last page.
    panel()->actionPageNext();
    run(1.5f);
    EXPECT_EQ(panel()->currentPage(), 4);
    EXPECT_NEAR(panel()->snapScrollRect->horizontalNormalizedPosition(), 1.0f, 1e-3f);

    // Closing from the scene's button closes the whole dialog and clears the play time.
    Define::playTime = 120.0f;
    press(panel()->buttonClose->node());
    run(0.2f);
    EXPECT_FALSE(shown(mile->panelMiles));
    EXPECT_EQ(mile->phase(), MileController::Phase::Closed);
    EXPECT_FLOAT_EQ(Define::playTime, 0.0f);
}

TEST_F(CollectionBook, EveryPageIsStampedOnceAllAreOwnedAndItIsCountedAgainOnEachOpening) {
    arrive(0.0f);
    mile->actionTrainCollectionOpen2();
    run(0.5f);
    // The first opening counted 16 owned. The list grows while the book is closed, so counts kept
    // from that opening would still give 16/58 below.
    mile->actionTrainCollectionClose2();
    const std::vector<std::string> all = catalogue();
    Define::setAvailableTrainList(all);
    mile->actionTrainCollectionOpen2();
    run(0.5f);
    EXPECT_EQ(ribbon(), "58/58");
    EXPECT_EQ(panel()->cnt5, 10);
    // Starts at page 0 without turning back, so a reopened book must begin there. The last page
    // has no next button, hence no turn after page index 4.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(panel()->currentPage(), page);
        EXPECT_FLOAT_EQ(stamp(), 1.0f);
        if (page < 4) next();
    }
}

TEST_F(CollectionBook, FromTheMilesPageTheBookHasABackButtonThatReturnsThere) {
    // A gauge of 20 lets the visit come to rest at the buttons, where the tests that want the
    // roulette store 95.
    stored(20, 0, 2);
    arrive(600.0f);
    runUntil(MileController::Phase::Buttons);
    press(miles("ButtonCollection"));
    // Leaves time for the button's dip and the change of panels; the alpha of 1 below shows that
    // the fade has ended.
    run(0.8f);
    EXPECT_EQ(mile->phase(), MileController::Phase::Collection);
    EXPECT_FALSE(shown(mile->subPanelTrackMiles));
    EXPECT_TRUE(shown(mile->subPanelTrackCollection));
    EXPECT_FLOAT_EQ(alpha(mile->subPanelTrackCollection), 1.0f);
    EXPECT_TRUE(shown(panel()->buttonBack->node()));
    EXPECT_FALSE(shown(panel()->buttonClose->node()));

    press(panel()->buttonBack->node());
    run(0.8f);
    EXPECT_EQ(mile->phase(), MileController::Phase::Buttons);
    EXPECT_FALSE(shown(mile->subPanelTrackCollection));
    EXPECT_TRUE(shown(mile->subPanelTrackMiles));
    EXPECT_FLOAT_EQ(alpha(mile->subPanelTrackMiles), 1.0f);
    // Going back must not clear the play time as closing the dialog does.
    EXPECT_FLOAT_EQ(Define::playTime, 600.0f) << "the dialog is still open";
}

TEST_F(CollectionBook, ADragThatTurnsAPageHidesTheStampUntilItSettles) {
    arrive(0.0f);
    mile->actionTrainCollectionOpen2();
    run(0.5f);
    ASSERT_FLOAT_EQ(stamp(), 1.0f);
    // A finger drags the book a third of a page to the left, then back.
    drag(-260.0f);
    // Just after the release the number has already turned, though the book is still moving.
    run(0.05f);
    EXPECT_FLOAT_EQ(stamp(), 0.0f);
    EXPECT_EQ(pageNumber(), "2/5");
    run(1.5f);
    EXPECT_EQ(panel()->currentPage(), 1);
    // Page two has 4 of its 12 trains, so the stamp stays away even at rest.
    EXPECT_FLOAT_EQ(stamp(), 0.0f);
    drag(260.0f);
    run(0.05f);
    // Page one is complete, yet its stamp must wait: it is still hidden here and returns only
    // after the book has settled.
    EXPECT_FLOAT_EQ(stamp(), 0.0f);
    run(1.5f);
    EXPECT_EQ(panel()->currentPage(), 0);
    EXPECT_FLOAT_EQ(stamp(), 1.0f) << "back on the complete page once it rests";
}

}  // namespace
