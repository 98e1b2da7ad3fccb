#include <gtest/gtest.h>

#include "composition/button_train_select.h"
#include "composition/connecter_plus_button.h"
#include "composition/editor_fixture.h"
#include "composition/train_edit_button.h"
#include "composition/train_select_button.h"
#include "composition/wagon_2d_back.h"
#include "composition/wagon_minus_button.h"
#include "engine/render/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::EditorStandIn;
using Velorin::Kivuto::testing::EditorTest;

namespace {

class EditorControlsTest : public EditorTest {
protected:
    // Button templates as a scene lays them out: the parts the controls look for by name.
    void registerButtonTemplates() {
        // Gives each part a place, a picture and a button. The template builders below capture
        // this helper by value, because they may run after this function has returned.
        auto part = [](engine::Node& root, const char* name, float x) {
            engine::Node* n = root.addChild(name);
            engine::RectTransform::of(n)->anchoredPosition = {x, 0.0f};
            n->addComponent<engine::Image>();
            n->addComponent<engine::Button>();
        };
        world.templates().add("TrainSelectButton", [part](engine::Node& root) { part(root, "SelectButton", 500.0f); });
        world.templates().add("TrainEditButton", [part](engine::Node& root) {
            part(root, "UpperButton", -500.0f);
            part(root, "LowerButton", -400.0f);
            part(root, "MinusButton", 500.0f);
        });
    }
    Train2D* displayTrain() {
        Train2D* t = newTrain();
        // The call hands back the two buttons and a coupler through these references. They are
        // dropped here, as the tests reach the buttons through the train itself.
        TrainSelectButton* tsb = nullptr;
        TrainEditButton* teb = nullptr;
        Connecter2D* rear = nullptr;
        t->CreateTrainFromUserTrainData(Define::defaultTrain2(), tsb, teb, rear);
        return t;
    }
    void screen(int w, int h) {
        // Starts from the current profile so that language and other settings stay as they are.
        // The fixture puts the saved profile back at the end of the test.
        DeviceProfile p = PlatformUtility::profile();
        p.screenWidth = w;
        p.screenHeight = h;
        PlatformUtility::setProfile(p);
    }
};

}  // namespace

TEST_F(EditorControlsTest, APlusButtonAtTheMiddleCountsAsTheRightHalf) {
    train->Create("Type12", WagonType::MIDDLE);
    world.frame(kDt);
    Connecter2D* c = train->GetLeadConnecter();  // at +1.57 in the train
    ConnecterPlusButton* plus = c->connecterPlusButton.get();
    // The coupler now stands at -2 + 1.57 = -0.43 in the world, which gives -43 on the canvas, and
    // the height 0.45 gives 45.
    train->node()->setLocalPosition({-2.0f, 0.45f, 0.0f});
    plus->SetCanvasPosition();
    EXPECT_NEAR(plus->rect->localPosition().x, -43.0f, 1e-3f) << "over the coupler, 100 canvas units a world unit";
    EXPECT_NEAR(plus->rect->localPosition().y, 45.0f, 1e-3f);
    // The side is taken from the button's place at the moment of the press, so moving the rect is
    // enough to change it. Exactly 0 goes right and -0.01 goes left.
    for (float canvasX : {0.0f, -0.01f, 0.01f}) {
        plus->rect->setLocalPosition({canvasX, 45.0f});
        host->calls.clear();
        plus->button->press();
        ASSERT_EQ(host->calls.size(), 1u);
        EXPECT_EQ(host->calls[0], canvasX < 0.0f ? "AddWagon left" : "AddWagon right") << canvasX;
        EXPECT_EQ(host->addTargets.back(), c);
    }
    plus->SetButtonState(false);
    host->calls.clear();
    plus->button->press();
    EXPECT_TRUE(host->calls.empty()) << "a disabled button does nothing";

    WagonMinusButton* minus = train->firstWagon->wagonMinusButton.get();
    // A train of one car keeps its minus button disabled, so it has to be enabled before the press
    // can reach the host.
    minus->SetButtonState(true);
    minus->button->press();
    ASSERT_EQ(host->removed.size(), 1u);
    EXPECT_EQ(host->removed[0], train->firstWagon.get());
}

