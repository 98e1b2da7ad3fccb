/*
 * Keeps preferences in a sorted in-memory map and mirrors it to one JSON object on disk.
 * Construction fills the map through load(), getters and setters then work on the map alone, and
 * save() is the step that writes it out. Setters and deletions raise the dirty flag and a
 * successful save() lowers it, so changes not followed by save() are lost with the store.
 */
#include "engine/storage/preference_store.h"

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"

namespace engine {

namespace {
// The holder starts out null: shared() fills it on demand and reopenShared() empties it again.
std::unique_ptr<PreferenceStore>& sharedStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

PreferenceStore& PreferenceStore::shared() {
    auto& s = sharedStore();
    // The path is worked out only when the store is opened, so a later change of data folder has
    // no effect until reopenShared().
    if (!s) s = std::make_unique<PreferenceStore>(Files::dataDir() / kFileName);
    return *s;
}

// Only drops the store; the next shared() loads the file again. References from earlier shared()
// calls dangle afterwards, and unsaved changes are discarded.
void PreferenceStore::reopenShared() { sharedStore().reset(); }

// --- values -------------------------------------------------------------------

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The stored type must match exactly: a key set with setInt(key, 3) gives the fallback here,
    // not 3.0f.
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity; the library would write null, which a later load could
    // not read as a float.
    if (!std::isfinite(value)) {
        Log::warning("preferences: ", key, " not set, ", value, " is not a finite number");
        return;
    }
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so the store is not marked dirty.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::deleteAll() {
    values_.clear();
    dirty_ = true;
}

// --- file ---------------------------------------------------------------------

// The file is one object; the JSON type of each value gives its store type (a float is
// always written with a fraction or exponent, so 1.0f stays a float).
bool PreferenceStore::save() {
    Json j = Json::object();
    for (const auto& entry : values_) {
        // Indexing adds the key and returns its slot, which is filled before the next key can make
        // the object's storage move.
        Json& slot = j[entry.first];
        std::visit(
            [&slot](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Json>) slot = v;
                else slot = json::toJson(v);
            },
            entry.second);
    }
    // On failure dirty_ stays set, so the caller can tell that a save is still owed.
    if (!Files::writeTextAtomic(file_, json::dump(j))) return false;
    dirty_ = false;
    return true;
}

void PreferenceStore::load() {
    auto text = Files::readText(file_);
    if (!text) {
        // There but unreadable: keep it out of the way of the next save.
        if (Files::exists(file_)) moveAside("unreadable");
        return;
    }
    auto j = json::parse(*text);
    if (!j || !j->is_object()) {
        moveAside("corrupt");
        return;
    }
    for (const auto& [key, v] : j->items()) {
        std::int32_t i = 0;
        float f = 0.0f;
        // The parsed number kind picks the type: 1 loads as an int, 1.0 as a float. 3000000000
        // exceeds 32 bits and 1e39 exceeds a float, so both fall to the last branch and are kept
        // as JSON.
        if (v.is_number_integer() && json::fromJson(v, i)) values_.insert_or_assign(key, Value(i));
        else if (v.is_number_float() && json::fromJson(v, f)) values_.insert_or_assign(key, Value(f));
        else if (v.is_string()) values_.insert_or_assign(key, Value(v.get<std::string>()));
        else values_.insert_or_assign(key, Value(v));
    }
}

void PreferenceStore::moveAside(const char* why) {
    std::filesystem::path aside;
    // Tries .corrupt, then .corrupt1, .corrupt2 and so on until a name is free, so files set aside
    // earlier are not overwritten.
    for (int n = 0;; ++n) {
        aside = file_;
        aside += n == 0 ? ".corrupt" : ".corrupt" + std::to_string(n);
        if (!Files::exists(aside)) break;
    }
    if (Files::rename(file_, aside))
        Log::warning("preferences ", why, ": moved ", file_.string(), " to ", aside.string(), ", starting empty");
    else
        Log::warning("preferences ", why, ": ", file_.string(), " left in place, starting empty");
}

}  // namespace engine
