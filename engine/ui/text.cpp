/*
 * Turns a text anchor into placement factors and breaks messages into lines at spaces.
 */
#include "engine/ui/text.h"

namespace engine {

glm::vec2 Text::alignmentFactors() const {
    // Relies on the enum order, three columns per row from the top: LowerCenter is 7, giving x =
    // 0.5 and y = 0.
    int i = static_cast<int>(alignment);
    float x = static_cast<float>(i % 3) * 0.5f;
    float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

std::string Text::wrapAtSpaces(const std::string& message, std::size_t width) {
    std::string out;
    std::size_t line = 0;
    std::size_t i = 0;
    while (i < message.size()) {
        std::size_t j = message.find(' ', i);
        if (j == std::string::npos) j = message.size();
        const std::size_t word = j - i;
        // The 1 is the joining space: at width 7, "one two three" becomes "one two" and "three".
        // Lengths are in bytes.
        if (line > 0 && line + 1 + word > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out.append(message, i, word);
        line += word;
        i = j + 1;
    }
    return out;
}

}  // namespace engine
