/*
 * Holds the loading cover up until either an interstitial or a 1.5 s timer calls EndAdCallBack,
 * which replaces the scene. Until then update spends a small slice of each frame on the next
 * scene's preparation and answers new touches with bursts. prepared_ and ended_ each turn true
 * once and tie these paths together: the first stops the slices, the second lets only one ending
 * through.
 */
#include "creation/loading_controller.h"

#include "engine/app/app_services.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tap_effects.h"
#include "services/ad_spaces.h"
#include "shell/scene_preparer.h"
#include "shell/transition.h"

namespace Velorin::Kivuto {

void LoadingController::awake() {
    if (!googleMobileAdsClient) googleMobileAdsClient = Helper::Ads::findInterstitialSpace(*world());
}

void LoadingController::start() {
    input_ = world()->service<engine::Input>();
    if (transition) transition->DoAnimationLoading();
    Helper::Ads::InterstitialSpace* ad = googleMobileAdsClient;
    if (!ad || !ad->isReadyInterstitial()) {
        world()->scheduler().delayedCall(kWaitSeconds, [this] { EndAdCallBack(); }, {.owner = this});
        return;
    }
    engine::Ref<LoadingController> self = this;
    // Set before the ad is called, so an ending reported during that call is not missed; self is
    // tested when the ad ends, not now.
    ad->CallBackAction = [self] {
        if (self) self->EndAdCallBack();
    };
    ad->callInterstitialAd();
}

const std::string& LoadingController::next() const {
    // Static, because next() returns a reference that must outlive the call.
    static const std::string kDefault = kDefaultNext;
    return nextSceneName.empty() ? kDefault : nextSceneName;
}

bool LoadingController::prepareSlice(double budgetSeconds) {
    auto* preparer = world()->service<ScenePreparer>();
    // Without a preparer this is false, so prepared_ turns true at once and the loop in
    // EndAdCallBack ends.
    return preparer && preparer->prepare(next(), budgetSeconds);
}

void LoadingController::update() {
    if (!prepared_) prepared_ = !prepareSlice(kPrepareSliceSeconds);
    if (!input_ || !tapEffects || !canvasRect) return;
    // Every touch that began this frame gets its burst; nothing else answers here.
    for (std::size_t i = 0; i < input_->pointerCount(); ++i) {
        const engine::Pointer& p = input_->pointerAt(i);
        if (p.pressed) tapEffects->Tap(canvasRect->screenToLocal(p.position).value_or(glm::vec2(0.0f)));
    }
}

void LoadingController::EndAdCallBack() {
    // The client and the timer cannot both load a scene.
    if (ended_) return;
    ended_ = true;
    engine::World* w = world();
    // What the slices did not get to, the next scene would do in its first frame anyway.
    while (!prepared_) prepared_ = !prepareSlice(1.0);
    const std::string scene = next();
    if (w->hasScene(scene)) {
        w->loadScene(scene);
        return;
    }
    engine::Log::error("Loading: no scene \"", scene, "\" to load; the run ends");
    auto* app = w->service<engine::AppServices>();
    if (!app || !app->quit()) w->quit();
}

}  // namespace Velorin::Kivuto
