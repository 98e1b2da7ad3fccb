// The up, down and delete buttons beside a stored train in edit mode. They start hidden
// (transparent, drawn in toward the middle) and slide out as they fade in when shown.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class Train2D;

class TrainEditButton : public engine::Component {
public:
    static constexpr float animX = 20.0f;
    static constexpr float kLongScreenShift = 60.0f;
    static constexpr float kHiddenInset = 10.0f;
    static constexpr float kShowSeconds = 0.5f;

    engine::Ref<Train2D> train2D;
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* upperButttonRT = nullptr;
    engine::RectTransform* lowerButttonRT = nullptr;
    engine::RectTransform* minusButttonRT = nullptr;

    void Show();
    void Hide();
    void actionUpper();
    void actionLower();
    void actionMinus();
    void SetBtnState(bool isUsableUpper, bool isUsableLower);
    bool GetBtnStateUpper() const;
    bool GetBtnStateLower() const;
    void SetCanvasPosition();
    float alpha() const;

    void awake() override;
    void start() override;

private:
    // Up and down move one way, delete the other; by = how far up and down go.
    void slide(float by, float toAlpha);
    engine::CanvasGroup* group_ = nullptr;
    engine::Button* upper_ = nullptr;
    engine::Button* lower_ = nullptr;
};

}  // namespace Velorin::Kivuto
