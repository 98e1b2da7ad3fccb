#include "engine/storage/json_record.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine::json {
namespace {

using Object = Json::object_t;
using Members = Object::Container;

// Builds the tree from the parser's events. The ordered object's own insert looks every key
// up first, which makes an object of n keys cost n^2; members are appended here instead and
// a repeated key is settled once the object is complete (linear in the whole text).
class TreeBuilder {
public:
    explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    Json& root() { return root_; }
    const std::string& error() const { return error_; }

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    // Numbers beyond a double (1e400) are refused by the parser itself, as overflow.
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
    bool string(Json::string_t& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool key(Json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() {
        settleRepeatedKeys(stack_.back()->get_ref<Object&>());
        stack_.pop_back();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        error_ = "not valid JSON at byte " + std::to_string(position) + " (" + e.what() + ")";
        return false;
    }

private:
    bool open(Json container) {
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        Json* slot = place(std::move(container));
        stack_.push_back(slot);
        return true;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    // Only the innermost container grows, so the pointers on the stack stay valid.
    Json* place(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            auto& a = top.get_ref<Json::array_t&>();
            a.push_back(std::move(value));
            return &a.back();
        }
        Members& m = top.get_ref<Object&>();
        m.emplace_back(std::move(key_), std::move(value));
        return &m.back().second;
    }

    // As the ordered object itself treats a key written twice: the first place, the last value.
    static void settleRepeatedKeys(Object& obj) {
        Members& m = obj;
        if (m.size() < 2) return;
        std::unordered_set<std::string_view> seen;
        seen.reserve(m.size());
        bool repeated = false;
        for (const auto& [k, v] : m)
            if (!seen.insert(k).second) {
                repeated = true;
                break;
            }
        if (!repeated) return;
        Members settled;
        std::unordered_map<std::string, std::size_t> at;
        for (auto& [k, v] : m) {
            auto [it, fresh] = at.emplace(k, settled.size());
            if (fresh) settled.emplace_back(k, std::move(v));
            else settled[it->second].second = std::move(v);
        }
        m.swap(settled);
    }

    int maxDepth_;
    Json root_;
    std::string key_;
    std::vector<Json*> stack_;
    std::string error_;
};

}  // namespace

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxTextBytes) {
        std::string why = std::to_string(text.size()) + " bytes long, beyond the " + std::to_string(kMaxTextBytes) +
                          " bytes that no saved file or stage comes near";
        Log::warning("JSON text refused unread: ", why);
        return fail(std::move(why));
    }
    TreeBuilder builder(kMaxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // The parser reports through the builder; anything thrown past it is malformed too.
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!ok) return fail(builder.error().empty() ? "not valid JSON" : builder.error());
    return std::move(builder.root());
}

}  // namespace engine::json