// Buttons from the scene's templates: the template's own button and picture are used, and a
// disabled one lets the touch through to what lies below.
TEST_F(EditorControlsTest, TemplateButtonsAreUsedAndDisabledOnesTakeNoTouch) {
    for (const char* name : {"ConnecterPlusButton", "WagonMinusButton"})
        world.templates().add(name, [](engine::Node& root) {
            root.addComponent<engine::Image>();
            root.addComponent<engine::Button>();
        });
    Train2D* t = newTrain();
    t->Create("Type12", WagonType::MIDDLE);
    world.frame(kDt);
    PieceButton* buttons[] = {t->GetLeadConnecter()->connecterPlusButton.get(), t->firstWagon->wagonMinusButton.get()};
    for (PieceButton* b : buttons) {
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->node()->name());
        auto* image = b->node()->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(b->button, b->node()->getComponent<engine::Button>());
        // Looking a component up by type would not reveal a duplicate, so every component on the
        // node is counted.
        int presses = 0;
        for (const auto& c : b->node()->components()) presses += dynamic_cast<engine::Button*>(c.get()) ? 1 : 0;
        EXPECT_EQ(presses, 1) << "no second button over the template's";

        // Both states are set explicitly because the two buttons start differently: with a single
        // car the minus button is disabled and the plus button is not.
        b->SetButtonState(false);
        EXPECT_FALSE(b->button->interactable);
        EXPECT_FALSE(image->raycastTarget);
        host->calls.clear();
        b->button->press();
        EXPECT_TRUE(host->calls.empty());
        b->SetButtonState(true);
        EXPECT_TRUE(b->button->interactable);
        EXPECT_TRUE(image->raycastTarget);
        b->button->press();
        // One call, whichever button it is: the plus button asks for a car to be added, the minus
        // button for one to be removed.
        EXPECT_EQ(host->calls.size(), 1u);
    }
}

TEST_F(EditorControlsTest, ButtonsFollowTheirPiecesWhenMovesEnd) {
    train->Create("Type12", WagonType::MIDDLE);
    world.frame(kDt);
    Wagon2D* w = train->firstWagon.get();
    w->Move(2.0f, MoveType::SMOOTH);
    // Halfway through the 0.8 s move the car is already under way but its button has not followed.
    // Once the move has ended the button stands at 2 * 100 = 200.
    run(0.4f);
    EXPECT_FLOAT_EQ(w->wagonMinusButton->rect->localPosition().x, 0.0f) << "placed when the move ends";
    run(0.5f);
    EXPECT_NEAR(w->wagonMinusButton->rect->localPosition().x, 200.0f, 1e-3f);
}

TEST_F(EditorControlsTest, CarDragsGoToTheHostWithTheirTrain) {
    train->Create("Type12", WagonType::MIDDLE);
    world.frame(kDt);
    Wagon2D* w = train->firstWagon.get();
    engine::PointerEventData e;
    // The car and the back behind it are separate touch targets that forward to the same host, so
    // the log shows the car's three calls first and then the back's five.
    w->onBeginDrag(e);
    w->onDrag(e);
    w->onEndDrag(e);
    auto* back = w->node()->find(Wagon2D::kBackName)->getComponent<Wagon2DBack>();
    ASSERT_TRUE(back);
    back->onPointerDown(e);
    back->onBeginDrag(e);
    back->onDrag(e);
    back->onEndDrag(e);
    back->onPointerUp(e);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"BeginDrag", "Drag", "EndDrag", "PointerDown", "BeginDrag", "Drag",
                                                     "EndDrag", "PointerUp"}));
    // Two entries for eight calls, because only the start of a drag carries the train.
    EXPECT_EQ(host->trains, (std::vector<Train2D*>{train, train}));

    auto* box = w->node()->getComponent<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(box->size.x, 3.41f);
    EXPECT_FLOAT_EQ(box->size.y, 1.03f);
    // With a height of 1.03 and the centre at -0.13, the touch box reaches from -0.645 to 0.385
    // around the car's origin.
    EXPECT_FLOAT_EQ(box->center.y, -0.13f);
    EXPECT_TRUE(back->node()->getComponent<engine::BoxCollider>()->enabled()) << "while composing";
    // A train shown from a record has the same back node, but its collider is off, so the back
    // takes no touches there.
    Train2D* shown = displayTrain();
    Wagon2D* d = shown->GetWagon2Ds().front();
    EXPECT_FALSE(d->node()->find(Wagon2D::kBackName)->getComponent<engine::BoxCollider>()->enabled());
}

