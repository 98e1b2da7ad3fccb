// One libFuzzer program per target; KIVUTO_FUZZ_TARGET names it (see fuzz/CMakeLists.txt).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The name is looked up at the first input and kept for all later ones. An unknown name aborts
    // there, so a wrongly built program cannot seem to run well.
    static const Velorin::Kivuto::Fuzz::FuzzTarget* target = [] {
        const auto* t = Velorin::Kivuto::Fuzz::findFuzzTarget(KIVUTO_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "no fuzz target \"%s\"\n", KIVUTO_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    return target->entry(data, size);
}
