// The fuzz targets: each entry takes one input and runs it through one of the readers the
// way the game does (a stage, the user's train lists, the preference store, the remote
// configuration's kept copy and its answer, a script, a --train file). An entry aborts
// when a promise breaks: a crash or sanitizer report, and also a value that does not come
// back the same through a save. libFuzzer drives them (scripts/fuzz.sh); the tests replay
// the committed corpus of each (fuzz/corpus/<name>/) through the same entries.
//
//   const FuzzTarget* t = findFuzzTarget("stage");
//   t->entry(bytes, size);
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Velorin::Kivuto::Fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    const char* name;  // also the corpus folder's name
    Entry entry;
};

const std::vector<FuzzTarget>& fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

// A stage: the metadata text, a newline, then the data text; built over the placeholder
// templates with 1 to 16 cars (from the input's size).
int stageEntry(const std::uint8_t* data, std::size_t size);
// A UserTrains text (UserTrains.data, PlayTrainHistory.data), a single train, an
// AvailableTrains text.
int userFilesEntry(const std::uint8_t* data, std::size_t size);
// prefs.json: loaded, saved, loaded and saved again.
int preferencesEntry(const std::uint8_t* data, std::size_t size);
// RemoteConfig.json, the kept copy of fetched values, read by the app's 23 accessors.
int remoteConfigCacheEntry(const std::uint8_t* data, std::size_t size);
// The server's answer to a fetch: activated, kept, and read back from the kept copy.
int remoteConfigAnswerEntry(const std::uint8_t* data, std::size_t size);
// A --script file.
int scriptEntry(const std::uint8_t* data, std::size_t size);
// A --train file.
int trainEntry(const std::uint8_t* data, std::size_t size);

// Aborts with the message when a promise does not hold (a finding, under any driver).
void require(bool holds, const char* what);
// Drops every log line: the readers rightly complain about nearly every input, and writing
// that out would be most of the work.
void quietLog();

}  // namespace Velorin::Kivuto::Fuzz
