// Transparent string hashing so lookups by std::string_view do not build a std::string.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace engine
