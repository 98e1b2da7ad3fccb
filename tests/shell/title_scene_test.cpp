// The title scene: the wait for the remote values, the intro and its timetable, start and
// the way to "Loading", the return visit, the back key, the notice and the sharing button.
#include <gtest/gtest.h>

#include "content/models/model_hooks.h"
#include "presentation/effect1.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "services/common_dialog.h"
#include "services/line_platform_utility.h"
#include "shell/define.h"
#include "shell/grown_up_gate.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/title_fixture.h"
#include "shell/transition.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

namespace {

// An element without a CanvasGroup has nothing to fade it and counts as opaque. The path must name
// an existing node.
float alpha(TitleFixture& f, const std::string& path) {
    auto* g = f.node(path)->getComponent<engine::CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

// Scene time, which moves only as frames run, so the loops below do not depend on the speed of the
// machine.
double since(const TitleFixture& f, double t0) { return f.world.time().time - t0; }

}  // namespace

TEST(TitleWait, AFetchSlowerThanThreeSecondsEndsTheWaitAtThreeAndItsLateEndChangesNothing) {
    TitleFixture f;
    // Set before enter(), because the fetch begins in the title's first frame.
    f.rc().hold = true;
    f.enter();
    const double t0 = f.world.time().time;
    TitleController* c = f.title();
    EXPECT_EQ(f.rc().fetches, 1);
    EXPECT_TRUE(c->isFetchFirebaseRemoteConfigProcessing);
    while (since(f, t0) < 2.95) f.frame();
    // The checks stand on both sides of the limit, at 2.95 and 3.02 seconds, since a frame seldom
    // ends on exactly 3.
    EXPECT_EQ(c->proceedCount, 0);
    EXPECT_EQ(c->transition->CoverCanvasGroup->alpha, 1.0f);  // still waiting behind the cover
    while (since(f, t0) < 3.02) f.frame();
    EXPECT_EQ(c->proceedCount, 1);
    EXPECT_FALSE(c->isFetchFirebaseRemoteConfigProcessing);
    EXPECT_LT(c->transition->CoverCanvasGroup->alpha, 1.0f);  // the cover is lifting
    f.run(1.0f);
    EXPECT_EQ(f.played("SE103_title_effect_approach"), 1);  // the intro runs

    f.rc().hold = false;  // the fetch ends long after
    // Long enough for the held fetch to end and for the music to begin. If the late end made the
    // scene proceed again, the approach sound or the music would be counted twice.
    f.run(5.0f);
    EXPECT_EQ(c->proceedCount, 1);
    EXPECT_EQ(f.played("SE103_title_effect_approach"), 1);
    EXPECT_EQ(f.played("BGM_creation_loop"), 1);
}

TEST(TitleWait, AFetchThatEndsAtOnceLiftsTheCoverRightAwayAndTheTimeLimitLaterChangesNothing) {
    TitleFixture f;
    f.enter();
    f.frames(2);  // the fetch's end is delivered, then the scene proceeds
    TitleController* c = f.title();
    EXPECT_EQ(c->proceedCount, 1);
    EXPECT_FALSE(c->isFetchFirebaseRemoteConfigProcessing);
    // Runs past the three-second limit, where a timer still going would raise the count to 2.
    f.run(4.0f);
    EXPECT_EQ(c->proceedCount, 1);
}

TEST(TitleWait, WithNoAddressSetTheFetchFailsAtOnceAndTheDefaultsHold) {
    // There is no scripted client in this mode, so the test must not call rc().
    TitleFixture f(TitleFixture::Remote::Unconfigured);
    f.enter();
    f.frames(3);
    TitleController* c = f.title();
    EXPECT_EQ(c->proceedCount, 1);
    // A timer near zero shows that the failed fetch ended the wait, not the three-second limit.
    EXPECT_LT(c->fetchFirebaseRemoteConfigTimer, 0.1f);
    EXPECT_FALSE(f.active("Canvas/CanvasCommonDialog/CommonDialog"));  // the default notice is off
    EXPECT_FALSE(f.active("Canvas/CanvasATTDialog/ATTDialog"));
    EXPECT_TRUE(Define::isHQOn());  // HQ_default_on
    f.run(5.0f);
    EXPECT_EQ(f.played("V101_title_call"), 0);  // no voice by default
    EXPECT_TRUE(c->isEnableStart);
}

// The title call needs both a Japanese device and the remote permission. With it the logo comes at
// 4.0 seconds and the music at 5.0; without it they come at 2.8 and 4.0.
TEST(TitleIntro, TheTimetableWithAndWithoutTheTitleCall) {
    struct Case {
        bool japanese;
        bool voiceAllowed;
        bool call;
        // Seconds from the moment the cover is fully gone; start is accepted from here on.
        float logoAt;
        float musicAt;
    };
    for (const Case& k : {Case{true, true, true, 4.0f, 5.0f}, Case{true, false, false, 2.8f, 4.0f},
                          Case{false, true, false, 2.8f, 4.0f}}) {
        SCOPED_TRACE(::testing::Message() << "japanese " << k.japanese << ", voice allowed " << k.voiceAllowed);
        // These values are static and outlive the fixture. Without the reset, the call played in
        // the first case would leave loadTitleAtFirst false for the next.
        Define::resetTransientValues();
        TitleFixture f;
        f.japanese(k.japanese);
        if (k.voiceAllowed) f.allowVoice();
        f.enter();
        TitleController* c = f.title();
        // The intro starts in the frame the cover has lifted.
        f.frame();
        while (c->transition->CoverCanvasGroup->alpha > 0.0f) f.frame();
        const double t0 = f.world.time().time;
        EXPECT_FALSE(c->isEnableStart);
        while (since(f, t0) < k.logoAt - 0.05) f.frame();
        // Together with the 0.1 second run below this brackets the logo: for 4.0 it must come
        // between about 3.95 and 4.05.
        EXPECT_FALSE(c->isEnableStart);
        EXPECT_EQ(f.played("V101_title_call"), 0);
        f.run(0.1f);
        EXPECT_TRUE(c->isEnableStart);  // the logo came, start is accepted
        EXPECT_EQ(f.played("V101_title_call"), k.call ? 1 : 0);
        // Playing the call clears the flag, which marks later visits as return visits; when no
        // call was due it stays true.
        EXPECT_EQ(Define::loadTitleAtFirst, !k.call);
        while (since(f, t0) < k.musicAt - 0.05) f.frame();
        EXPECT_EQ(f.played("BGM_creation_loop"), 0);
        f.run(0.1f);
        EXPECT_EQ(f.played("BGM_creation_loop"), 1);
        Define::resetTransientValues();
    }
}

TEST(TitleIntro, TheTrainsMeetOpenTheirNosesAndCoupleUnderTheLogo) {
    TitleFixture f;
    // Must come before enter(), since the train behaviours are looked for once the scene is built.
    f.withModels();
    f.enter();
    TitleController* c = f.title();
    ASSERT_NE(c->e5_shinkansen, nullptr);
    ASSERT_NE(c->e6_shinkansen, nullptr);
    const float startX = c->e5->localPosition().x;
    // One frame delivers the end of the fetch and the next lets the scene proceed, so the times
    // below start at the lifting of the cover.
    f.frames(2);
    f.run(0.3f + 0.5f + 0.75f);  // the cover, the wait, half the approach
    const float midX = c->e5->localPosition().x;
    EXPECT_GT(midX, startX);
    // This train comes from the left, so its x rises towards -trainsApproachX; the other mirrors
    // it from the right.
    EXPECT_LT(midX, -c->trainsApproachX);
    EXPECT_GT(c->e5_shinkansen->state(), 0.5f);
    // The second half of the approach, then 0.3 seconds into the pause before coupling: the trains
    // stand still and the connecting sound is not due yet.
    f.run(0.75f + 0.3f);
    EXPECT_NEAR(c->e5->localPosition().x, -c->trainsApproachX, 1e-3);
    EXPECT_NEAR(c->e6->localPosition().x, c->trainsApproachX, 1e-3);
    // Fully open by the end of the approach, before the trains touch.
    EXPECT_FLOAT_EQ(c->e5_shinkansen->state(), 1.0f);
    EXPECT_EQ(f.played("SE104_title_effect_connect"), 0);
    ASSERT_NE(c->effect1, nullptr);
    EXPECT_FALSE(c->effect1->go_effect1_2->activeSelf());
    f.run(0.5f);
    EXPECT_TRUE(c->effect1->go_effect1_2->activeSelf());  // the sparkle where they meet
    EXPECT_EQ(f.played("SE104_title_effect_connect"), 1);
    // Lets the last short move and the camera's travel finish.
    f.run(1.2f);
    EXPECT_NEAR(c->e5->localPosition().x, -c->trainsCoupledX, 1e-3);
    EXPECT_NEAR(c->e6->localPosition().x, c->trainsCoupledX, 1e-3);
    // The coupled distance from the centre is the smaller one, so the final move brings the trains
    // closer together.
    EXPECT_LT(c->trainsCoupledX, c->trainsApproachX);
    glm::vec3 cam = c->mainCamera->node()->position();
    EXPECT_NEAR(glm::distance(cam, TitleController::kCameraEnd), 0.0f, 1e-3f);
    // Enough for the logo, the start prompt and the top bar to fade in fully and for the logo to
    // settle in the middle.
    f.run(2.0f);
    EXPECT_FLOAT_EQ(alpha(f, "Canvas/TitleLogo/Logo"), 1.0f);
    EXPECT_FLOAT_EQ(alpha(f, "Canvas/TouchToStart"), 1.0f);
    EXPECT_FLOAT_EQ(alpha(f, "Canvas/Header"), 1.0f);
    EXPECT_NEAR(engine::RectTransform::of(f.node("Canvas/TitleLogo"))->anchoredPosition.x, 0.0f, 1e-3f);
}

TEST(TitleStart, StartIsIgnoredBeforeTheLogoThenGoesBehindTheCoverToLoadingAndCreation) {
    TitleFixture f;
    f.enter();
    f.tap("Canvas/StartButton");
    EXPECT_EQ(f.played("SE102_title_btn_play"), 0);
    // Without the title call the logo comes 2.8 seconds after the cover's 0.3, so start is
    // accepted by now.
    f.run(4.0f);
    f.tap("Canvas/StartButton");
    f.tap("Canvas/StartButton");  // a second tap while leaving does nothing more
    EXPECT_EQ(f.played("SE102_title_btn_play"), 1);
    // Still inside the half second between the tap and the cover, so nothing may have loaded.
    f.run(0.4f);
    EXPECT_TRUE(f.loaded.empty());
    f.run(0.5f);  // 0.5 s, then the cover's 0.3 s
    EXPECT_EQ(f.loaded, std::vector<std::string>{SceneName::Loading});
    EXPECT_EQ(SceneFlow::nextSceneName, SceneName::Creation);
}

TEST(TitleStart, AReturnVisitTakesStartAtOnceWithoutTheTitleCall) {
    TitleFixture f;
    // With this language and permission a first visit plays the call, so these settings cannot be
    // the reason it stays silent.
    f.japanese(true);
    f.allowVoice();
    Define::loadTitleAtFirst = false;  // heard on the first visit
    f.run(10.5f);                       // the run has gone on a while
    f.enter();
    TitleController* c = f.title();
    // True after the first frame already, where a first visit has to wait for the logo.
    EXPECT_TRUE(c->isEnableStart);
    // The cover needs 0.3 seconds to lift before the button can be tapped.
    f.run(0.5f);
    f.tap("Canvas/StartButton");
    EXPECT_EQ(f.played("SE102_title_btn_play"), 1);
    f.run(5.0f);
    EXPECT_EQ(f.played("V101_title_call"), 0);
    // Puts back the flag set by hand above, so that the next test begins as a first visit.
    Define::resetTransientValues();
}

TEST(TitleStart, TheBackKeyQuitsOnlyPastTheGrownUpGateAndCancelsAnOpenGate) {
    TitleFixture f;
    f.enter();
    f.run(4.5f);
    f.key(engine::Key::Escape);
    ASSERT_TRUE(f.title()->gate->isOpen());
    f.key(engine::Key::Escape);  // the back key again: the gate closes, nothing else
    EXPECT_FALSE(f.title()->gate->isOpen());
    EXPECT_EQ(f.quits, 0);
    // This key acts as the back key too and opens the same gate.
    f.key(engine::Key::U);
    ASSERT_TRUE(f.title()->gate->isOpen());
    f.answerGate();
    // The fixture replaced endRun with a counter, so quitting does not end the test program.
    EXPECT_EQ(f.quits, 1);
    EXPECT_FALSE(f.title()->gate->isOpen());
}

TEST(TitleNotice, ARemoteNoticeShowsAfterTheWaitWithTheLayoutItsButtonsAsk) {
    struct Case {
        const char* contents;
        bool shown;
        bool twoButtons;
    };
    // A second button text selects the layout with two buttons. A button type given as a word, or
    // text that is not JSON, drops the whole notice instead of showing part of it.
    for (const Case& k : {Case{R"({"isDisplay": false})", false, false},
                          Case{R"({"isDisplay": true, "caption": "Hello", "button1Text": "OK"})", true, false},
                          Case{R"({"isDisplay": true, "caption": "Hi", "button1Text": "A", "button2Text": "B"})", true, true},
                          Case{R"({"isDisplay": true, "button1Type": "three"})", false, false},
                          Case{"not json", false, false}}) {
        SCOPED_TRACE(k.contents);
        TitleFixture f;
        f.rc().values["CommonDialog_contents"] = k.contents;
        f.enter();
        // After the first frame the scene is still waiting for its values; the notice comes two
        // frames later, when it proceeds.
        EXPECT_FALSE(f.active("Canvas/CanvasCommonDialog/CommonDialog"));
        f.frames(2);
        EXPECT_EQ(f.active("Canvas/CanvasCommonDialog/CommonDialog"), k.shown);
        // The layouts are compared only for a notice that is shown.
        if (!k.shown) continue;
        EXPECT_EQ(f.active("Canvas/CanvasCommonDialog/CommonDialog/Frame/2Button"), k.twoButtons);
        EXPECT_EQ(f.active("Canvas/CanvasCommonDialog/CommonDialog/Frame/1Button"), !k.twoButtons);
    }
}

TEST(TitleNotice, ALinkButtonAndAQuitButtonBothWaitForAGrownUp) {
    TitleFixture f;
    // Here type 2 opens the address given with the button and type 3 quits; each acts only after
    // the gate is answered.
    f.rc().values["CommonDialog_contents"] =
        R"({"isDisplay": true, "caption": "New trains!", "button1Text": "Look", "button1Type": 2,
            "button1Url": "https://example.org/news", "button2Text": "Quit", "button2Type": 3})";
    f.enter();
    f.run(1.0f);
    const std::string two = "Canvas/CanvasCommonDialog/CommonDialog/Frame/2Button/";
    f.tap(two + "Button1");
    EXPECT_TRUE(f.opened.empty());
    f.answerGate();
    EXPECT_EQ(f.opened, std::vector<std::string>{"https://example.org/news"});
    EXPECT_TRUE(f.active("Canvas/CanvasCommonDialog/CommonDialog"));  // type 2 stays
    f.tap(two + "Button2");
    EXPECT_EQ(f.quits, 0);
    // Cancelling drops the waiting quit, so the button has to be tapped again before an answer
    // counts.
    f.tap("Canvas/GrownUpGate/Dialog/Cancel");
    EXPECT_EQ(f.quits, 0);
    f.tap(two + "Button2");
    f.answerGate();
    EXPECT_EQ(f.quits, 1);
}

