// Small builders shared by the miles dialog's layouts: named elements, pictures from the
// miles atlas, opacity groups, labels, press buttons and rows of stars.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "content/ui/miles_art.h"
#include "engine/core/node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Velorin::Kivuto::milesparts {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.22f, 0.2f, 0.32f, 1.0f};

engine::Node* element(engine::Node& parent, const char* name, glm::vec2 pos, glm::vec2 size);
engine::Image* picture(engine::Node* n, MilesSprite s);
engine::Node* pictureNode(engine::Node& parent, const char* name, MilesSprite s, glm::vec2 pos, glm::vec2 size);
// Stretches the picture over its rectangle with its corners kept.
void sliced(engine::Image* image);
// An opacity group on the node, at the given opacity.
void group(engine::Node* n, float alpha);
engine::Text* label(engine::Node& parent, const char* name, const std::string& text, glm::vec2 pos, glm::vec2 size,
                    int fontSize, glm::vec4 colour);
// A picture button that dips when pressed (BtnAnimation).
engine::Node* pressButton(engine::Node& parent, const char* name, MilesSprite s, glm::vec2 pos, glm::vec2 size);
// `count` stars in a row, lit or grey, centred at `pos`.
engine::Node* starRow(engine::Node& parent, const char* name, int count, glm::vec2 pos, float size, bool lit);

}  // namespace Velorin::Kivuto::milesparts
