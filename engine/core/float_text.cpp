/*
 * Chooses at compile time between the library's float conversions and the portable pair in detail,
 * which is built either way. The portable writer works by trial: print, read back with strtof,
 * compare. The portable reader lets strtof parse and then checks that it used the whole text.
 */
#include "engine/core/float_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace detail {

std::string portableFloatText(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const double d = v;
    char fixed[64] = "", sci[32] = "";
    // As to_chars: the fewest characters that read back exactly, fixed notation on a tie.
    for (int digits = 1; digits <= 9; ++digits) {
        // The precision counts digits after the point, hence digits - 1. Nine significant digits
        // are enough for any finite float to read back exactly.
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, d);
        if (std::strtof(sci, nullptr) == v) break;
    }
    // For 0.1f, "0" fails to read back and "0.1" succeeds, so the loop stops at one decimal.
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, d);
        if (std::strtof(fixed, nullptr) == v) break;
    }
    const std::string_view f(fixed), s(sci);
    // 1e10f takes 11 characters in fixed notation and 5 as "1e+10", so the second is returned.
    return std::string(f.size() <= s.size() ? f : s);
}

std::optional<float> portableParseFloat(std::string_view text) {
    // from_chars takes no leading space, no '+', no hexadecimal without being asked.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;  // beyond float, as from_chars says
    return v;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

std::string floatText(float v) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

std::optional<float> parseFloat(std::string_view text) {
    float v = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars accepts a valid prefix, so "2x" is caught only by comparing ptr with the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

#else

std::string floatText(float v) { return detail::portableFloatText(v); }
std::optional<float> parseFloat(std::string_view text) { return detail::portableParseFloat(text); }

#endif

}  // namespace engine
