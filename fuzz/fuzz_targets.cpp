/*
 * Holds the table of names and entries that a driver searches, and the helpers that silence the
 * log and end the process on a broken promise.
 */
#include "fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace Velorin::Kivuto::Fuzz {

const std::vector<FuzzTarget>& fuzzTargets() {
    // Built once and never changed, so the pointers findFuzzTarget gives out stay good while the
    // program runs.
    static const std::vector<FuzzTarget> targets = {
        {"stage", stageEntry},
        {"user_files", userFilesEntry},
        {"preferences", preferencesEntry},
        {"remote_config_cache", remoteConfigCacheEntry},
        {"remote_config_answer", remoteConfigAnswerEntry},
        {"script", scriptEntry},
        {"train", trainEntry},
    };
    return targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& t : fuzzTargets())
        if (name == t.name) return &t;
    return nullptr;
}

void quietLog() {
    engine::Log::setEnabled(false);
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

}  // namespace Velorin::Kivuto::Fuzz
