// The title scene as the program runs it, without a window: the scene fixture's World with
// the sound manager, remote configuration (a scripted client whose fetch can be held back),
// analytics (recorded), a link opener that only records, and stand-ins for "Loading" and
// "Creation" that record that they loaded.
//
//   TitleFixture f;
//   f.rc().values["ReviewRequest_startCount"] = "1";
//   f.enter();               // loads "Title"; its first frame runs
//   f.run(3.5f);
//   f.tap("Canvas/StartButton");
#pragma once
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "services/analytics_service.h"
#include "services/fake_remote_config_service.h"
#include "services/link_opener.h"
#include "services/platform_utility.h"
#include "shell/title_controller.h"
#include "support/scene_fixture.h"

namespace Velorin::Kivuto::testing {

// A remote configuration client whose fetch ends only when the test lets it.
struct HeldFetchService : Helper::Firebase::FakeRemoteConfigService {
    bool hold = false;
    int fetches = 0;
    void fetchAsync(FetchDone done) override {
        ++fetches;
        FakeRemoteConfigService::fetchAsync(std::move(done));
    }
    void poll() override {
        if (!hold) FakeRemoteConfigService::poll();
    }
};

struct RecordedAnalytics : Helper::Firebase::AnalyticsService {
    std::vector<std::string> events;
    std::map<std::string, std::string> properties;
    void logEvent(const std::string& name) override { events.push_back(name); }
    void logEvent(const std::string& name, const Helper::Firebase::AnalyticsParameters&) override {
        events.push_back(name);
    }
    void setUserProperty(const std::string& name, const std::string& value) override { properties[name] = value; }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class TitleFixture : public testsupport::SceneFixture {
public:
    using Clock = std::chrono::system_clock;

    // The remote values from a scripted client; or from our own client with no address
    // (every fetch fails at once), as on a fresh install that no grown-up configured.
    enum class Remote { Scripted, Unconfigured };
    explicit TitleFixture(Remote remote = Remote::Scripted);
    ~TitleFixture();

    // Registers the railway's models with the play scene's nose behaviour (slow: only the
    // tests that watch the trains need them).
    void withModels();
    void japanese(bool on);
    // Voice allowed by the remote setting for every version.
    void allowVoice();

    // Loads "Title" and runs its first frame.
    void enter();
    TitleController* title() const { return title_; }
    HeldFetchService& rc() const { return *rc_; }  // the scripted client
    RecordedAnalytics& analytics() const { return *analytics_; }

    // A tap (press, then release a frame later) at the centre of a canvas element or a point.
    void tap(const std::string& path);
    void tapAt(glm::vec2 screen);
    void key(engine::Key k);
    engine::Node* node(const std::string& path);
    bool active(const std::string& path);

    // Answers the grown-up gate that is open now.
    void answerGate();
    void answerGateWrongly();

    int played(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }

    TitleLinks links{.makerSiteUrl = "https://example.org/apps", .storeUrl = "https://example.org/store/kivuto"};
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1797982032));  // 2026-12-22 23:27:12 UTC
    std::vector<std::string> sounds;     // every clip started, in order
    std::vector<std::string> opened;     // pages handed to the system
    std::vector<std::string> loaded;     // "Loading" and "Creation" as they loaded
    int quits = 0;

private:
    HeldFetchService* rc_ = nullptr;
    RecordedAnalytics* analytics_ = nullptr;
    TitleController* title_ = nullptr;
    Helper::LinkOpener opener_;
    DeviceProfile savedProfile_;
};

}  // namespace Velorin::Kivuto::testing
