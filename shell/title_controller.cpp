/*
 * Runs the title screen from the cover to the start of the game. bind() connects the laid-out
 * widgets and has to come before awake(), which already hides or moves some of them. start()
 * begins the fetch of the remote settings, and update() waits for its end or a time limit before
 * it calls proceed() once to lift the cover, load the switches and show a notice. Quitting, the
 * notice's links and the store page pass through behindGate(), which holds the action until the
 * gate is passed. Delayed callbacks hold a Ref to the controller, as the scene may be gone when
 * they run.
 */
#include "shell/title_controller.h"

#include "content/ui/title_layout.h"
#include "engine/app/app_services.h"
#include "engine/app/report_sink.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tap_effects.h"
#include "services/ad_spaces.h"
#include "services/att_dialog.h"
#include "services/common_dialog.h"
#include "services/firebase_analytics_utility.h"
#include "services/firebase_remote_config_variables.h"
#include "services/line_controller.h"
#include "services/line_platform_utility.h"
#include "services/link_opener.h"
#include "services/platform_utility.h"
#include "services/reward_video_ad_manager.h"
#include "shell/btn_toggle.h"
#include "shell/define.h"
#include "shell/graphics_quality.h"
#include "shell/grown_up_gate.h"
#include "shell/review_request_date.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/sound_manager.h"
#include "shell/transition.h"

