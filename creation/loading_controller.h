// The scene "Loading", between every two scenes: the cover's loading animation, a tap burst
// at every touch, and then the scene the last one named. When the advertising client has an
// interstitial ready it is shown first and the next scene loads when it has closed, failed
// or timed out; otherwise the next scene loads 1.5 s after this one starts.
//
//   LoadingController::nextSceneName = SceneName::Game;   // the leaving scene (SceneFlow does it)
//   world.loadScene(SceneName::Loading);
#pragma once
#include <string>

#include "engine/core/component.h"
#include "shell/scene_flow.h"

namespace engine {
class Camera;
class Input;
class RectTransform;
}  // namespace engine

namespace Velorin::Helper::Ads {
struct InterstitialSpace;
}

namespace Velorin::Kivuto {

class TapEffects;
class Transition;

class LoadingController : public engine::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;
    static constexpr const char* kDefaultNext = "Creation";

    // Shared by every loading scene and kept after use: the scene flow's own.
    static inline std::string& nextSceneName = SceneFlow::nextSceneName;

    Helper::Ads::InterstitialSpace* googleMobileAdsClient = nullptr;  // found when created
    Transition* transition = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::Camera* mainCamera = nullptr;
    TapEffects* tapEffects = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    // The wait is over: the named scene (or "Creation") replaces this one.
    void EndAdCallBack();

private:
    engine::Input* input_ = nullptr;
    bool ended_ = false;
};

}  // namespace Velorin::Kivuto
