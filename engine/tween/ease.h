// Standard easing curves as pure functions of normalised time.
//
//   float e = engine::evaluateEase(engine::Ease::OutQuint, 0.25f);   // 0 -> 0, 1 -> 1
//   float b = engine::evaluateEase(engine::Ease::OutBack, t, 2.0f);   // stronger overshoot
#pragma once
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// t in [0, 1]; values outside are clamped. `overshoot` shapes the back curves; `period` is the
// elastic curves' period (<= 0 picks the usual 0.3, or 0.45 for in-out).
float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

// "OutQuint" and the like; for log lines and tools.
std::string_view easeName(Ease ease);

}  // namespace engine
