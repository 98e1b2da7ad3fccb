// The title scene "Title": it waits for the remote configuration (at most 3 s), lifts the
// cover and plays the intro (two high-speed trains meet and couple under the logo, the logo
// flashes in, the start prompt pulses), then a tap starts the game: cover, "Loading",
// "Creation". It also holds the settings dialog with its five switches and the credits
// page, the sharing panel, the more-apps link, the review request, the remote notice and
// the tracking dialog's hand-over. Every way out of the game passes the grown-up gate first.
//
//   auto* c = node->addComponent<TitleController>();
//   c->bind(buildTitleLayout(root));          // the scene's layout
//   c->links = {.makerSiteUrl = "https://example.org/", .storeUrl = "https://example.org/kivuto"};
#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Camera;
class Input;
class Node;
class RectTransform;
}  // namespace engine

namespace Velorin::Helper::Ads {
struct BannerSpace;
class RewardVideoAdManager;
}  // namespace Velorin::Helper::Ads
namespace Velorin::Helper::CommonDialog {
class CommonDialog;
}
namespace Velorin::Helper::Line {
class LineController;
}

namespace Velorin::Kivuto {

class BtnToggle;
class Effect1;
class GrownUpGate;
class NoseOpening;
class SceneFlow;
class TapEffects;
class Transition;
struct TitleLayout;

// Where the title's links lead; both are settings of the program, empty by default.
struct TitleLinks {
    // The maker's web site: the more-apps page; empty: no more-apps button.
    std::string makerSiteUrl;
    // The game's page in an app store (a web page on the desktop); empty: no review request.
    std::string storeUrl;

    static constexpr const char* kMoreAppsCampaign = "utm_source=app&utm_campaign=bnr&utm_medium=kv05and";
    std::string moreAppsUrl() const;
};

class TitleController : public engine::Component {
public:
    static constexpr float fetchFirebaseRemoteConfigTimeout = 3.0f;
    static constexpr double kReturnVisitAfterSeconds = 10.0;
    static constexpr float kDialogRest = 58.8f;
    static constexpr float kDialogRestLongScreen = 80.0f;
    static constexpr float kSharingButtonShift = 120.0f;
    // The intro's timetable, seconds from its start (the second value: with the title call).
    static constexpr float kIntroTrainsAt = 0.5f;
    static constexpr float kIntroApproachSoundAt = 0.6f;
    static constexpr float kIntroLogoAt = 2.8f;
    static constexpr float kIntroLogoWithCallAt = 4.0f;  // the call is heard then too
    static constexpr float kIntroMusicAt = 4.0f;
    static constexpr float kIntroMusicWithCallAt = 5.0f;
    static constexpr float kIntroPromptAt = 4.1f;
    static constexpr float kIntroPromptWithCallAt = 5.3f;
    static constexpr float kTrainsApproachSeconds = 1.5f;
    static constexpr float kNoseOpenSeconds = 1.0f;
    static constexpr float kTrainsCoupleSeconds = 1.0f;

    // --- state ------------------------------------------------------------------------
    bool isEnableStart = false;
    bool isFetchFirebaseRemoteConfigProcessing = false;
    bool isFetchFirebaseRemoteConfigCompleted = false;
    float fetchFirebaseRemoteConfigTimer = 0.0f;
    float dialogAnchoredPositionY = kDialogRest;
    // How many times the wait has ended this visit (once, whatever ends it).
    int proceedCount = 0;
    bool titleCallMade = false;