TEST_F(EditorControlsTest, LongScreensShiftTheSelectAndEditButtons) {
    registerButtonTemplates();
    struct Case {
        int w, h;
        float shift;
    };
    // Only the longest shape, 2436 by 1125, shifts anything. The select button moves inwards to
    // 500 - 60 = 440, while the edit buttons move outwards, less the inset they keep while hidden.
    for (const Case& k : {Case{1334, 750, 0.0f}, Case{1024, 768, 0.0f}, Case{2436, 1125, 60.0f}}) {
        screen(k.w, k.h);
        Train2D* t = displayTrain();
        auto x = [](engine::Node* root, const char* part) {
            return engine::RectTransform::of(root->find(part))->anchoredPosition.x;
        };
        EXPECT_FLOAT_EQ(x(t->trainSelectButton->node(), "SelectButton"), 500.0f - k.shift) << k.w;
        world.frame(kDt);  // the edit buttons take their hidden pose on their first frame
        engine::Node* edit = t->trainEditButton->node();
        const float inset = TrainEditButton::kHiddenInset;
        EXPECT_FLOAT_EQ(x(edit, "UpperButton"), -500.0f - k.shift + inset) << k.w;
        EXPECT_FLOAT_EQ(x(edit, "LowerButton"), -400.0f - k.shift + inset) << k.w;
        EXPECT_FLOAT_EQ(x(edit, "MinusButton"), 500.0f + k.shift - inset) << k.w;
        t->node()->destroy();
    }
}

TEST_F(EditorControlsTest, TheSelectButtonFadesInLaterAfterACompletionThenSways) {
    registerButtonTemplates();
    Train2D* first = displayTrain();
    Train2D* greeted = displayTrain();
    // Has to be set before the first frame runs, so that the button's wait is the longer one from
    // the start.
    greeted->trainSelectButton->isCreatedAtStart = true;
    first->node()->setLocalPosition({0.0f, -1.13f, 0.0f});
    first->SetButtonPosition();
    auto alpha = [](Train2D* t) { return t->trainSelectButton->node()->getComponent<engine::CanvasGroup>()->alpha; };
    EXPECT_EQ(alpha(first), 0.0f);
    EXPECT_FLOAT_EQ(first->trainSelectButton->offsetX(), -18.0f);
    EXPECT_FLOAT_EQ(first->trainSelectButton->rect->localPosition().y, -113.0f) << "at the train's row";
    // After 1.6 s the plain button has begun to fade in and the greeted one has not. At 2.2 s the
    // plain one is full and the greeted one has begun, and by 2.8 s both are full.
    run(1.6f);
    EXPECT_GT(alpha(first), 0.0f);
    EXPECT_EQ(alpha(greeted), 0.0f);
    run(0.6f);
    EXPECT_EQ(alpha(first), 1.0f);
    EXPECT_GT(alpha(greeted), 0.0f);
    // The sway runs from 6 to -6 in 0.4 s. A quarter of that has passed, so the expected offset is
    // 6 - 3 = 3.
    EXPECT_NEAR(first->trainSelectButton->offsetX(), 6.0f - 12.0f * (0.1f / 0.4f), 0.5f) << "swaying left";
    run(0.6f);
    EXPECT_EQ(alpha(greeted), 1.0f);

    host->calls.clear();
    first->trainSelectButton->node()->find("SelectButton")->getComponent<engine::Button>()->press();
    EXPECT_EQ(host->calls, (std::vector<std::string>{"select"}));
    EXPECT_EQ(host->trains.back(), first);
}

