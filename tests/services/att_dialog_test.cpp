// The tracking-permission dialog and its language adjusters: hidden from its creation on,
// its two layouts, the remote type deciding, the result reported, and English devices.
#include "services/att_dialog.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/fake_remote_config_service.h"
#include "services/firebase_analytics_utility.h"
#include "services/firebase_remote_config_variables.h"
#include "services/platform_utility.h"
#include "services/ui_image_adjuster.h"
#include "services/ui_text_adjuster.h"
#include "support/temp_dir.h"
#include "engine/storage/preference_store.h"

using namespace Velorin::Helper::ATTDialog;
using Velorin::Helper::Firebase::AnalyticsParameters;
using Velorin::Helper::Firebase::AnalyticsService;
using Velorin::Helper::Firebase::FakeRemoteConfigService;
using Velorin::Helper::Firebase::FirebaseAnalyticsUtility;
using Velorin::Helper::Firebase::FirebaseRemoteConfigVariables;
using Velorin::Kivuto::DeviceProfile;
using Velorin::Kivuto::PlatformUtility;

namespace {

// Keeps analytics calls in memory so that tests can compare them as plain text. Events pile up in
// call order, while a property set twice keeps only its last value.
struct Recorded : AnalyticsService {
    std::vector<std::string> events;
    std::map<std::string, std::string> properties;
    void logEvent(const std::string& name) override { events.push_back(name); }
    void logEvent(const std::string& name, const AnalyticsParameters& p) override {
        // Name and parameters become one string, so att_status with the value authorized is stored
        // as "ATTDialogCallback att_status=authorized".
        std::string e = name;
        for (const auto& [k, v] : p) e += " " + k + "=" + v;
        events.push_back(e);
    }
    void setUserProperty(const std::string& name, const std::string& value) override { properties[name] = value; }
};

// Gives each test a world with a fake remote configuration and recorded analytics already
// attached, because the dialog reads its type from the one and reports to the other. The
// preferences are declared before the world, so they outlive the analytics component that holds a
// pointer to them.
struct Tracking : ::testing::Test {
    TempDir dir;
    engine::PreferenceStore prefs{dir / "prefs.json"};
    engine::World world;
    // This pointer and the next only observe. The components in the world own both objects, so the
    // pointers are good for as long as those components live.
    FakeRemoteConfigService* rc = nullptr;
    Recorded* analytics = nullptr;
    // The profile is shared by the whole process. It is saved here and put back in the destructor,
    // so a language set by one test does not reach the next.
    DeviceProfile saved = PlatformUtility::profile();

    Tracking() {
        auto client = std::make_unique<FakeRemoteConfigService>();
        // The plain pointer must be taken before the move, which leaves the unique_ptr empty.
        rc = client.get();
        world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
            ->addComponent<FirebaseRemoteConfigVariables>(std::move(client), false, "1.0.0");
        FirebaseAnalyticsUtility::Environment env;
        auto rec = std::make_unique<Recorded>();
        analytics = rec.get();
        env.client = std::move(rec);
        env.prefs = &prefs;
        world.persistentRoot().addChild("FirebaseAnalyticsUtility")->addComponent<FirebaseAnalyticsUtility>(std::move(env));
    }
    ~Tracking() override { PlatformUtility::setProfile(saved); }

    // Only the language is set; the other fields of the profile keep their defaults. Call it
    // before the first frame, when the adjusters start.
    void language(const char* name) {
        DeviceProfile p;
        p.language = name;
        PlatformUtility::setProfile(p);
    }
    // Walks the path one name at a time and creates only the nodes that are missing, so texts
    // under the same frame share one parent. For "ATTDialog/Frame/Title" the slashes at 9 and 15
    // give three names, and the last one, with no slash after it, ends the loop. The text and its
    // adjuster go on that final node.
    static engine::Text* text(engine::Node& parent, const std::string& path, const char* words, const char* english) {
        engine::Node* n = &parent;
        std::size_t at = 0;
        while (at <= path.size()) {
            const std::size_t slash = path.find('/', at);
            const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            engine::Node* next = n->find(name);
            n = next ? next : n->addChild(name);
            if (slash == std::string::npos) break;
            at = slash + 1;
        }
        auto* t = n->addComponent<engine::Text>(words);
        auto* a = n->addComponent<UiTextAdjuster>();
        a->englishText = english;
        a->englishFont = "Latin";
        return t;
    }
    // The dialog's tree, built under a holder, then the component.
    ATTDialog* build() {
        engine::Node* holder = world.sceneRoot().addChild("CanvasATTDialog");
        // The order matters: the texts create the frames that the lines below look up, and the
        // dialog component comes last so that its whole tree exists when it is attached.
        for (const char* path : ATTDialog::kTextPaths) text(*holder, path, "にほんご", "");
        // The adjusters do not start until a frame runs, so their fields can still be filled in
        // here.
        holder->find("ATTDialog/Frame/Title")->getComponent<UiTextAdjuster>()->englishText = "About tracking";
        engine::Node* fig = holder->find("ATTDialog/Frame2/Upper")->addChild("Fig");
        fig->addComponent<engine::Image>()->sprite = "Ja";
        auto* adjust = fig->addComponent<UiImageAdjuster>();
        adjust->spriteForEnglish = "En";
        adjust->engOffset = {0, -12};
        // Each layout gets its own group, whose opacity and input switches the tests read to tell
        // which one is showing.
        for (const char* frame : {"ATTDialog/Frame", "ATTDialog/Frame2"}) holder->find(frame)->addComponent<engine::CanvasGroup>();
        return holder->addComponent<ATTDialog>();
    }
    // Needs build() to have run first, since the node found is used without a null check.
    engine::CanvasGroup* frame(const char* path) {
        return world.sceneRoot().find(std::string("CanvasATTDialog/") + path)->getComponent<engine::CanvasGroup>();
    }
};

}  // namespace

