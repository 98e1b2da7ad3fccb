// One hidden window, never closed, keeps the GL driver loaded for the whole test process:
// unloading it turns the driver's own allocations into reported leaks. Call it from a
// suite's SetUpTestSuite before anything opens a window.
#pragma once

namespace testsupport {

void keepGlDriverLoaded();

}  // namespace testsupport