    // --- layout -----------------------------------------------------------------------
    BtnToggle* musicToggle = nullptr;
    BtnToggle* seToggle = nullptr;
    BtnToggle* vibToggle = nullptr;
    BtnToggle* hqToggle = nullptr;
    BtnToggle* voiceToggle = nullptr;
    engine::RectTransform* subPanelSettings = nullptr;
    engine::RectTransform* subPanelLine = nullptr;
    engine::RectTransform* subPanelReviewRequest = nullptr;
    engine::RectTransform* Header = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::RectTransform* TitleLogo = nullptr;
    engine::RectTransform* Logo = nullptr;
    engine::RectTransform* Logo_white = nullptr;
    engine::RectTransform* Logo_white_blur = nullptr;
    engine::RectTransform* TouchToStart = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::Button* moreAppsButton = nullptr;
    // The two intro trains run along their parent's x axis, e5 from the left, e6 from the
    // right: they stop with their noses just apart, then close up and couple.
    engine::Node* e5 = nullptr;
    engine::Node* e6 = nullptr;
    float trainsApproachX = 3.3f;  // |x| of each train when they stop short of each other
    float trainsCoupledX = 3.0f;   // |x| when coupled
    static constexpr glm::vec3 kCameraEnd{0.0f, 4.46f, 22.85f};
    glm::vec3 cameraEnd = kCameraEnd;  // where the camera comes to rest while they meet
    NoseOpening* e5_shinkansen = nullptr;
    NoseOpening* e6_shinkansen = nullptr;
    engine::Camera* mainCamera = nullptr;
    Transition* transition = nullptr;
    engine::AnimationCurve curve1 = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    Effect1* effect1 = nullptr;  // the sparkle where the trains couple
    TapEffects* tapEffects = nullptr;
    Helper::CommonDialog::CommonDialog* commonDialog = nullptr;
    Helper::Line::LineController* lineController = nullptr;
    GrownUpGate* gate = nullptr;
    SceneFlow* flow = nullptr;  // on this node, made with it
    Helper::Ads::BannerSpace* googleMobileAdsClient = nullptr;
    Helper::Ads::RewardVideoAdManager* rewardVideoAdManager = nullptr;
    engine::Input* input = nullptr;

    // --- settings ---------------------------------------------------------------------
    TitleLinks links;
    // The current UTC time (tests set a clock of their own).
    std::function<std::chrono::system_clock::time_point()> utcNow;

    // Connects a built layout's controls to the operations below.
    void bind(const TitleLayout& layout);

    void awake() override;
    void start() override;
    void update() override;

    // --- the wait and what follows ------------------------------------------------------
    void endFetchWait();
    void proceed();
    void setSettings();
    void InitAnimation();

    // --- buttons ------------------------------------------------------------------------
    void actionStart();
    void actionSettingsOpen();
    void actionCreditOpen();
    void actionSettingsClose();
    void actionLinePanelOpen();
    void actionLinePanelClose();
    void actionMoreApps();
    void actionReviewRequestYes();
    void actionReviewRequestLater();
    // The sharing panel's buttons: each leaves the game, so each asks the gate first.
    void actionLineSend();
    void actionCopySentence();
    void actionLineAddFriend();
    void actionTwitterFollow();
    void actionFaceBookFollow();
    void actionInstagramFollow();
    // The back key: quits the game once a grown-up says so.
    void actionQuit();

    void CallReviewDialog();
    void DoAnimationDialogFadeIn(engine::RectTransform* rt);
    void DoAnimationDialogFadeOut(engine::RectTransform* rt);
    void adjustBottomSize();
    void reviewRequestCheck();

    bool isSettingsShowing() const;
    bool isLineShowing() const;
    bool isReviewShowing() const;
    bool isLeaving() const;

private:
    // title_controller_intro.cpp
    void trainsApproach();
    void DoAnimationTitle();
    void DoAnimationTouchToStart();
    void DoAnimationHeader();
    // title_controller_dialogs.cpp
    void openPanel(engine::RectTransform* panel, const char* dialog);
    void closePanel(engine::RectTransform* panel, std::initializer_list<const char*> dialogs);
    void showNotice();
    void openLink(const std::string& url);
    void quitGame();
    // Runs `action` once a grown-up has passed the gate; without a gate, never.
    void behindGate(std::function<void()> action);

    void findAdClients();
    void applyGraphics(bool hq);
    void playSE(const char* clip) const;
    // A line of the run's report, when there is one.
    void report(nlohmann::ordered_json line) const;
    std::chrono::system_clock::time_point now() const;

    engine::Sequence trains_;
    engine::Sequence logo_;
    engine::Sequence prompt_;
    engine::Sequence header_;
    engine::Sequence panelFade_;
    engine::Tween panelClose_;
    bool startRequested_ = false;
};

}  // namespace Velorin::Kivuto