// No frame runs between building and the first check, so the dialog must hide itself on creation
// and not at its start. No remote value is set either, so off and a start count of 2 are what the
// getters fall back to.
TEST_F(Tracking, HiddenFromItsCreationAndTheTitlesCallDoesNothing) {
    language("Japanese");
    ATTDialog* d = build();
    EXPECT_FALSE(d->isShowing());
    for (const char* path : ATTDialog::kTextPaths)
        EXPECT_TRUE(world.sceneRoot().find(std::string("CanvasATTDialog/") + path)->getComponent<UiTextAdjuster>()->isJA);
    d->FirebaseRemoteConfigFetchEnd();
    world.frame(0.1f);
    EXPECT_FALSE(d->isShowing());
    EXPECT_FALSE(d->TrackingPermissionDialog_on());
    EXPECT_EQ(d->TrackingPermissionDialog_startCount(), 2);
}

// Type 1 shows Frame and type 2 shows Frame2, and switching must also hide the other one. The
// hidden layout has to give up input as well as opacity, or it could still take touches meant for
// the visible one.
TEST_F(Tracking, TheTypeChoosesTheLayoutAndOtherTypesShowNothing) {
    ATTDialog* d = build();
    d->ShowDialog(1);
    EXPECT_TRUE(d->isShowing());
    EXPECT_EQ(frame("ATTDialog/Frame")->alpha, 1.0f);
    EXPECT_TRUE(frame("ATTDialog/Frame")->blocksRaycasts);
    EXPECT_EQ(frame("ATTDialog/Frame2")->alpha, 0.0f);
    EXPECT_FALSE(frame("ATTDialog/Frame2")->interactable);
    d->ShowDialog(2);
    EXPECT_EQ(frame("ATTDialog/Frame")->alpha, 0.0f);
    EXPECT_TRUE(frame("ATTDialog/Frame2")->interactable);
    // Hidden first, so that a false result below means DispATT showed nothing and is not confused
    // by the layout still up from before.
    d->HideDialog();
    for (const char* type : {"0", "3"}) {
        // The value is changed between calls on the same dialog, so DispATT has to read the type
        // each time it runs.
        rc->values["TrackingPermissionDialog_type"] = type;
        d->DispATT();
        EXPECT_FALSE(d->isShowing()) << type;
    }
    rc->values["TrackingPermissionDialog_type"] = "2";
    d->DispATT();
    EXPECT_TRUE(d->isShowing());
    EXPECT_EQ(frame("ATTDialog/Frame2")->alpha, 1.0f);
}

// Status 3 is turned into the word "authorized", which goes out twice: as a user property and as
// the parameter of a single event.
TEST_F(Tracking, APermissionResultIsReportedAndHidesTheDialog) {
    ATTDialog* d = build();
    d->ShowDialog(1);
    d->ATTCallBack(3);
    EXPECT_FALSE(d->isShowing());
    EXPECT_EQ(analytics->properties["current_att_status"], "authorized");
    // An ASSERT rather than an EXPECT, because the next line indexes the vector and must not run
    // when it is empty.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0], "ATTDialogCallback att_status=authorized");
}

TEST_F(Tracking, OnAnEnglishDeviceTextsTakeTheirEnglishAndThePictureItsOwn) {
    language("English");
    ATTDialog* d = build();
    d->ShowDialog(1);
    world.frame(0.1f);  // the adjusters start
    engine::Node* holder = world.sceneRoot().find("CanvasATTDialog");
    const auto* title = holder->find("ATTDialog/Frame/Title")->getComponent<engine::Text>();
    EXPECT_EQ(title->text, "About tracking");
    EXPECT_EQ(title->font, "Latin");
    const auto* caption = holder->find("ATTDialog/Frame/Caption")->getComponent<engine::Text>();
    EXPECT_EQ(caption->text, "にほんご");  // no English given: its own words, the English font
    EXPECT_EQ(caption->font, "Latin");
    // The picture sits in Frame2 although type 1 is showing, so an adjuster works whether or not
    // its layout is visible.
    engine::Node* fig = holder->find("ATTDialog/Frame2/Upper/Fig");
    EXPECT_EQ(fig->getComponent<engine::Image>()->sprite, "En");
    EXPECT_EQ(engine::RectTransform::of(fig)->anchoredPosition, glm::vec2(0, -12));
}

// Uses no fixture and sets no language, so it relies on the current profile not counting as
// Japanese; the swap to "En" confirms that. Hiding the image does not skip the swap, and an offset
// of 0.000001 must leave the position at exactly zero.
TEST(UiImageAdjusterTest, ShowOnlyJapaneseHidesEvenWithAnEnglishPictureAndTinyOffsetsCountAsNone) {
    engine::World world;
    engine::Node* n = world.sceneRoot().addChild("Picture");
    auto* img = n->addComponent<engine::Image>();
    auto* a = n->addComponent<UiImageAdjuster>();
    a->showOnlyJa = true;
    a->spriteForEnglish = "En";
    a->engOffset = {0.000001f, 0.0f};
    world.frame(0.1f);
    EXPECT_FALSE(img->enabled());
    EXPECT_EQ(img->sprite, "En");
    EXPECT_EQ(engine::RectTransform::of(n)->anchoredPosition, glm::vec2(0.0f));
}