namespace Velorin::Kivuto {
namespace {

using Helper::Firebase::FirebaseAnalyticsUtility;
using Helper::Firebase::FirebaseRemoteConfigVariables;
using RC = FirebaseRemoteConfigVariables;

// A component of a type on the object of that name, wherever it lives; none when missing.
template <class T>
T* findOn(engine::World& w, const char* name) {
    engine::Node* n = w.findNode(name);
    if (!n) return nullptr;
    // Returns the first component that is a T or derives from it.
    for (const auto& c : n->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

FirebaseAnalyticsUtility* analytics() { return FirebaseAnalyticsUtility::Instance(); }

}  // namespace

std::string TitleLinks::moreAppsUrl() const {
    // An empty result makes awake() hide the button. Otherwise the campaign part joins with "&"
    // when the address already has a query, and with "?" when it has none.
    if (makerSiteUrl.empty()) return {};
    return makerSiteUrl + (makerSiteUrl.find('?') == std::string::npos ? "?" : "&") + kMoreAppsCampaign;
}

// --- set-up ---------------------------------------------------------------------------------

void TitleController::bind(const TitleLayout& ui) {
    // A flow or gate set beforehand is kept. The rest of bind() is meant to run once, since a
    // second call would add every click handler again.
    if (!flow) flow = node()->addComponent<SceneFlow>();
    if (!gate) gate = node()->addComponent<GrownUpGate>();
    gate->bind(ui.gate);
    canvasRect = ui.canvasRect;
    Header = ui.Header;
    Bottom = ui.Bottom;
    TitleLogo = ui.TitleLogo;
    Logo = ui.Logo;
    Logo_white = ui.Logo_white;
    Logo_white_blur = ui.Logo_white_blur;
    TouchToStart = ui.TouchToStart;
    subPanelSettings = ui.subPanelSettings;
    subPanelLine = ui.subPanelLine;
    subPanelReviewRequest = ui.subPanelReviewRequest;
    moreAppsButton = ui.moreApps;
    tapEffects = ui.tapEffects;
    // The assignment inside the test is intended: without a cover the pointer stays null, and
    // proceed() goes straight to InitAnimation().
    if ((transition = Transition::attach(ui.cover))) flow->transition = transition;

    // The order has to match ui.toggles: music, effects, vibration, high quality, voice. Each
    // entry points at a member, so a switch in the wrong place would show and change another
    // setting.
    BtnToggle** switches[] = {&musicToggle, &seToggle, &vibToggle, &hqToggle, &voiceToggle};
    for (std::size_t i = 0; i < ui.toggles.size(); ++i) {
        const ToggleLayout& t = ui.toggles[i];
        // A switch missing from the layout leaves its member null, which setSettings() skips.
        if (!t.root) continue;
        auto* toggle = t.root->addComponent<BtnToggle>();
        toggle->RT_handle = t.handle;
        toggle->CG_toggle_blue = t.lit;
        toggle->CG_toggle_text_on = t.textOn;
        toggle->CG_toggle_text_off = t.textOff;
        if (t.button) t.button->onClick.add([toggle] { toggle->toggle(); });
        *switches[i] = toggle;
    }

    if (ui.commonDialog) {
        commonDialog = ui.commonDialog->addComponent<Helper::CommonDialog::CommonDialog>();
        // The address is copied into the inner lambda because the gate answers later, when the
        // reference may no longer be valid.
        commonDialog->openLink = [this](const std::string& url) { behindGate([this, url] { openLink(url); }); };
        commonDialog->quitApp = [this] { behindGate([this] { quitGame(); }); };
    }
    if (ui.attDialog) ui.attDialog->addComponent<Helper::ATTDialog::ATTDialog>();
    if (subPanelLine)
        if (engine::Node* d = subPanelLine->node()->find("DialogLine"))
            lineController = d->addComponent<Helper::Line::LineController>();

    // Lets a layout leave out any of these buttons.
    auto click = [](engine::Button* b, auto fn) {
        if (b) b->onClick.add(fn);
    };
    click(ui.start, [this] { actionStart(); });
    click(ui.settings, [this] { actionSettingsOpen(); });
    click(ui.line, [this] { actionLinePanelOpen(); });
    click(ui.moreApps, [this] { actionMoreApps(); });
    click(ui.credits, [this] { actionCreditOpen(); });
    click(ui.settingsClose, [this] { actionSettingsClose(); });
    click(ui.creditClose, [this] { actionSettingsClose(); });
    click(ui.lineClose, [this] { actionLinePanelClose(); });
    click(ui.lineSend, [this] { actionLineSend(); });
    click(ui.lineCopy, [this] { actionCopySentence(); });
    click(ui.lineAddFriend, [this] { actionLineAddFriend(); });
    click(ui.twitterFollow, [this] { actionTwitterFollow(); });
    click(ui.faceBookFollow, [this] { actionFaceBookFollow(); });
    click(ui.instagramFollow, [this] { actionInstagramFollow(); });
    click(ui.reviewYes, [this] { actionReviewRequestYes(); });
    click(ui.reviewLater, [this] { actionReviewRequestLater(); });
}

void TitleController::findAdClients() {
    engine::World& w = *world();
    // Only empty fields are filled, so clients set beforehand are kept.
    if (!googleMobileAdsClient) googleMobileAdsClient = Helper::Ads::findBannerSpace(w);
    if (!rewardVideoAdManager)
        rewardVideoAdManager = findOn<Helper::Ads::RewardVideoAdManager>(w, Helper::Ads::RewardVideoAdManager::kObjectName);
}

// --- creation, first frame, every frame -----------------------------------------------------

void TitleController::awake() {
    if (!flow) flow = node()->addComponent<SceneFlow>();
    if (!input) input = world()->service<engine::Input>();
    // Back from the creation scene: no waiting for the logo.
    if (world()->time().realtimeSinceStartup() > kReturnVisitAfterSeconds) isEnableStart = true;
    if (SoundManager* s = SoundManager::Instance()) s->stopBGM();
    findAdClients();
    if (transition) transition->ShowCover(false);
    applyGraphics(Define::isHQOn());
    // On a Japanese device where LINE is not ready its button is hidden, and Settings moves along
    // x by kSharingButtonShift.
    if (PlatformUtility::isJP() && !Helper::Line::LinePlatformUtility::isLineReady() && Header) {
        if (engine::Node* line = Header->node()->find("LINE")) line->setActive(false);
        if (engine::Node* settings = Header->node()->find("Settings"))
            engine::RectTransform::of(settings)->anchoredPosition.x += kSharingButtonShift;
    }
    // A link that could never open is not offered.
    if (moreAppsButton && !Helper::LinkOpener::isWebAddress(links.moreAppsUrl())) moreAppsButton->node()->setActive(false);
}

void TitleController::start() {
    // Timer and flag are set before Fetch(): if it called back at once, setting them afterwards
    // would start the wait anew and hold the title until the time limit.
    fetchFirebaseRemoteConfigTimer = 0.0f;
    isFetchFirebaseRemoteConfigProcessing = true;
    if (RC* rc = RC::Instance()) {
        engine::Ref<TitleController> self = this;
        rc->Fetch([self] {
            if (self) self->endFetchWait();
        });
    } else {
        // This only sets flags. proceed() still runs from update(), after the review check below.
        endFetchWait();  // nothing to wait for
    }
    if (googleMobileAdsClient) {
        googleMobileAdsClient->isChangeBannerHeightInPixels = true;
        adjustBottomSize();
    }
    reviewRequestCheck();
}

void TitleController::endFetchWait() {
    // Whichever comes first, the fetch's end or the time limit, ends the wait; the other
    // finds nothing left to do.
    if (!isFetchFirebaseRemoteConfigProcessing) return;
    // A fetch that ends after the time limit finds this flag down, so proceed() cannot run a
    // second time.
    isFetchFirebaseRemoteConfigProcessing = false;
    isFetchFirebaseRemoteConfigCompleted = true;
}

void TitleController::update() {
    // Repeated each frame, so the bottom bar follows a banner or canvas that changes size.
    if (googleMobileAdsClient) adjustBottomSize();

    if (SceneFlow::backKeyPressed(input)) {
        // With the gate open, the back key closes the gate and does not ask to quit a second time.
        if (gate && gate->isOpen()) gate->cancel();
        else actionQuit();
    }

    if (isFetchFirebaseRemoteConfigProcessing) {
        fetchFirebaseRemoteConfigTimer += world()->time().deltaTime;
        // Ending the wait here lets proceed() run in this same frame, as the flag is tested just
        // below.
        if (fetchFirebaseRemoteConfigTimer >= fetchFirebaseRemoteConfigTimeout) endFetchWait();
    }
    if (isFetchFirebaseRemoteConfigCompleted) {
        // Lowered before the call, so proceed() runs once for each wait.
        isFetchFirebaseRemoteConfigCompleted = false;
        proceed();
    }

    // Everything below needs input; the waiting above has to work without it.
    if (!input) return;
    // A keyboard or pad starts too, when nothing lies over the title.
    using engine::Key;
    // Enter, Space and the pad also reach the title while a panel lies over it, so each panel is
    // tested here.
    const bool overlay = isSettingsShowing() || isLineShowing() || isReviewShowing() || (gate && gate->isOpen()) ||
                         (commonDialog && commonDialog->isShowing());
    if (!overlay && (input->keyPressed(Key::Enter) || input->keyPressed(Key::Space) ||
                     input->gamepadPressed(engine::GamepadButton::A) || input->gamepadPressed(engine::GamepadButton::Start)))
        actionStart();
    if (!tapEffects || !canvasRect) return;
    for (std::size_t i = 0; i < input->pointerCount(); ++i) {
        const engine::Pointer& p = input->pointerAt(i);
        // A position that cannot be mapped to the canvas shows its effect at the local origin.
        if (p.pressed) tapEffects->Tap(canvasRect->screenToLocal(p.position).value_or(glm::vec2(0.0f)));
    }
}

void TitleController::adjustBottomSize() {
    if (googleMobileAdsClient && Bottom && canvasRect)
        Helper::Ads::adjustBottomBar(*googleMobileAdsClient, *canvasRect, *Bottom);
}

// --- once the remote values are in ----------------------------------------------------------

void TitleController::proceed() {
    ++proceedCount;
    if (auto* att = findOn<Helper::ATTDialog::ATTDialog>(*world(), "CanvasATTDialog")) att->FirebaseRemoteConfigFetchEnd();

    engine::Ref<TitleController> self = this;
    if (transition) {
        // Set before flow->ready(), so that a cover lifted at once still leads to InitAnimation().
        transition->HideCallBack = [self] {
            if (self) self->InitAnimation();
        };
        flow->ready();
    } else {
        InitAnimation();
    }

    // A video that is already loaded, for example from an earlier visit, is not asked for again.
    if (rewardVideoAdManager && !rewardVideoAdManager->IsLoaded()) rewardVideoAdManager->Request();

    engine::PreferenceStore& prefs = Define::prefs();
    // Runs on the first start only. The remote value, or the built-in one without remote settings,
    // decides the quality; the key stored below then keeps later remote changes from overriding
    // the player's choice.
    if (!prefs.hasKey(Define::prefKeySetFirstValue)) {
        const RC* rc = RC::Instance();
        Define::setIsHQOn(rc ? rc->HQ_default_on() : RC::DEFAULT_HQ_default_on);
        prefs.setInt(Define::prefKeySetFirstValue, 1);
        Define::flush();
        if (auto* a = analytics()) {
            a->SetUserPropertyHqOn(Define::isHQOn());
            a->SetUserPropertyAvailableTrainCount(static_cast<int>(Define::AvailableTrainList().size()));
        }
    }
    // Comes after the first-start default, so the quality switch shows the value just stored.
    setSettings();
    showNotice();
    // Written after showNotice(), so that "notice" tells whether the dialog really came up.
    report({{"event", "title"},
            {"step", "ready"},
            {"t", world()->time().time},
            {"waited", fetchFirebaseRemoteConfigTimer},
            {"notice", commonDialog && commonDialog->isShowing()}});
}

void TitleController::report(nlohmann::ordered_json line) const {
    // Without a report sink the line is dropped.
    if (auto* r = world()->service<engine::ReportSink>()) r->write(std::move(line));
}

void TitleController::setSettings() {
    // As the settings stand, silently: no handler is attached yet.
    const std::pair<BtnToggle*, bool> states[] = {{musicToggle, Define::isMusicOn()}, {seToggle, Define::isSEOn()},
                                                  {vibToggle, Define::isVibOn()},     {hqToggle, Define::isHQOn()},
                                                  {voiceToggle, Define::isVoiceOn()}};
    for (auto [toggle, on] : states) {
        if (!toggle) continue;
        // Cleared first because setSettings() may run again: a handler still attached could store
        // the setting and restart the tune while the switch is only being set.
        toggle->onChange = nullptr;
        on ? toggle->ToOn(false) : toggle->ToOff(false);
    }
    if (musicToggle)
        musicToggle->onChange = [](bool v) {
            // Stored before the call below, because playBGM() returns at once while music counts
            // as off.
            Define::setIsMusicOn(v);
            SoundManager* s = SoundManager::Instance();
            if (!s) return;
            if (v) s->playBGM("BGM_creation_loop");
            else s->stopBGM();
        };
    if (seToggle)
        seToggle->onChange = [](bool v) {
            Define::setIsSEOn(v);
            // Switched on: the click is heard now that effects may sound.
            if (v)
                if (SoundManager* s = SoundManager::Instance()) s->playSE("SE901_common_btn_default");
        };
    if (vibToggle) vibToggle->onChange = [](bool v) { Define::setIsVibOn(v); };
    if (hqToggle)
        hqToggle->onChange = [this](bool v) {
            Define::setIsHQOn(v);
            // Applied at once, so the player sees the change while the settings are still open.
            applyGraphics(v);
            if (auto* a = analytics()) a->SetUserPropertyHqOn(v);
        };
    if (voiceToggle) voiceToggle->onChange = [](bool v) { Define::setIsVoiceOn(v); };
}

void TitleController::applyGraphics(bool hq) { applyGraphicsQuality(*world(), hq); }

void TitleController::showNotice() {
    const RC* rc = RC::Instance();
    const std::string text = rc ? rc->CommonDialog_contents() : std::string(RC::DEFAULT_CommonDialog_contents);
    // An empty text means there is no notice; text that does not parse, or has isDisplay off, is
    // passed over in the same way.
    if (text.empty() || !commonDialog) return;
    const auto settings = Helper::CommonDialog::CommonDialog::CommonDialogSettings::Parse(text);
    if (!settings || !settings->isDisplay) return;
    commonDialog->SetUpDialog(*settings, [] {});
    commonDialog->ShowDialog();
}

// --- start and leaving ----------------------------------------------------------------------

void TitleController::actionStart() {
    if (!isEnableStart) return;
    // Lowered before the delay, so a second press within the half second does not start the game
    // twice.
    isEnableStart = false;
    playSE("SE102_title_btn_play");
    report({{"event", "title"}, {"step", "start"}, {"t", world()->time().time}});
    engine::Ref<TitleController> self = this;
    world()->scheduler().delayedCall(
        0.5f,
        [self] {
            // flow can be used without a test because awake() makes one when none was set.
            if (self) self->flow->leave(SceneFlow::hub(*self->world(), {SceneName::Game}));
        },
        {.owner = this});
}

bool TitleController::isLeaving() const { return flow && flow->isLeaving(); }

void TitleController::actionQuit() {
    // The back key during a scene change does not open the gate.
    if (isLeaving()) return;
    behindGate([this] { quitGame(); });
}

void TitleController::quitGame() {
    engine::Log::info("Title: the game ends at a grown-up's word");
    // A hook set from outside takes over the ending completely.
    if (flow && flow->endRun) {
        flow->endRun();
        return;
    }
    auto* app = world()->service<engine::AppServices>();
    // The world is stopped directly only when there is no app service or it declines to quit.
    if (!app || !app->quit()) world()->quit();
}

void TitleController::behindGate(std::function<void()> action) {
    // Without a gate the action is refused, not run.
    if (!gate) {
        engine::Log::warning("Title: no grown-up gate; nothing leaves the game");
        return;
    }
    report({{"event", "gate"}, {"step", "asked"}});
    engine::Ref<TitleController> self = this;
    // The action moves into the callback because the answer comes after this method has returned.
    // The actions capture a bare this, so self has to be tested before action() is called.
    gate->ask([self, action = std::move(action)] {
        if (!self) return;
        self->report({{"event", "gate"}, {"step", "passed"}});
        action();
    });
}

void TitleController::openLink(const std::string& url) {
    auto* links = world()->service<Helper::LinkOpener>();
    if (!links) {
        engine::Log::info("Title: this run opens no pages");
        return;
    }
    // open() runs while the report line is being built, so the page is asked for even without a
    // sink, and the line carries the result.
    report({{"event", "link"}, {"url", url}, {"opened", links->open(url)}});
}

void TitleController::playSE(const char* clip) const {
    if (SoundManager* s = SoundManager::Instance()) s->playSE(clip);
}

std::chrono::system_clock::time_point TitleController::now() const {
    // A clock set in utcNow replaces the system's, which lets the review interval be tried at any
    // chosen time.
    return utcNow ? utcNow() : std::chrono::system_clock::now();
}

// --- review request -------------------------------------------------------------------------

void TitleController::reviewRequestCheck() {
    if (auto* a = analytics()) a->LogEventDispTitle();
    engine::PreferenceStore& prefs = Define::prefs();
    // Counted before the first early return, so visits add up even while review requests are
    // switched off.
    const std::int32_t visits = Define::countUp(Define::keyHowManyTitleVisits);
    Define::flush();
    engine::Log::info("HOWMANYGAMES:", visits);

    const RC* rc = RC::Instance();
    const bool on = rc ? rc->ReviewRequest_on() : RC::DEFAULT_ReviewRequest_on;
    // The stored 1 comes from actionReviewRequestYes(): whoever agreed once is not asked again.
    if (!on || Define::readInt(Define::keyNeverDisplayReviewRequest, 0) == 1) return;
    const std::int64_t endCount = rc ? rc->ReviewRequest_endCount() : RC::DEFAULT_ReviewRequest_endCount;
    // With an endCount of 3, a stored count of 3 postponements ends the requests for good, unless
    // the remote limit is raised.
    if (Define::readInt(Define::keyHowManyReviewRequestLater, 0) >= endCount) {
        if (auto* a = analytics()) a->SetUserPropertyReviewRequestNever();
        return;
    }
    const std::int64_t startCount = rc ? rc->ReviewRequest_startCount() : RC::DEFAULT_ReviewRequest_startCount;
    // With a startCount of 5, a visit count of 4 stops here and 5 goes on.
    if (visits < startCount) return;
    const auto utc = now();
    const std::string last = prefs.getString(Define::keyLastCallReviewDate);
    // No stored date means the player has not been asked yet, so there is no interval to wait for.
    if (!last.empty()) {
        const std::int64_t interval = rc ? rc->ReviewRequest_retryInterval() : RC::DEFAULT_ReviewRequest_retryInterval;
        // A date that cannot be read counts as long ago.
        if (auto when = ReviewRequestDate::parse(last); when && ReviewRequestDate::wholeMinutesBetween(*when, utc) < interval)
            return;
    }
    // Asking for a review makes sense only where there is a store page to send the user to.
    if (!Helper::LinkOpener::isWebAddress(links.storeUrl)) {
        engine::Log::info("Title: no store page is set; no review request");
        return;
    }
    // Stored when the dialog is shown, not when it is answered, so a player who closes the game
    // without answering is also left alone for the whole interval.
    prefs.setString(Define::keyLastCallReviewDate, ReviewRequestDate::format(utc));
    Define::flush();
    CallReviewDialog();
}

void TitleController::CallReviewDialog() { DoAnimationDialogFadeIn(subPanelReviewRequest); }

bool TitleController::isReviewShowing() const {
    // update() reads this to keep keys and pad from starting the game under the dialog.
    return subPanelReviewRequest && subPanelReviewRequest->node()->activeSelf();
}

void TitleController::actionReviewRequestYes() {
    playSE("SE901_common_btn_default");
    // Nothing is recorded before the gate is passed, so a player who turns back there still has
    // the dialog and can choose again.
    behindGate([this] {
        if (auto* a = analytics()) {
            a->LogEventReviewRequestYes();
            a->SetUserPropertyReviewRequestYes();
        }
        DoAnimationDialogFadeOut(subPanelReviewRequest);
        // Saved before the page opens, so a player who does not come back from the store is still
        // not asked again.
        Define::prefs().setInt(Define::keyNeverDisplayReviewRequest, 1);
        Define::flush();
        openLink(links.storeUrl);
    });
}

// Needs no gate, as nothing here leaves the game.
void TitleController::actionReviewRequestLater() {
    playSE("SE902_common_btn_close");
    if (auto* a = analytics()) {
        a->LogEventReviewRequestLater();
        a->SetUserPropertyReviewRequestLater();
    }
    // Feeds the endCount test in reviewRequestCheck(), which ends the requests after enough
    // postponements.
    Define::countUp(Define::keyHowManyReviewRequestLater);
    Define::flush();
    DoAnimationDialogFadeOut(subPanelReviewRequest);
}

}  // namespace Velorin::Kivuto
