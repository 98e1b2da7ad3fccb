/*
 * Checks the LINE and social follow buttons at two levels. The fixture tests install a factory of
 * fake bridges, so a call on LinePlatformUtility or a LineController action ends as a name in the
 * fixture's list, and the tests compare that list and the number of bridges made. The
 * LineDesktopBridge tests use the real desktop bridge with hooks that record clipboard texts and
 * opened pages. The factory and the device profile are global state, which the fixture sets up
 * before each test and puts back afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.h"
#include "services/line_controller.h"
#include "services/line_desktop_bridge.h"
#include "services/line_platform_utility.h"
#include "services/platform_utility.h"

using namespace Velorin::Helper::Line;
using Velorin::Kivuto::DeviceProfile;
using Velorin::Kivuto::PlatformUtility;

namespace {

// Records the calls and answers as told; throws when told to.
struct FakeBridge : LineBridge {
    // Not owned: it points at the fixture's list, so the record outlives the short-lived bridge.
    std::vector<std::string>* calls;
    int ready = 1;
    bool fail = false;
    explicit FakeBridge(std::vector<std::string>* c) : calls(c) {}
    void note(const char* name) {
        // Recorded before the throw, so a failing call still counts; the ReadinessRule row with an
        // error expects one call.
        calls->push_back(name);
        if (fail) throw std::runtime_error("platform error");
    }
    int isLineReady(void*) override {
        note("isLineReady");
        return ready;
    }
    void kickLineSend(void*) override { note("kickLineSend"); }
    void kickCopySentence(void*) override { note("kickCopySentence"); }
    void kickLineAddFriend(void*) override { note("kickLineAddFriend"); }
    void kickTwitterFollow(void*) override { note("kickTwitterFollow"); }
    void kickFaceBookFollow(void*) override { note("kickFaceBookFollow"); }
    void kickInstagramFollow(void*) override { note("kickInstagramFollow"); }
};

class Line : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    // ready and fail are copied into a bridge when the factory builds it, so a test must set them
    // before the call that makes the bridge.
    int ready = 1;
    bool fail = false;
    int made = 0;
    // Read while the fixture is constructed, before SetUp replaces the profile, so TearDown can
    // restore the earlier one.
    DeviceProfile saved = PlatformUtility::profile();

    void SetUp() override {
        language("Japanese");
        LinePlatformUtility::setBridgeFactory([this] {
            ++made;
            auto b = std::make_unique<FakeBridge>(&calls);
            b->ready = ready;
            b->fail = fail;
            return b;
        });
    }
    void TearDown() override {
        // The factory captures this fixture by pointer, so it has to go before the fixture is
        // destroyed.
        LinePlatformUtility::setBridgeFactory(nullptr);
        PlatformUtility::setProfile(saved);
    }
    // Installs a whole new profile, so fields other than the language fall back to their defaults.
    void language(const char* name) {
        DeviceProfile p;
        p.language = name;
        PlatformUtility::setProfile(p);
    }
};

}  // namespace

TEST_F(Line, ReadinessRule) {
    struct Case {
        const char* language;
        int answer;
        bool fail;
        bool ready;
        std::size_t calls;
    };
    // Only the answer 1 means ready: 0 and 2 both hide the button. The language is tested first,
    // which is why the English row expects an empty call list even though the bridge would answer
    // 1.
    const Case cases[] = {
        {"Japanese", 1, false, true, 1},
        {"Japanese", 0, false, false, 1},
        {"Japanese", 2, false, false, 1},
        {"Japanese", 0, true, true, 1},  // an error keeps the button visible
        {"English", 1, false, false, 0}, // the platform side is not asked at all
    };
    for (const Case& c : cases) {
        calls.clear();
        language(c.language);
        ready = c.answer;
        fail = c.fail;
        EXPECT_EQ(LinePlatformUtility::isLineReady(), c.ready) << c.language << " " << c.answer;
        EXPECT_EQ(calls.size(), c.calls);
    }
    // The language is set to Japanese again because the last row left English in force, and that
    // alone would give false.
    LinePlatformUtility::setBridgeFactory(nullptr);
    language("Japanese");
    EXPECT_TRUE(LinePlatformUtility::isLineReady()) << "no platform side counts as an error";
}

TEST_F(Line, EachKickMakesAFreshBridgeAndSwallowsErrors) {
    engine::World world;
    auto* panel = world.sceneRoot().addChild("LinePanel")->addComponent<LineController>();
    // Every kick below throws inside the bridge. The test goes on to the next action only because
    // the exception does not leave the controller.
    fail = true;
    panel->ActionLineSend();
    panel->ActionCopySentence();
    panel->ActionLineAddFriend();
    panel->ActionTwitterFollow();
    panel->ActionFaceBookFollow();
    panel->ActionInstagramFollow();
    EXPECT_EQ(calls, (std::vector<std::string>{"kickLineSend", "kickCopySentence", "kickLineAddFriend",
                                               "kickTwitterFollow", "kickFaceBookFollow", "kickInstagramFollow"}));
    // Six actions give six bridges, so none is kept for the next action.
    EXPECT_EQ(made, 6);
    panel->ActionClose();
    EXPECT_FALSE(panel->node()->activeSelf());
    panel->ActionOpen();
    EXPECT_TRUE(panel->node()->activeSelf());
}

// Both sending to LINE and copying put the sentence on the clipboard, hence two equal entries.
// Pages are checked one by one: the web address opens, while the file address and the one with a
// space throw before the openUrl hook is reached, so opened holds a single entry.
TEST(LineDesktopBridge, CopiesTheSentenceAndOpensOnlyWebPages) {
    std::vector<std::string> copied, opened;
    LineSettings settings;
    settings.sentence = "Let's play trains!";
    settings.twitterUrl = "https://example.org/kivuto";
    settings.faceBookUrl = "file:///etc/passwd";
    settings.instagramUrl = "https://example.org/a b";
    LineDesktopBridge::Hooks hooks;
    hooks.setClipboardText = [&](const std::string& t) {
        copied.push_back(t);
        return true;
    };
    hooks.openUrl = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    LineDesktopBridge bridge(settings, hooks);
    EXPECT_EQ(bridge.isLineReady(nullptr), 1);
    bridge.kickLineSend(nullptr);
    bridge.kickCopySentence(nullptr);
    EXPECT_EQ(copied, (std::vector<std::string>{"Let's play trains!", "Let's play trains!"}));
    bridge.kickTwitterFollow(nullptr);
    EXPECT_THROW(bridge.kickFaceBookFollow(nullptr), std::runtime_error);
    EXPECT_THROW(bridge.kickInstagramFollow(nullptr), std::runtime_error);
    bridge.kickLineAddFriend(nullptr);  // no page set: nothing happens
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/kivuto"}));

    // Without a clipboard hook the bridge answers 0 for readiness, and a copy made anyway throws
    // instead of being lost silently.
    LineDesktopBridge noClipboard(settings, {});
    EXPECT_EQ(noClipboard.isLineReady(nullptr), 0);
    EXPECT_THROW(noClipboard.kickCopySentence(nullptr), std::runtime_error);
}

TEST(LineDesktopBridge, WebAddresses) {
    for (const char* ok : {"https://example.org", "http://example.org/x?y=1"})
        EXPECT_TRUE(LineDesktopBridge::isWebAddress(ok)) << ok;
    // Refused are a missing host, other schemes, a host starting with a hyphen and a control
    // character in the path. The scheme is compared with case, so upper-case HTTPS is refused too.
    for (const char* bad : {"", "https://", "ftp://example.org", "javascript:alert(1)", "https://-x",
                            "https://example.org/\n", "HTTPS://example.org"})
        EXPECT_FALSE(LineDesktopBridge::isWebAddress(bad)) << bad;
}
