// Takes the --screenshot requests: after each frame is rendered, every request whose time
// has come is read back from the display and written as a PNG (temp file, then rename).
//
//   engine::ScreenshotTaker shots(options.screenshots);
//   loop.addAfterRender([&](double t) { shots.afterRender(t, display, frameTime); });
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/platform/desktop/display.h"

namespace engine {

class ScreenshotTaker {
public:
    explicit ScreenshotTaker(std::vector<ScreenshotRequest> requests);

    // `now` is the unscaled time the frame reached; a request is due when now reaches its
    // time, give or take a small part of a frame (frame times are not exact in binary).
    void afterRender(double now, engine::Display& display, double frameTime);
    // A picture of the next frame rendered (a script's own screenshot).
    void takeNext(std::string file) {
        requests_.push_back({0.0, std::move(file)});
        taken_.push_back(false);
    }
    bool allTaken() const;
    // Whether a frame showing `time` would be taken (a run that draws only those asks).
    bool dueBy(double time, double frameTime) const;
    double lastTime() const;  // time of the latest request, 0 without any
    const std::vector<std::string>& written() const { return written_; }
    const std::vector<std::string>& failures() const { return failures_; }

    // RGBA rows top-down to PNG bytes; empty when the size is wrong.
    static std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

private:
    std::vector<ScreenshotRequest> requests_;
    std::vector<bool> taken_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::string> written_;
    std::vector<std::string> failures_;
};

}  // namespace engine
