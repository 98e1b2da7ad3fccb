// The remote notice: its record read from the remote text, its two layouts and the four
// kinds of button, with the scene's ways out recorded instead of taken.
#include "services/common_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

using Velorin::Helper::CommonDialog::CommonDialog;
using Settings = CommonDialog::CommonDialogSettings;

namespace {

// The notice's tree as the scene lays it out, with the component on top.
struct Notice {
    // The world owns the nodes and their components, so dialog is a borrowed pointer that is good
    // only while this object lives. The callbacks set below capture this, so a Notice has to stay
    // where it was built and must not be copied or moved.
    engine::World world;
    CommonDialog* dialog = nullptr;
    std::vector<std::string> log;  // "closed", "open <url>", "quit" in order

    // Node names matter here, because part() finds everything by path. The inner CommonDialog node
    // is switched off before the component is added, so a notice seen open in a test was opened by
    // show().
    Notice() {
        engine::Node* holder = world.sceneRoot().addChild("CanvasCommonDialog");
        engine::Node* frame = holder->addChild("CommonDialog")->addChild("Frame");
        frame->addChild("Caption")->addComponent<engine::Text>();
        // The Button sits on the named node and its label on a child called Text. A click path
        // therefore ends at the button, while a label path goes one step further.
        auto button = [](engine::Node* parent, const char* name) {
            engine::Node* b = parent->addChild(name);
            b->addComponent<engine::Button>();
            b->addChild("Text")->addComponent<engine::Text>();
        };
        button(frame->addChild("1Button"), "Button");
        engine::Node* two = frame->addChild("2Button");
        button(two, "Button1");
        button(two, "Button2");
        holder->find("CommonDialog")->setActive(false);
        dialog = holder->addComponent<CommonDialog>();
        dialog->openLink = [this](const std::string& url) { log.push_back("open " + url); };
        dialog->quitApp = [this] { log.push_back("quit"); };
    }
    // The ASSERT leaves only this helper when the record is refused, so the calling test carries
    // on with the dialog as it was. Calling it again on the same dialog sets up a new record.
    void show(const std::string& json) {
        auto s = Settings::Parse(json);
        ASSERT_TRUE(s.has_value()) << json;
        dialog->SetUpDialog(*s, [this] { log.push_back("closed"); });
        dialog->ShowDialog();
    }
    // The path must name an existing node, since text() and click() use the result without
    // checking it.
    engine::Node* part(const std::string& path) { return world.sceneRoot().find("CanvasCommonDialog/" + path); }
    std::string text(const std::string& path) { return part(path)->getComponent<engine::Text>()->text; }
    void click(const std::string& path) { part(path)->getComponent<engine::Button>()->press(); }
};

}  // namespace

// Absent fields take defaults (type 0, empty caption) and unknown keys such as extra are ignored.
// A type of -7 also passes: the parser checks the shape of a number, not whether a button kind
// exists for it.
TEST(CommonDialogSettings, ReadsTheRemoteRecordAndRefusesWrongShapes) {
    const auto d = Settings::Parse(R"({"isDisplay": false})");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->isDisplay);
    EXPECT_EQ(d->button1Type, 0);
    EXPECT_TRUE(d->caption.empty());
    const auto full = Settings::Parse(R"({"isDisplay": true, "caption": "Hi", "button1Text": "A", "button2Text": "B",
        "button1Type": 1, "button2Type": -7, "button1Url": "https://a", "button2Url": "https://b", "extra": 5})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->button2Type, -7);
    EXPECT_EQ(full->button2Url, "https://b");
    // One wrong shape per entry: empty text, an array as root, a cut-off object, text for a flag,
    // a fraction for an integer, a value above the 32-bit limit of 2147483647, and a number for
    // text.
    for (const char* bad : {"", "[]", "{", R"({"isDisplay": "yes"})", R"({"button1Type": 1.5})",
                            R"({"button1Type": 3000000000})", R"({"caption": 7})"})
        EXPECT_FALSE(Settings::Parse(bad)) << bad;
}

