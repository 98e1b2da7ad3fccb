// JSON for plain records on nlohmann::ordered_json: keys stay in the order they are
// written (field order), an absent or mistyped key leaves the field as constructed, enums
// are integers, lists are arrays, and a float is written as the exact double value of the
// single-precision number (-1.57f prints as -1.5700000524520874, zero as 0.0).
//
//   struct Pos { float x = 0; std::vector<int> ids; Kind kind = Kind::A;
//     void toJson(engine::Json& j) const { engine::json::write(j, "x", x); ... }
//     void fromJson(const engine::Json& j) { engine::json::read(j, "x", x); ... } };
//   std::string text = engine::json::dump(engine::json::toJson(pos));
//   Pos p; if (auto j = engine::json::parse(text)) p.fromJson(*j);
#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

namespace json {

// A record type: writes its fields into an object and reads them back.
template <class T>
concept Record = requires(const T& c, T& m, Json& out, const Json& in) {
    c.toJson(out);
    m.fromJson(in);
};

// --- value conversion ---------------------------------------------------------

template <class T> Json toJson(const T& v);

template <class T> Json toJson(const std::vector<T>& list) {
    Json a = Json::array();
    for (const auto& v : list) a.push_back(toJson(v));
    return a;
}

template <class T> Json toJson(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return Json(static_cast<double>(v));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(v));
    } else if constexpr (Record<T>) {
        Json j = Json::object();
        v.toJson(j);
        return j;
    } else {
        return Json(v);
    }
}

// Converts a JSON value into out; false (out untouched) when it has the wrong type or
// does not fit (integers beyond the type, numbers beyond a float's range).
template <class T> bool fromJson(const Json& j, T& out);

template <class T> bool fromJson(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> list;
    list.reserve(j.size());
    for (const auto& e : j) {
        T v{};
        if (!fromJson(e, v)) return false;
        list.push_back(std::move(v));
    }
    out = std::move(list);
    return true;
}

namespace detail {
template <class I> bool integer(const Json& j, I& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto v = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
        if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            (sizeof(I) < 8 && v > static_cast<std::int64_t>(std::numeric_limits<I>::max())))
            return false;
    } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<I>::max()) return false;
    }
    out = static_cast<I>(v);
    return true;
}
}  // namespace detail

template <class T> bool fromJson(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        // 1e39 is a fine double but no float: it would become infinity here and null on
        // the next write, so it is refused where it is read.
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::integer(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::integer(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        out.fromJson(j);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no JSON conversion for this type");
    }
}

// --- fields -------------------------------------------------------------------

// Appends (or replaces) a field of an object.
template <class T> void write(Json& obj, std::string_view key, const T& value) {
    obj[std::string(key)] = toJson(value);
}

// Reads a field when present and of the right type; otherwise the field keeps its value.
template <class T> bool read(const Json& obj, std::string_view key, T& field) {
    if (!obj.is_object()) return false;
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    return fromJson(*it, field);
}

// --- text ---------------------------------------------------------------------

// Texts beyond this are refused unread: the largest file we write (a long list of the
// user's trains) stays far below it, and parsing stays a matter of milliseconds.
inline constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;
// Our records nest a handful of levels; deeper text is refused before it can exhaust the stack.
inline constexpr int kMaxDepth = 256;

// Compact text, UTF-8 kept as is; invalid UTF-8 is replaced rather than thrown on.
std::string dump(const Json& j);
// None on malformed text, text beyond kMaxTextBytes (logged) or nesting beyond kMaxDepth;
// error, when given, says which. Time is linear in the text, however many keys an object
// has. Never throws.
std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

template <Record T> std::string dumpRecord(const T& record) { return dump(toJson(record)); }
// Reads a record from text; false when the text is not a JSON object (record untouched).
template <Record T> bool parseRecord(std::string_view text, T& record) {
    auto j = parse(text);
    if (!j || !j->is_object()) return false;
    record.fromJson(*j);
    return true;
}

}  // namespace json
}  // namespace engine
