/*
 * Plays through the train composing scene and checks the controller's state, the nodes on screen,
 * the stored trains and the logged sounds. A test first sets up the store or the device, then
 * loads the scene, and from there presses buttons or calls the controller and lets world time run.
 * Changes between the composing, list, editing and stage states take time and block touches, so
 * tests let one end before they ask for the next. The stored trains are kept in Define, outside
 * the scene, which is why they can be written before a load and read back to compare with the
 * trains shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "composition/connecter_plus_button.h"
#include "composition/train_edit_button.h"
#include "composition/train_select_button.h"
#include "composition/wagon_2d.h"
#include "creation/creation_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scrollbar.h"
#include "shell/transition.h"

namespace Velorin::Kivuto::testing {
namespace {

using S = CREATION_STATE;

// A null node counts as not shown, so a path that leads nowhere reads as hidden.
bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }

Connecter2D* frontOf(Train2D* t) { return t->GetLeadConnecter(); }

// The coupler between the first car and the one in front of it.
Connecter2D* firstInner(Train2D* t) { return t->firstWagon->rightConnecter.get(); }

TEST_F(CreationTest, AFreshInstallOpensStraightIntoComposingWithTheFirstCarsChooser) {
    // composing() does not empty the store itself. It relies on there being no stored trains,
    // while listed() puts some in first and so arrives at the list.
    CreationController* c = composing();
    EXPECT_EQ(c->state, S::CREATE_TRAIN);
    EXPECT_TRUE(c->isChooserShown());
    EXPECT_TRUE(shown(find("Canvas/SubPanelSelectTrain/Dialog/TitleFrame/Title First")));
    EXPECT_FALSE(shown(find("Canvas/SubPanelSelectTrain/Dialog/TitleFrame/Title Next")));
    // Nothing is stored yet, so the first composition has no way back by a button.
    EXPECT_FALSE(shown(find("Canvas/SubPanelSelectTrain/Dialog/ButtonBack")));
    EXPECT_FALSE(shown(find("Canvas/PanelCreateTrain/Header/ButtonBack")));
    EXPECT_EQ(count("V242_creation_select_first"), 1);
    EXPECT_EQ(count("SE234_creation_plus"), 1);
    // Rear, middle and lead of every unlocked train, three to a row.
    const auto ids = Define::AvailableTrainList();
    // The buttons run row by row: index 0 is the rear of the first train and index 2 its lead.
    // Rows are 120 units high, so five trains would give 15 buttons and a content height of 600.
    EXPECT_EQ(c->chooserButtons().size(), ids.size() * 3);
    EXPECT_FLOAT_EQ(c->chooserContent->sizeDelta.y, 120.0f * static_cast<float>(ids.size()));
    EXPECT_EQ(c->chooserButtons()[0]->wagonType, WagonType::REAR);
    EXPECT_EQ(c->chooserButtons()[2]->wagonType, WagonType::LEAD);
}

TEST_F(CreationTest, AComposedTrainIsStoredFirstAndGreetedAtTheTopOfTheList) {
    storeTrains(1);
    CreationController* c = load();
    run(0.4f);
    settle();
    ASSERT_EQ(c->state, S::SELECT_TRAINS);
    press(find("Canvas/PanelSelectTrains/Header/ButtonCreate"));
    // Gives the change time to begin. settle() waits only while touches are blocked and would
    // return after one frame if they were not blocked yet.
    run(0.1f);
    settle();
    ASSERT_EQ(c->state, S::CREATE_TRAIN);
    EXPECT_TRUE(shown(find("Canvas/PanelCreateTrain/Header/ButtonBack")));

    choose("Type12_03");
    // Borrowed from the controller's reference, which completion clears, so t is used only up to
    // that point.
    Train2D* t = c->creatingTrain.get();
    ASSERT_TRUE(t);
    EXPECT_FALSE(c->isChooserShown());
    run(1.0f);
    frontOf(t)->connecterPlusButton->Select();
    EXPECT_TRUE(shown(find("Canvas/SubPanelSelectTrain/Dialog/TitleFrame/Title Next")));
    choose("Type12_01");
    run(1.0f);
    // The chooser opens twice for further cars; the voice asks for the next car only once.
    firstInner(t)->connecterPlusButton->Select();
    choose("Type12_02");
    // Kept short because the completion pressed next must still come too early. After another 1.0
    // s, 1.3 s in all, it is accepted.
    run(0.3f);
    EXPECT_EQ(count("V243_creation_select_next"), 1);
    EXPECT_EQ(t->GetWagon2Ds().size(), 3u);

    // Right after a change completion is refused; a second later it stores the train.
    press(find("Canvas/PanelCreateTrain/Header/ButtonComplete"));
    EXPECT_TRUE(c->creatingTrain);
    EXPECT_EQ(Define::userTrains().userTrains.size(), 1u);
    run(1.0f);
    press(find("Canvas/PanelCreateTrain/Header/ButtonComplete"));
    EXPECT_FALSE(c->creatingTrain);
    EXPECT_EQ(count("V244_creation_complete"), 1);
    const UserTrains stored = Define::userTrains();
    ASSERT_EQ(stored.userTrains.size(), 2u);
    EXPECT_EQ(stored.userTrains[0].userWagons.size(), 3u);
    // The new train took index 0 and moved the older one to index 1; the list on screen has to
    // show the same order.
    EXPECT_EQ(stored.userTrains[1].serial, "s0");

    // Starting point for the sound count below, so that a blink from before the completion would
    // not be counted.
    const double completed = now();
    run(0.2f);
    settle();
    EXPECT_EQ(c->state, S::SELECT_TRAINS);
    ASSERT_EQ(c->displayTrainCount(), 2);
    EXPECT_TRUE(c->trainSelectButtons[0]->isCreatedAtStart);
    run(2.5f);
    // It slid in after half a second (plus the change) and flashed on arrival.
    EXPECT_EQ(count("SE237_creation_train_blink", completed), 1);
    EXPECT_NEAR(c->userTrains2D[0]->node()->localPosition().x, c->trainPivotWorldX(), 1e-3f);
}

TEST_F(CreationTest, CompletingTwiceBeforeTheListOpensStoresOneTrain) {
    CreationController* c = composing();
    choose("Type12_02");
    run(1.1f);
    press(find("Canvas/PanelCreateTrain/Header/ButtonComplete"));
    // The same press again in the tenth of a second before the change begins.
    c->actionPanelCreateTrainComplete();
    run(0.05f);
    c->actionPanelCreateTrainComplete();
    settle();
    EXPECT_EQ(Define::userTrains().userTrains.size(), 1u);
}

TEST_F(CreationTest, ScrollLimitsFollowTheNumberOfTrains) {
    // initY is where the list starts, max the furthest it may move, and bar the scrollbar's length
    // as a share of its track.
    struct Case {
        float initY;
        int trains;
        float max;
        bool scrolls;
        float bar;
    };
    // Four trains give 4 x 1.13 - 2.48 = 2.04, which is 1.06 beyond the start of 0.98. The bar is
    // the visible height over the whole, 2.48 / (2.48 + 1.06), about 0.70. From 1.72 only 0.32 is
    // left to scroll, so the bar grows to 2.48 / 2.80, about 0.89. With no trains the formula
    // falls below the start, and the start is kept as the maximum.
    const Case cases[] = {
        {0.98f, 3, 0.98f, false, 1.0f},                   // 3 x 1.13 - 2.48 = 0.91: no scrolling
        {0.98f, 4, 2.04f, true, 2.48f / 3.54f},
        {0.98f, 0, 0.98f, false, 1.0f},
        {1.72f, 4, 2.04f, true, 2.48f / (2.04f - 1.72f + 2.48f)},  // a tablet starts lower
    };
    for (const Case& k : cases) {
        const ListScroll s = ListScroll::of(k.initY, 1.13f, k.trains);
        EXPECT_FLOAT_EQ(s.min, k.initY) << k.trains;
        EXPECT_NEAR(s.max, k.max, 1e-5f) << k.trains;
        EXPECT_EQ(s.scrolls, k.scrolls) << k.trains;
        EXPECT_NEAR(s.barSize, k.bar, 1e-5f) << k.trains;
    }
}

TEST_F(CreationTest, TheListScrollsOnlyWhenItIsLongerThanTheScreen) {
    CreationController* c = listed(3);
    EXPECT_FALSE(shown(c->listScrollbar->node()));
    // Three trains need only 0.91, less than the start of 0.98, so both ends fall together and a
    // drag has nowhere to go.
    EXPECT_FLOAT_EQ(c->selectTrainScrollMaxY, c->selectTrainScrollMinY);

    // Four trains: a scrollbar a little over two thirds long, and the list moves only
    // between its ends however far it is dragged.
    c = listed(4);
    ASSERT_TRUE(shown(c->listScrollbar->node()));
    EXPECT_NEAR(c->listScrollbar->size(), 2.48f / 3.54f, 1e-4f);
    EXPECT_NEAR(c->selectTrainScrollMaxY, 2.04f, 1e-5f);
    engine::Camera* cam = c->mainCamera;
    // The two points lie ten world units apart, far more than the 1.06 there is to scroll, so the
    // drag must stop at the end.
    const glm::vec3 from = cam->worldToScreen({0.0f, -1.0f, 10.0f});
    const glm::vec3 to = cam->worldToScreen({0.0f, 9.0f, 10.0f});
    // With no train given, the drag moves the whole list. The next test passes a train and moves
    // that one instead.
    c->BeginDrag({from.x, from.y}, nullptr);
    c->Drag({to.x, to.y});
    EXPECT_NEAR(c->StageForUserTrains->position().y, 2.04f, 1e-3f);
    EXPECT_NEAR(c->listScrollbar->value(), 1.0f, 1e-4f);
    // Goes 400 pixels past the starting point the other way, which has to stop at the lower end.
    c->Drag({from.x, from.y - 400.0f});
    EXPECT_NEAR(c->StageForUserTrains->position().y, 0.98f, 1e-3f);
    // layerSelect stays hidden until the drag ends, so every BeginDrag needs its EndDrag.
    EXPECT_FALSE(shown(c->layerSelect));
    c->EndDrag({from.x, from.y});
    EXPECT_TRUE(shown(c->layerSelect));
}

TEST_F(CreationTest, ADraggedTrainSoundsWhenItTurnsAtMostEveryQuarterSecond) {
    CreationController* c = listed(2);
    Train2D* t = c->userTrains2D[1].get();
    engine::Camera* cam = c->mainCamera;
    // Turns a world x in the train's row into the screen point a finger would report, so the steps
    // below can be given in world units whatever the camera shows.
    auto screenAt = [&](float x) {
        const glm::vec3 s = cam->worldToScreen({x, t->node()->position().y, 10.0f});
        return glm::vec2(s.x, s.y);
    };
    const float x0 = t->node()->position().x;
    // No frame runs between the drag calls, so the clock stands still and the quarter second
    // cannot pass before run(0.3f).
    c->BeginDrag(screenAt(x0), t);
    c->Drag(screenAt(x0 + 1.0f));   // the first movement only sets the direction
    c->Drag(screenAt(x0 + 2.0f));
    EXPECT_EQ(count("SE245_creation_train_drag"), 0);
    c->Drag(screenAt(x0 + 1.0f));   // turned
    EXPECT_EQ(count("SE245_creation_train_drag"), 1);
    c->Drag(screenAt(x0 + 2.0f));   // turned again within the quarter second: silent
    EXPECT_EQ(count("SE245_creation_train_drag"), 1);
    run(0.3f);
    c->Drag(screenAt(x0 + 1.0f));
    EXPECT_EQ(count("SE245_creation_train_drag"), 2);
    // The train stands where the finger is, one unit from its start, although the finger has
    // travelled five units in all.
    EXPECT_NEAR(t->node()->position().x, x0 + 1.0f, 1e-3f);
    c->EndDrag(screenAt(x0 + 1.0f));
    // Back to 0, meaning no direction yet, so the first movement of the next drag does not count
    // as a turn.
    EXPECT_EQ(c->isDragingTrainDirection, 0);
}

TEST_F(CreationTest, TheTopTrainDoesNotGoUpNorTheBottomOneDown) {
    CreationController* c = listed(3);
    press(find("Canvas/PanelSelectTrains/Header/ButtonEdit"));
    settle();
    ASSERT_EQ(c->state, S::EDIT_TRAINS);
    EXPECT_FALSE(c->trainEditButtons[0]->GetBtnStateUpper());
    EXPECT_TRUE(c->trainEditButtons[0]->GetBtnStateLower());
    EXPECT_FALSE(c->trainEditButtons[2]->GetBtnStateLower());
    const double before = now();
    // Called on the controller directly, because these two arrows are off. It has to refuse both
    // moves without a click sound and leave the store as it was.
    c->upperTrain(c->userTrains2D[0].get());
    c->lowerTrain(c->userTrains2D[2].get());
    run(0.3f);
    EXPECT_EQ(count("SE901_common_btn_default", before), 0);
    EXPECT_EQ(storedSerials(), (std::vector<std::string>{"s0", "s1", "s2"}));

    // The middle train goes up: rows, lists and the store trade places with the top one.
    Train2D* middle = c->userTrains2D[1].get();
    // Read before the swap, since the train that stands at this height now is about to leave it.
    const float topY = c->userTrains2D[0]->node()->localPosition().y;
    middle->trainEditButton->actionUpper();
    run(0.3f);
    EXPECT_EQ(c->userTrains2D[0].get(), middle);
    EXPECT_NEAR(middle->node()->localPosition().y, topY, 1e-4f);
    EXPECT_EQ(storedSerials(), (std::vector<std::string>{"s1", "s0", "s2"}));
    // The arrows depend on the row, so they must be set anew after a swap: the train now on top
    // loses its upper arrow, and the one pushed down gains it.
    EXPECT_FALSE(c->trainEditButtons[0]->GetBtnStateUpper());
    EXPECT_TRUE(c->trainEditButtons[1]->GetBtnStateUpper());
    EXPECT_EQ(c->trainEditButtons[0]->train2D.get(), middle);
}

TEST_F(CreationTest, ASingleStoredTrainHasNeitherArrow) {
    // The only row is the first and the last at once, so both limits apply to it.
    CreationController* c = listed(1);
    EXPECT_FALSE(c->trainEditButtons[0]->GetBtnStateUpper());
    EXPECT_FALSE(c->trainEditButtons[0]->GetBtnStateLower());
}

TEST_F(CreationTest, DeletingATrainTakesTheLastRailAndMovesTheTrainsBelowUp) {
    CreationController* c = listed(4);
    press(find("Canvas/PanelSelectTrains/Header/ButtonEdit"));
    settle();
    // Plain pointers are enough, because they are read again before the next frame, while the
    // removed rail is only marked for destruction.
    std::vector<engine::Node*> rails;
    for (const auto& r : c->Rail2Ds->children()) rails.push_back(r.get());
    ASSERT_EQ(rails.size(), 4u);
    // This train, "s2", has to end at index 1 and at the height of that row. Both values are noted
    // before the deletion shifts them.
    Train2D* third = c->userTrains2D[2].get();
    const float secondRowY = c->userTrains2D[1]->node()->localPosition().y;
    c->userTrains2D[1]->trainEditButton->actionMinus();
    // No question first: it is gone at once.
    EXPECT_EQ(count("SE221_creation_delete"), 1);
    EXPECT_EQ(storedSerials(), (std::vector<std::string>{"s0", "s2", "s3"}));
    EXPECT_EQ(c->displayTrainCount(), 3);
    EXPECT_EQ(c->railRowCount(), 3);
    // The rail of row 3 goes although the train of row 1 was deleted, because the trains move up
    // onto the rails that stay.
    EXPECT_TRUE(rails[3]->destroyPending());
    EXPECT_FALSE(rails[1]->destroyPending());
    run(0.3f);
    EXPECT_EQ(c->userTrains2D[1].get(), third);
    EXPECT_NEAR(third->node()->localPosition().y, secondRowY, 1e-4f);
    EXPECT_FALSE(c->trainEditButtons[2]->GetBtnStateLower());
    EXPECT_TRUE(c->trainEditButtons[1]->GetBtnStateLower());
    // Three trains fit the screen: the list no longer scrolls.
    EXPECT_FALSE(shown(c->listScrollbar->node()));
}

TEST_F(CreationTest, TheListIsRebuiltAfterTheStageDialogButNotAfterEditing) {
    CreationController* c = listed(2);
    // Held as a Ref because it turns empty when the train is destroyed; the end of the test uses
    // this to tell a rebuilt list from a kept one.
    engine::Ref<Train2D> first = c->userTrains2D[0];
    press(find("Canvas/PanelSelectTrains/Header/ButtonEdit"));
    settle();
    press(find("Canvas/PanelEditTrains/Header/ButtonBack"));
    settle();
    ASSERT_EQ(c->state, S::SELECT_TRAINS);
    EXPECT_EQ(c->userTrains2D[0].get(), first.get());

    run(1.0f);
    c->trainSelectButtons[0]->actionSelect();
    // Touches are blocked from the press until the stage dialog is up, while the chosen train is
    // in Define at once.
    EXPECT_TRUE(c->isTouchBlocked());
    EXPECT_EQ(Define::userTrain->serial, "s0");
    run(3.0f);
    ASSERT_EQ(c->state, S::SELECT_STAGE);
    EXPECT_FALSE(c->isTouchBlocked());
    EXPECT_TRUE(shown(c->subPanelSelectStage->node()));
    // Measured at the rear connecter, so the whole length of the train has passed the mark and not
    // just its front.
    EXPECT_GT(c->userTrains2DrearConnecter[0]->node()->position().x, CreationController::kGoStageX);
    press(find("Canvas/SubPanelSelectStage/Dialog/ButtonBack"));
    settle();
    ASSERT_EQ(c->state, S::SELECT_TRAINS);
    EXPECT_FALSE(first);  // destroyed with the old list
    EXPECT_TRUE(c->userTrains2D[0]);
    EXPECT_EQ(c->displayTrainCount(), 2);
}

TEST_F(CreationTest, ChoosingAStageHandsTheTrainAndTheStageToThePlayScene) {
    CreationController* c = listed(2);
    run(1.0f);
    c->trainSelectButtons[1]->actionSelect();
    EXPECT_EQ(count("V207_creation_go"), 1);
    EXPECT_EQ(count("SE206_creation_effect_go"), 1);
    run(3.0f);
    ASSERT_EQ(c->state, S::SELECT_STAGE);
    // The stage must be new beforehand, or finding it no longer new after the press would prove
    // nothing.
    ASSERT_TRUE(Define::GetIsNewStage("stage6"));
    press(find("Canvas/SubPanelSelectStage/Dialog/Pages/Content/Page2/stage6"));
    // The train and the stage travel through Define, and both are set by the time the press
    // returns, before any scene changes.
    EXPECT_EQ(Define::world_id, "stage6");
    EXPECT_EQ(Define::userTrain->serial, "s1");
    EXPECT_FALSE(Define::GetIsNewStage("stage6"));
    run(0.5f);
    // Game is not loaded directly: its name waits in SceneFlow while Loading comes first. The
    // fixture's Loading only notes that it was loaded, so the chain ends there.
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Loading});
    EXPECT_EQ(SceneFlow::nextSceneName, SceneName::Game);
}

TEST_F(CreationTest, TheBackKeyWaitsWhileTouchesAreBlocked) {
    CreationController* c = listed(1);
    press(find("Canvas/PanelSelectTrains/Header/ButtonEdit"));
    run(0.1f);
    // Makes sure the key falls into the blocked time; otherwise it would leave the editing state
    // and say nothing about blocking.
    ASSERT_TRUE(c->isTouchBlocked());
    pressKey(engine::Key::Escape);
    settle();
    // The key was dropped and not kept for later: the change to editing finished and nothing
    // followed it.
    EXPECT_EQ(c->state, S::EDIT_TRAINS);
    pressKey(engine::Key::Escape);
    settle();
    EXPECT_EQ(c->state, S::SELECT_TRAINS);
    // In a run without a title scene the list has no way back: the key changes nothing.
    pressKey(engine::Key::Escape);
    run(1.0f);
    EXPECT_EQ(c->state, S::SELECT_TRAINS);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(shown(find("Canvas/PanelSelectTrains/Header/ButtonBack")));
}

TEST_F(CreationTest, BackFromTheListLeadsToTheTitleThroughLoading) {
    // Registered before the list opens, because the back button is shown only where there is a
    // title scene to go to.
    world.registerScene(SceneName::Title, [this](engine::World&, engine::Node&) { loaded.emplace_back(SceneName::Title); });
    listed(1);
    ASSERT_TRUE(shown(find("Canvas/PanelSelectTrains/Header/ButtonBack")));
    pressKey(engine::Key::Escape);
    EXPECT_EQ(count("SE902_common_btn_close"), 1);
    run(0.5f);
    EXPECT_EQ(loaded, std::vector<std::string>{SceneName::Loading});
    EXPECT_EQ(SceneFlow::nextSceneName, SceneName::Title);
}

TEST_F(CreationTest, TheListComesInQuietlyWhenTheMilesScreenIsAboutToAwardMiles) {
    for (bool awarding : {false, true}) {
        storeTrains(1);
        CreationController* c = load();
        // load() runs a single frame, so the answer is in place before the train slides in.
        c->isGiveMile = [awarding](bool) { return awarding; };
        // Both rounds share one sound log, so counting starts here to keep the first round's sound
        // out of the second.
        const double since = now();
        run(1.5f);
        EXPECT_EQ(count("SE201_creation_effect_coming", since), awarding ? 0 : 1) << awarding;
    }
}

TEST_F(CreationTest, TheBackKeyClosesTheChooserThenDiscardsTheComposition) {
    CreationController* c = composing();
    choose("Type12_02");
    run(1.0f);
    c->creatingTrain->firstWagon->leftConnecter->connecterPlusButton->Select();
    ASSERT_TRUE(c->isChooserShown());
    pressKey(engine::Key::Escape);
    EXPECT_FALSE(c->isChooserShown());
    EXPECT_TRUE(c->creatingTrain);
    pressKey(engine::Key::Escape);
    run(0.2f);
    settle();
    EXPECT_EQ(c->state, S::SELECT_TRAINS);
    // Leaving by the key stores nothing. The list is shown even though it is empty, whereas
    // loading the scene with an empty store opens composing.
    EXPECT_TRUE(Define::userTrains().userTrains.empty());
}

TEST_F(CreationTest, ZoomingOutAndInSwapsTheZoomButtons) {
    CreationController* c = composing();
    choose("Type12_02");
    run(1.0f);
    EXPECT_TRUE(shown(c->buttonShrink));
    EXPECT_FALSE(shown(c->buttonEnlarge));
    press(c->buttonShrink);
    // Hidden as soon as the button is pressed, so a second press cannot fall into the camera's
    // movement.
    EXPECT_FALSE(shown(c->ButonZoom));
    run(0.4f);
    // Going from 3 to 6 doubles the height the camera shows.
    EXPECT_FLOAT_EQ(c->mainCamera->orthographicSize, 6.0f);
    EXPECT_TRUE(shown(c->buttonEnlarge));
    EXPECT_FALSE(shown(c->buttonShrink));
    press(c->buttonEnlarge);
    run(0.4f);
    EXPECT_FLOAT_EQ(c->mainCamera->orthographicSize, 3.0f);
    EXPECT_EQ(count("SE233_creation_zoomout"), 1);
    EXPECT_EQ(count("SE233_creation_zoomin"), 1);
}

TEST_F(CreationTest, ATabletUsesItsOwnZoomAndListStart) {
    // SetUp has made the device a phone, so the profile is replaced before listed() loads the
    // scene.
    tablet();
    CreationController* c = listed(1);
    EXPECT_EQ(c->zoomOrthSize, CreationController::ZOOM_ORTH_SIZE_TABLET);
    EXPECT_FLOAT_EQ(c->mainCamera->orthographicSize, 4.5f);
    // The same tablet start as in the scroll limit cases, where a phone starts at 0.98.
    EXPECT_NEAR(c->StageForUserTrains->localPosition().y, 1.72f, 1e-5f);
}

TEST_F(CreationTest, AnOldListIsNumberedWhenItLoads) {
    UserTrains old;
    old.userTrains = {Define::defaultTrain1(), Define::defaultTrain2()};
    Define::setUserTrains(old);
    // Opening the list writes the numbers back to the store, from 10000 upwards in list order.
    openList();
    EXPECT_EQ(storedSerials(), (std::vector<std::string>{"10000", "10001"}));
}

TEST_F(CreationTest, DialogsRestHigherOnLongScreens) {
    for (bool longScreen : {false, true}) {
        // 2436 x 1125 is about 2.17 to 1 and counts as long, while 1334 x 750 is about 1.78 to 1.
        // The profile has to be set before composing() loads the scene.
        phone(longScreen ? 2436 : 1334, longScreen ? 1125 : 750, longScreen ? 3.0f : 2.0f);
        CreationController* c = composing();
        const float rest = longScreen ? 80.0f : 58.8f;
        EXPECT_FLOAT_EQ(c->dialogAnchoredPositionY, rest);
        engine::RectTransform* dialog = engine::RectTransform::of(c->subPanelSelectTrain->node()->find("Dialog"));
        EXPECT_NEAR(dialog->anchoredPosition.y, rest, 1e-3f);
        // Closing is instant and leaves the dialog ready to settle from ten units higher.
        c->DoAnimationDialogFadeOut(c->subPanelSelectTrain);
        // No frame runs between the call and these checks, so the end values must be there at
        // once: 68.8 on the short screen, 90 on the long one, and an alpha of 0.
        EXPECT_FLOAT_EQ(dialog->anchoredPosition.y, rest + 10.0f);
        EXPECT_FLOAT_EQ(c->subPanelSelectTrain->node()->getComponent<engine::CanvasGroup>()->alpha, 0.0f);
        // Leaves the creation scene so that the next round builds it anew for the other screen.
        // The pointers c and dialog must not be used after this.
        world.loadScene(SceneName::Loading);
        scene.frame();
    }
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
