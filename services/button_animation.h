// A press animation for a button: a quick swell and back, then the button's actions (or
// the actions first, when callBackOnPush). Optionally a pulse on another element's opacity
// that draws the eye to it.
//
//   auto* anim = button->addComponent<ButtonAnimation>();
//   anim->callBack.push_back([] { openPanel(); });
//   onClick = [anim] { anim->pushButton(); };
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

class ButtonAnimation : public engine::Component {
public:
    static constexpr float kPushScale = 1.1f;
    static constexpr float kPushSeconds = 0.1f;
    static constexpr float kAfterPushSeconds = 0.2f;  // real time
    static constexpr float kFadeTo = 0.2f;
    static constexpr float kFadeSeconds = 1.0f;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Node> repeatFadeTransform;
    std::vector<std::function<void()>> callBack;
    bool callBackOnPush = false;
    std::int32_t repeatFade = 0;

    void start() override;
    void pushButton();

private:
    void runCallBack();
    engine::Tween pulse_;
};

}  // namespace Velorin::Kivuto
