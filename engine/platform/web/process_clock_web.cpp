// The page's clocks for the run's own measurements. A page has one thread and the browser
// tells no processor time, so both read its high-resolution clock, which starts when the
// page began to load: the download and compilation of the program count towards start-up.
#include <emscripten/emscripten.h>

#include "engine/platform/desktop/process_clock.h"

namespace engine {

double threadCpuSeconds() { return emscripten_get_now() / 1000.0; }

double secondsSinceProcessStart() { return emscripten_get_now() / 1000.0; }

}  // namespace engine
