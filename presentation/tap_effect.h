// The star burst shown where a finger lands: a centre star that grows and turns while the
// whole burst fades, four white sparks flying out along the axes and four blue ones along
// the diagonals. Its tweens are built on the first play and restarted afterwards, so taps
// create no new tween records.
//
//   auto* fx = node->addComponent<TapEffect>();   // children "BigStar", "White1".."White4",
//   fx->Play();                                   //  "Blue1".."Blue4" (see tapEffectLayout)
#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class TweenManager;
}  // namespace engine

namespace Velorin::Kivuto {

class TapEffect : public engine::Component {
public:
    static constexpr int kSparks = 4;

    engine::RectTransform* rt = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* bigstar = nullptr;
    std::array<engine::RectTransform*, kSparks> str_white{};
    std::array<engine::RectTransform*, kSparks> str_blue{};
    std::array<engine::CanvasGroup*, kSparks> cg_str_white{};
    std::array<engine::CanvasGroup*, kSparks> cg_str_blue{};
    engine::Sequence sequence, sequence_str_white, sequence_str_blue;

    // Finds the parts by their child names when they were not set.
    void awake() override;
    void Play();

    // Where the sparks end, relative to the burst's centre.
    static const std::array<glm::vec2, kSparks>& whiteEnds();
    static const std::array<glm::vec2, kSparks>& blueEnds();

private:
    void build(engine::TweenManager& tweens);
};

}  // namespace Velorin::Kivuto
