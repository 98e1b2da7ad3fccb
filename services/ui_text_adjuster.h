// Gives a text its English wording and font on a device whose language is not Japanese,
// once, when it starts. Whoever places it says which language the device speaks (the
// tracking-permission dialog does it for its own texts; scenes from PlatformUtility::isJP).
//
//   auto* a = label->addComponent<UiTextAdjuster>();
//   a->englishText = "Settings";
//   a->isJA = PlatformUtility::isJP();
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Velorin::Helper::ATTDialog {

class UiTextAdjuster : public engine::Component {
public:
    std::string englishFont;  // a font name; empty: the text keeps its font
    std::string englishText;  // empty: the text keeps its words
    bool isJA = false;

    void start() override;
};

}  // namespace Velorin::Helper::ATTDialog
