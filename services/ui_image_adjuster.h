// Adapts a picture to a device whose language is not Japanese, once, when it starts: hides
// or shows it, swaps in the English picture (taking that picture's own size unless told
// not to) and shifts it. Whoever places it sets isJA, as for UiTextAdjuster.
//
//   auto* a = fig->addComponent<UiImageAdjuster>();
//   a->spriteForEnglish = "TitleUI/FigEn";
//   a->engOffset = {0, -12};
//   a->isJA = PlatformUtility::isJP();
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace Velorin::Helper::ATTDialog {

class UiImageAdjuster : public engine::Component {
public:
    // A vector shorter than this counts as no offset.
    static constexpr float kZeroLength = 0.00001f;

    std::string spriteForEnglish;  // empty: the picture stays
    bool showOnlyJa = false;
    bool showOnlyEn = false;
    bool dontChangeSize = false;
    glm::vec2 engOffset{0.0f};
    bool isJA = false;

    void start() override;
};

}  // namespace Velorin::Helper::ATTDialog
