// The scene "Loading", between every two scenes: the cover's loading animation, a tap burst
// at every touch, and then the scene the last one named. When the advertising client has an
// interstitial ready it is shown first and the next scene loads when it has closed, failed
// or timed out; otherwise the next scene loads 1.5 s after this one starts. Meanwhile the
// World's ScenePreparer, if any, does the next scene's heavy first work a slice a frame.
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
    // Work for the next scene per frame: the frame stays near its budget.
    static constexpr double kPrepareSliceSeconds = 0.012;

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
    const std::string& next() const;
    // One slice of the next scene's work; false when there is none (left).
    bool prepareSlice(double budgetSeconds);

    engine::Input* input_ = nullptr;
    bool ended_ = false;
    bool prepared_ = false;
};

}  // namespace Velorin::Kivuto
