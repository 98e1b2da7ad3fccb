// The button beside a stored train that takes it to the stage choice. It fades in a little
// after the list appears (later when the list greets a train just completed), then sways
// to draw the eye. Stretched across its layer, it follows its train's row.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class Train2D;

class TrainSelectButton : public engine::Component {
public:
    static constexpr float kLongScreenShift = 60.0f;  // "SelectButton" further left on long screens
    static constexpr float kStartOffset = -18.0f;
    static constexpr float kRise = 24.0f;
    static constexpr float kSway = -12.0f;
    static constexpr float kDelay = 1.5f;
    static constexpr float kDelayAfterCreate = 2.0f;
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kSwaySeconds = 0.4f;
    static constexpr int kSwayLoops = 1000;

    engine::Ref<Train2D> train2D;
    engine::RectTransform* rect = nullptr;
    bool isCreatedAtStart = false;  // the list shows right after a train was completed

    void actionSelect();
    void SetCanvasPosition();
    // The animated horizontal offset from the train's row position.
    float offsetX() const { return offsetX_; }

    void awake() override;
    void start() override;

private:
    void setOffsetX(float x);
    engine::CanvasGroup* group_ = nullptr;
    float rowX_ = 0.0f;
    float offsetX_ = 0.0f;
};

}  // namespace Velorin::Kivuto
