// SDL's own subsystems (events, gamepads) for the lifetime of a run, and what the host asks
// of the desktop before it opens a window. The window itself brings video. Reference-
// counted, so a run inside a process that uses SDL leaves it as it was.
//
//   if (!headless && !SdlSession::displayAvailable()) { ...say so...; return 1; }
//   if (headless) SdlSession::useHeadlessDrivers();
//   SdlSession sdl(/*gamepads=*/!headless);
#pragma once
#include <cstdint>

namespace engine {

class SdlSession {
public:
    explicit SdlSession(bool gamepads);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // True when a window can open: a display server is named, or SDL was told a driver.
    static bool displayAvailable();
    // No window and no sound card: SDL's offscreen driver (GL through Mesa) and OpenAL
    // Soft's null device, for everything opened from here on.
    static void useHeadlessDrivers();
    // Seconds on the performance counter, for the real clock of a desktop frame loop.
    static double nowSeconds();

private:
    std::uint32_t flags_ = 0;
};

}  // namespace engine
