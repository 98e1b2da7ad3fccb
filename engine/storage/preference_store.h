// Key-value preferences: 32-bit ints, floats and strings by key, kept in one JSON file.
// Reads are served from memory; save() writes the whole file atomically. A file that
// cannot be parsed is renamed aside (kept for inspection) and the store starts empty.
// Values of other kinds found in the file (lists, booleans, objects, integers beyond 32
// bits, numbers beyond a float) read as absent to the typed getters but are written back
// exactly as they were: a newer or older build's keys survive this one's saves.
//
//   engine::PreferenceStore& prefs = engine::PreferenceStore::shared();  // data folder
//   int games = prefs.getInt("prefKeyHowManyGames", 0);
//   prefs.setInt("prefKeyHowManyGames", games + 1);
//   prefs.save();
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/json_record.h"

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads the file when it exists.
    explicit PreferenceStore(std::filesystem::path file);

    // The app's store in the data folder, opened on first use.
    static PreferenceStore& shared();
    // Re-opens the shared store from the current data folder (after --data-dir, in tests).
    static void reopenShared();

    // A key holding another type reads as the default, as an absent one does.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, std::int32_t value);
    // A value that is not finite is refused (logged): it could not be written back.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the file (temp file + rename); false when the disk refused.
    bool save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    std::size_t size() const { return values_.size(); }

private:
    // The last alternative holds a value the store does not understand, kept as read.
    using Value = std::variant<std::int32_t, float, std::string, Json>;
    void load();
    void moveAside(const char* why);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace engine
