// Chunky lettering drawn by our code: a few fat rounded strokes per letter with a white rim
// and a drop shadow, the face lit from above. Latin capitals for the effects, and the
// katakana of the Japanese "get" lettering.
//
//   engine::RgbaImage g = letterPicture(U'G', {255, 200, 50, 255});
//   engine::RgbaImage ke = letterPicture(U'ゲ', pink);
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/rgba_image.h"

namespace Velorin::Kivuto {

using LetterStroke = std::vector<glm::vec2>;

// The strokes of a letter in a box of x -34..34, y -44..44; none for a letter not drawn.
std::vector<LetterStroke> letterStrokes(char32_t letter);
// Signed distance to a letter's strokes, placed at `at` and scaled (a stroke `width` wide).
float letterSdf(glm::vec2 p, char32_t letter, const std::vector<LetterStroke>& strokes, glm::vec2 at, float scale,
                float width);
// A 120 x 132 picture of the letter.
engine::RgbaImage letterPicture(char32_t letter, engine::Rgba8 face);

}  // namespace Velorin::Kivuto