TEST(CommonDialogTest, OneButtonOrTwoAsTheSecondLabelSays) {
    Notice n;
    n.show(R"({"isDisplay": true, "caption": "Line one\nline two", "button1Text": "OK", "button2Text": ""})");
    EXPECT_TRUE(n.dialog->isShowing());
    EXPECT_EQ(n.text("CommonDialog/Frame/Caption"), "Line one\nline two");
    EXPECT_TRUE(n.part("CommonDialog/Frame/1Button")->activeSelf());
    EXPECT_FALSE(n.part("CommonDialog/Frame/2Button")->activeSelf());
    EXPECT_EQ(n.text("CommonDialog/Frame/1Button/Button/Text"), "OK");
    // The same dialog is set up again, this time with two labels, so the single-button layout left
    // on by the first record has to be switched off.
    n.show(R"({"isDisplay": true, "button1Text": "Yes", "button2Text": "No"})");
    EXPECT_FALSE(n.part("CommonDialog/Frame/1Button")->activeSelf());
    EXPECT_TRUE(n.part("CommonDialog/Frame/2Button")->activeSelf());
    EXPECT_EQ(n.text("CommonDialog/Frame/2Button/Button1/Text"), "Yes");
    EXPECT_EQ(n.text("CommonDialog/Frame/2Button/Button2/Text"), "No");
}

TEST(CommonDialogTest, EachButtonTypeDoesItsOwnThing) {
    struct Case {
        int type;
        std::vector<std::string> log;
        bool staysOpen;
    };
    // The types that keep the notice open are pressed twice, hence two entries in their logs. Type
    // 7 has no kind of its own and behaves like type 2.
    const Case cases[] = {
        {0, {"closed"}, false},
        {1, {"closed", "open https://example.org/a"}, false},  // closed before the link opens
        {2, {"open https://example.org/a", "open https://example.org/a"}, true},
        {7, {"open https://example.org/a", "open https://example.org/a"}, true},
        {3, {"quit", "quit"}, true},  // the game ends; nothing closes first
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Notice n;
        n.show(R"({"isDisplay": true, "button1Text": "Go", "button1Url": "https://example.org/a", "button1Type": )" +
               std::to_string(k.type) + "}");
        n.click("CommonDialog/Frame/1Button/Button");
        // A second press makes sense only while the notice is still up; it shows that the button
        // keeps working after the first one.
        if (k.staysOpen) n.click("CommonDialog/Frame/1Button/Button");
        EXPECT_EQ(n.log, k.log);
        EXPECT_EQ(n.dialog->isShowing(), k.staysOpen);
    }
}

TEST(CommonDialogTest, TheSecondButtonUsesItsOwnTypeAndLinkAndWithoutWaysOutNothingLeaves) {
    Notice n;
    // The first button has type 0 and no link, so taking its settings by mistake would log
    // "closed" and open nothing.
    n.show(R"({"isDisplay": true, "button1Text": "A", "button2Text": "B", "button1Type": 0, "button2Type": 1,
               "button2Url": "https://example.org/b"})");
    n.click("CommonDialog/Frame/2Button/Button2");
    EXPECT_EQ(n.log, (std::vector<std::string>{"closed", "open https://example.org/b"}));

    n.log.clear();
    // With both ways out unset, a press on a quit button (3) or a link button (2) must do nothing
    // and leave the notice open.
    n.dialog->openLink = nullptr;
    n.dialog->quitApp = nullptr;
    n.show(R"({"isDisplay": true, "button1Text": "A", "button2Text": "B", "button1Type": 3, "button2Type": 2,
               "button2Url": "https://example.org/b"})");
    n.click("CommonDialog/Frame/2Button/Button1");
    n.click("CommonDialog/Frame/2Button/Button2");
    EXPECT_TRUE(n.log.empty());
    EXPECT_TRUE(n.dialog->isShowing());
}
