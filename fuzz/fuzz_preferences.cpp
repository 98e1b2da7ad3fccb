// prefs.json as the store reads it: every value survives the store's saves, understood or
// not, and a second save writes the same text as the first.
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preference_store.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_folder.h"

namespace Velorin::Kivuto::Fuzz {

// Runs the input through two rounds of load and save, then compares the keys of the input with
// those of the saved text. The first round may rewrite the file freely; from the second on, the
// text has to stand still.
int preferencesEntry(const std::uint8_t* data, std::size_t size) {
    quietLog();
    const auto file = freshScratchFolder() / engine::PreferenceStore::kFileName;
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are in
    // the file before the store opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string first;
    {
        engine::PreferenceStore store(file);
        require(store.save(), "the store could not save in its own folder");
        first = engine::Files::readText(file).value_or("");
    }
    {
        engine::PreferenceStore again(file);
        require(again.save(), "the store could not save again");
        require(engine::Files::readText(file).value_or("") == first, "a second save changed the store's text");
    }

    const auto original = engine::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Only an object has keys to compare. Other input, including text that does not parse, is held
    // only to the two saves above.
    if (!original || !original->is_object()) return 0;
    const auto saved = engine::json::parse(first);
    require(saved && saved->is_object(), "the store wrote something that is not an object");
    for (const auto& [key, value] : original->items()) {
        auto it = saved->find(key);
        require(it != saved->end(), "a value of the file was dropped by a save");
        float f = 0.0f;
        // A fraction is compared as the float it reads as, because its saved text may hold another
        // double for the same float. One that does not read as a float falls to the exact
        // comparison.
        if (value.is_number_float() && engine::json::fromJson(value, f)) {
            float back = 0.0f;
            require(engine::json::fromJson(*it, back) && back == f, "a float changed on its way through a save");
        } else {
            require(*it == value, "a value changed on its way through a save");
        }
    }
    return 0;
}

}  // namespace Velorin::Kivuto::Fuzz
