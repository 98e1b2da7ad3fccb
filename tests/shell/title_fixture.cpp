/*
 * Builds a world holding the services the title scene relies on, then drives it with taps and
 * keys. The constructor hangs sound, remote configuration and analytics on the persistent root and
 * registers the scenes; enter() loads the title, whose builder callback sets title_. What the
 * scene does outwardly ends in plain lists and counters that tests compare. The device profile and
 * the next scene name are static, so the destructor puts the first back and clears the second.
 * Tests set remote values, links and language before enter().
 */
#include "shell/title_fixture.h"

#include <gtest/gtest.h>

#include "content/models/model_templates.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "play/play_model_hooks.h"
#include "services/firebase_analytics_utility.h"
#include "services/firebase_remote_config_variables.h"
#include "services/remote_config_client.h"
#include "shell/grown_up_gate.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/sound_manager.h"
#include "shell/title_scene.h"

namespace Velorin::Kivuto::testing {

using Helper::Firebase::FirebaseAnalyticsUtility;
using Helper::Firebase::FirebaseRemoteConfigVariables;

TitleFixture::TitleFixture(Remote remote)
    : opener_([this](const std::string& url) {
          // Returning true reports the page as opened, so the caller goes on as after a real
          // success.
          opened.push_back(url);
          return true;
      }),
      savedProfile_(PlatformUtility::profile()) {
    SceneFlow::nextSceneName.clear();
    world.provide(&opener_);

    engine::Node* sound = world.persistentRoot().addChild("SoundManager");
    sound->addComponent<engine::AudioSource>(&audio);
    auto* sm = sound->addComponent<SoundManager>();
    sm->setClips([](std::string_view name) {
        // Any clip name yields 4000 zero samples, so playback works without sound files.
        return engine::AudioClip::fromFloat(std::string(name), std::vector<float>(4000), 1, 8000);
    });
    sm->addListener([this](std::string_view clip) { sounds.emplace_back(clip); });

    std::unique_ptr<Helper::Firebase::RemoteConfigService> client;
    if (remote == Remote::Scripted) {
        auto scripted = std::make_unique<HeldFetchService>();
        // The plain pointer is taken before ownership moves to the component. With Unconfigured it
        // stays null, so rc() and allowVoice() are for the scripted client only.
        rc_ = scripted.get();
        client = std::move(scripted);
    } else {
        client = std::make_unique<Helper::Firebase::RemoteConfigClient>(Helper::Firebase::RemoteConfigClient::Options{});
    }
    world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
        ->addComponent<FirebaseRemoteConfigVariables>(std::move(client), false, "1.0.0");

    FirebaseAnalyticsUtility::Environment env;
    auto rec = std::make_unique<RecordedAnalytics>();
    analytics_ = rec.get();
    env.client = std::move(rec);
    env.appVersion = "1.0.0";
    world.persistentRoot().addChild("FirebaseAnalyticsUtility")->addComponent<FirebaseAnalyticsUtility>(std::move(env));

    // The links are read when the scene loads, not here, so a test can still change them before
    // enter(). The replaced clock and endRun keep dates fixed and turn quitting into a count.
    world.registerScene(SceneName::Title, [this](engine::World& w, engine::Node& root) {
        title_ = buildTitleScene(w, root, links);
        title_->utcNow = [this] { return now; };
        title_->flow->endRun = [this] { ++quits; };
    });
    // The name is captured by value because the callback runs long after the loop variable is
    // gone.
    for (const char* name : {SceneName::Loading, SceneName::Creation})
        world.registerScene(name, [this, name](engine::World&, engine::Node&) { loaded.emplace_back(name); });
    frame();  // the persistent objects' first frame
}

TitleFixture::~TitleFixture() {
    PlatformUtility::setProfile(savedProfile_);
    SceneFlow::nextSceneName.clear();
}

void TitleFixture::withModels() { registerPlayModelTemplates(world.templates()); }

void TitleFixture::japanese(bool on) {
    // Starts from the current profile so that only the language changes.
    DeviceProfile p = PlatformUtility::profile();
    p.language = on ? "Japanese" : "English";
    PlatformUtility::setProfile(p);
}

void TitleFixture::allowVoice() { rc().values["Voice_on"] = R"({"settings": [{"version": "default", "on": true}]})"; }

void TitleFixture::enter() {
    // Cleared first, so that title() cannot return the controller of a scene being replaced.
    title_ = nullptr;
    world.loadScene(SceneName::Title);
    frame();
}

engine::Node* TitleFixture::node(const std::string& path) {
    return world.sceneRoot().find(path);
}

bool TitleFixture::active(const std::string& path) {
    engine::Node* n = node(path);
    // False for a missing node as well as for one hidden by itself or by a parent.
    return n && n->activeInHierarchy();
}

void TitleFixture::tapAt(glm::vec2 screen) {
    input.beginFrame();
    input.pointerDown(1, screen);
    frame();
    input.beginFrame();
    input.pointerUp(1, screen);
    frame();
}

void TitleFixture::tap(const std::string& path) {
    engine::Node* n = node(path);
    // A failed assert returns from this helper only; the calling test goes on.
    ASSERT_NE(n, nullptr) << path;
    // Measured at the moment of the tap, so an element still sliding is hit where it is now.
    const engine::Rect r = engine::RectTransform::of(n)->computeScreenRect();
    tapAt(r.center());
}

void TitleFixture::key(engine::Key k) {
    input.beginFrame();
    input.keyDown(k);
    frame();
    input.beginFrame();
    input.keyUp(k);
    frame();
}

void TitleFixture::answerGate() {
    ASSERT_TRUE(title_ && title_->gate && title_->gate->isOpen());
    // Each character names a key, so '7' taps "Key7". No confirming tap follows the last one.
    for (char c : title_->gate->question().answerText()) tap("Canvas/GrownUpGate/Dialog/Key" + std::string(1, c));
}

void TitleFixture::answerGateWrongly() {
    ASSERT_TRUE(title_ && title_->gate && title_->gate->isOpen());
    std::string wrong = title_->gate->question().answerText();
    // Changes the fourth character only, which keeps the length and is sure to differ: "7214"
    // becomes "7211", and "7211" becomes "7212".
    wrong[3] = wrong[3] == '1' ? '2' : '1';
    for (char c : wrong) tap("Canvas/GrownUpGate/Dialog/Key" + std::string(1, c));
}

}  // namespace Velorin::Kivuto::testing
