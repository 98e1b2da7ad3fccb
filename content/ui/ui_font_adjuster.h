// Gives a text its English font on devices whose language is not Japanese, once, when the
// element starts.
//
//   label->addComponent<UiFontAdjuster>()->englishFont = "rounded-latin";
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Velorin::Kivuto {

class UiFontAdjuster : public engine::Component {
public:
    std::string englishFont;  // a font name the renderer knows

    void start() override;
};

}  // namespace Velorin::Kivuto