TEST(TitleSharing, TheSharingButtonHidesOnAJapaneseDeviceWithoutTheMessagingApp) {
    struct Case {
        bool japanese;
        bool ready;
        bool shown;
    };
    // The readiness of the app matters only on a Japanese device; elsewhere the button shows even
    // when the app is not ready.
    for (const Case& k : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "japanese " << k.japanese << ", ready " << k.ready);
        struct Bridge : Velorin::Helper::Line::LineBridge {
            bool ready;
            explicit Bridge(bool r) : ready(r) {}
            int isLineReady(void*) override { return ready ? 1 : 0; }
            void kickLineSend(void*) override {}
            void kickCopySentence(void*) override {}
            void kickLineAddFriend(void*) override {}
            void kickTwitterFollow(void*) override {}
            void kickFaceBookFollow(void*) override {}
            void kickInstagramFollow(void*) override {}
        };
        // Set before the scene is built, so that the title finds this bridge when it decides on
        // the button.
        Velorin::Helper::Line::LinePlatformUtility::setBridgeFactory([r = k.ready] { return std::make_unique<Bridge>(r); });
        TitleFixture f;
        f.japanese(k.japanese);
        f.enter();
        EXPECT_EQ(f.active("Canvas/Header/LINE"), k.shown);
        const float x = engine::RectTransform::of(f.node("Canvas/Header/Settings"))->anchoredPosition.x;
        // With the sharing button hidden, the settings button moves 120 units, from -200 to -80.
        EXPECT_FLOAT_EQ(x, k.shown ? -200.0f : -80.0f);
    }
    // The factory is static, so it is cleared here to keep this bridge out of later tests.
    Velorin::Helper::Line::LinePlatformUtility::setBridgeFactory({});
}

