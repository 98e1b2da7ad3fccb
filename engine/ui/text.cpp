#include "engine/ui/text.h"

namespace engine {

glm::vec2 Text::alignmentFactors() const {
    int i = static_cast<int>(alignment);
    float x = static_cast<float>(i % 3) * 0.5f;
    float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

}  // namespace engine
