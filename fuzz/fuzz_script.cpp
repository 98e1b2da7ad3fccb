// A --script file: a valid script has finite, ordered times and ends.
#include <cmath>
#include <string>

#include "engine/app/input_script.h"
#include "fuzz/fuzz_targets.h"

namespace Velorin::Kivuto::Fuzz {

int scriptEntry(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The three names are handed to the parser along with the text.
    const engine::ParsedScript s = engine::parseInputScript(text, {"flipPoint", "accel", "brake"});
    if (!s.error.empty()) {
        // With no steps left behind, a caller that runs the list of a refused script runs nothing.
        require(s.steps.empty(), "a refused script kept steps");
        return 0;
    }
    double last = 0.0;
    for (const auto& step : s.steps) {
        require(std::isfinite(step.time) && step.time >= 0.0, "a step at a time that is not a time");
        // Equal times are allowed: steps at 1.0, 1.0 and 2.5 pass, while 2.5 followed by 1.0
        // aborts.
        require(step.time >= last, "steps out of time order");
        require(std::isfinite(step.seconds) && step.seconds >= 0.0, "a step lasting no number of seconds");
        last = step.time;
    }
    require(std::isfinite(s.endTime()), "a script without an end");
    return 0;
}

}  // namespace Velorin::Kivuto::Fuzz
