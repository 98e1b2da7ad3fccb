// Floats to text and back without the locale: the shortest text that reads back as the
// same float, and a reading of the whole text as std::from_chars does it.
//
//   engine::floatText(0.1f)          -> "0.1"
//   engine::parseFloat("2.5")        -> 2.5f;   parseFloat(" 2"), parseFloat("2x") -> none
//
// The standard library's to_chars/from_chars where it has them for floats; libc++ 13 (the
// web toolchain's) has them for integers only, and the portable forms below stand in, to
// the same text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string floatText(float v);
std::optional<float> parseFloat(std::string_view text);

namespace detail {
std::string portableFloatText(float v);
std::optional<float> portableParseFloat(std::string_view text);
}  // namespace detail

}  // namespace engine
