// A UTF-8 string drawn in the element's rectangle. The font is a name the renderer
// resolves; empty means the default font (Japanese and Latin glyphs).
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let touches reach their button's image
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    // Where the text block sits in the rectangle: (0, 0) lower-left ... (1, 1) upper-right.
    glm::vec2 alignmentFactors() const;

    // Texts do not wrap by themselves: this breaks a message at spaces into lines of about
    // `width` characters (a longer word keeps a line of its own).
    static std::string wrapAtSpaces(const std::string& message, std::size_t width);
};

}  // namespace engine