TEST_F(EditorControlsTest, EditButtonsSlideOutWhenShownAndForwardTheirActions) {
    registerButtonTemplates();
    Train2D* t = displayTrain();
    // The hidden pose is taken on the first frame, and showing the buttons slides them out from
    // there.
    world.frame(kDt);
    TrainEditButton* e = t->trainEditButton.get();
    EXPECT_EQ(e->alpha(), 0.0f);
    e->Show();
    run(0.6f);
    EXPECT_EQ(e->alpha(), 1.0f);
    // Hidden, the button stands 10 inside its laid-out place, at -490. Showing moves it 20
    // outwards to -510, and hiding brings it back.
    EXPECT_FLOAT_EQ(e->upperButttonRT->anchoredPosition.x, -500.0f + 10.0f - 20.0f);
    EXPECT_FLOAT_EQ(e->minusButttonRT->anchoredPosition.x, 500.0f - 10.0f + 20.0f);
    e->SetBtnState(false, true);
    EXPECT_FALSE(e->GetBtnStateUpper());
    EXPECT_TRUE(e->GetBtnStateLower());
    host->calls.clear();
    for (const char* b : {"UpperButton", "LowerButton", "MinusButton"})
        e->node()->find(b)->getComponent<engine::Button>()->press();
    EXPECT_EQ(host->calls, (std::vector<std::string>{"lower", "delete"})) << "the disabled up button did nothing";
    e->Hide();
    run(0.6f);
    EXPECT_EQ(e->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(e->upperButttonRT->anchoredPosition.x, -490.0f);
}

TEST_F(EditorControlsTest, ChoosingAnyCarOfANewTrainClearsItsMark) {
    // The flag must be set before the buttons are set up, as the rear one shows its mark from it.
    Define::SetNewTrain("Type12", true);
    auto chooserButton = [&](WagonType type) {
        engine::Node* n = host->selectLayer->addChild("ButtonTrainSelect");
        n->addChild(ButtonTrainSelect::kImageName)->addComponent<engine::Image>();
        // The mark starts switched off, so finding it active later proves that the set-up turned
        // it on.
        n->addChild(ButtonTrainSelect::kNewMarkName)->setActive(false);
        auto* b = n->addComponent<ButtonTrainSelect>();
        // The host is assigned before the set-up call, and the press further down is reported to
        // it.
        b->host = host.get();
        b->SetUp("Type12", type);
        return b;
    };
    ButtonTrainSelect* rear = chooserButton(WagonType::REAR);
    ButtonTrainSelect* middle = chooserButton(WagonType::MIDDLE);
    EXPECT_EQ(rear->trainImage->sprite, "TrainAtlas/Type12_03");
    EXPECT_EQ(middle->trainImage->sprite, "TrainAtlas/Type12_02");
    EXPECT_TRUE(rear->IconNewGO->activeSelf());
    EXPECT_FALSE(middle->IconNewGO->activeSelf()) << "only the rear car's button carries the mark";

    middle->node()->getComponent<engine::Button>()->press();
    // The number is the car type as an integer, here 1 for a middle car.
    EXPECT_EQ(host->calls.back(), "choose Type12 1");
    EXPECT_FALSE(Define::GetIsNewTrain("Type12"));
    // The next time the chooser shows, the rear button has no mark.
    host->selectLayer->setActive(false);
    // The middle button cleared the flag but the mark sits on the rear one, so the rear button has
    // to look at the flag again when its layer comes back.
    host->selectLayer->setActive(true);
    EXPECT_FALSE(rear->IconNewGO->activeSelf());
}