TEST(TitleSharing, EveryWayOutOfTheGameAsksTheGateAndACancelledGateOpensNothing) {
    struct Shared : Velorin::Helper::Line::LineBridge {
        // The factory gives the bridge away, so the test keeps the list itself and the bridge only
        // points to it.
        std::vector<std::string>* log;
        explicit Shared(std::vector<std::string>* l) : log(l) {}
        int isLineReady(void*) override { return 1; }
        void kickLineSend(void*) override { log->push_back("send"); }
        void kickCopySentence(void*) override { log->push_back("copy"); }
        void kickLineAddFriend(void*) override { log->push_back("friend"); }
        void kickTwitterFollow(void*) override { log->push_back("twitter"); }
        void kickFaceBookFollow(void*) override { log->push_back("facebook"); }
        void kickInstagramFollow(void*) override { log->push_back("instagram"); }
    };
    // Declared before the fixture, and so destroyed after it: a bridge still held by the scene
    // never points to a list that is gone.
    std::vector<std::string> shared;
    Velorin::Helper::Line::LinePlatformUtility::setBridgeFactory([&shared] { return std::make_unique<Shared>(&shared); });
    TitleFixture f;
    f.japanese(true);
    f.enter();
    f.run(6.0f);  // the top bar is in
    f.tap("Canvas/Header/LINE");
    f.run(0.6f);
    const std::string d = "Canvas/SubPanelLine/DialogLine/";
    // Each button is first cancelled, then answered. A cancelled tap that still got through would
    // appear in the list as a pair, such as "send", "send".
    for (const char* button : {"Send", "Copy", "AddFriend", "Twitter", "FaceBook", "Instagram"}) {
        f.tap(d + button);
        ASSERT_TRUE(f.title()->gate->isOpen()) << button;
        f.tap("Canvas/GrownUpGate/Dialog/Cancel");
        f.tap(d + button);
        f.answerGate();
    }
    EXPECT_EQ(shared, (std::vector<std::string>{"send", "copy", "friend", "twitter", "facebook", "instagram"}));
    f.tap(d + "Close");
    f.run(0.3f);
    EXPECT_FALSE(f.active("Canvas/SubPanelLine"));

    f.tap("Canvas/Bottom/MoreApps");
    f.answerGate();
    // The campaign text follows a question mark, since the address has no query of its own.
    EXPECT_EQ(f.opened, std::vector<std::string>{"https://example.org/apps?" + std::string(TitleLinks::kMoreAppsCampaign)});
    // Cleared before the list goes out of scope, because the factory holds a reference to it.
    Velorin::Helper::Line::LinePlatformUtility::setBridgeFactory({});
}

// An empty address, a store scheme and a script scheme all leave the button hidden; none of them
// is a web address.
TEST(TitleSharing, NoMoreAppsButtonWithoutAWebAddress) {
    for (const char* site : {"", "market://details?id=kivuto", "javascript:alert(1)"}) {
        SCOPED_TRACE(site);
        TitleFixture f;
        f.links.makerSiteUrl = site;
        f.enter();
        EXPECT_FALSE(f.active("Canvas/Bottom/MoreApps"));
    }
}
