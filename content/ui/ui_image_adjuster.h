// Adapts a picture to the device once, when the element starts: on devices whose language
// is not Japanese it may take an English picture (and that picture's own size), hide
// itself, or shift; on screens longer than 16:9 it may shift as well.
//
//   auto* adj = title->addComponent<UiImageAdjuster>();
//   adj->spriteForEnglish = "Title/Logo_en";  adj->iPhoneXOffset = {0, -20};
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {
class TextureLibrary;
}

namespace Velorin::Kivuto {

class UiImageAdjuster : public engine::Component {
public:
    std::string spriteForEnglish;  // empty: none
    bool showOnlyJa = false;
    bool dontChangeSize = false;
    glm::vec2 engOffset{0.0f};
    glm::vec2 iPhoneXOffset{0.0f};
    // Where the English picture's size is read; none: the program's renderer.
    const engine::TextureLibrary* textures = nullptr;

    void start() override;
};

}  // namespace Velorin::Kivuto
