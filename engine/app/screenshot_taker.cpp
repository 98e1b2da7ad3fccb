/*
 * Keeps a list of requests with a parallel list of flags, and after a render reads back, encodes
 * and writes every request that is due. Each request is tried once and ends up in written_ or
 * failures_. dueBy asks the same time question beforehand, without touching the flags.
 */
#include "engine/app/screenshot_taker.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace engine {

ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests)
    : requests_(std::move(requests)), taken_(requests_.size(), false) {}

bool ScreenshotTaker::allTaken() const {
    return std::all_of(taken_.begin(), taken_.end(), [](bool t) { return t; });
}

double ScreenshotTaker::lastTime() const {
    double t = 0.0;
    for (const auto& r : requests_) t = std::max(t, r.time);
    return t;
}

std::vector<std::uint8_t> ScreenshotTaker::encodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> out;
    // Four bytes a pixel: 2 by 2 needs exactly 16. The check keeps the encoder from reading past
    // the buffer.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return out;
    auto append = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        v->insert(v->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
    return out;
}

bool ScreenshotTaker::dueBy(double time, double frameTime) const {
    const double slack = frameTime * 1e-3;
    for (std::size_t i = 0; i < requests_.size(); ++i)
        if (!taken_[i] && time + slack >= requests_[i].time) return true;
    return false;
}

void ScreenshotTaker::afterRender(double now, engine::Display& display, double frameTime) {
    // At 60 frames a second this is about 0.017 ms. It has to match the slack in dueBy, or a run
    // that draws only the frames asked for could skip one that is due here.
    const double slack = frameTime * 1e-3;
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (taken_[i] || now + slack < requests_[i].time) continue;
        // Set before the write, so a failure is not tried again each frame and allTaken() can
        // still become true.
        taken_[i] = true;
        const std::string& file = requests_[i].file;
        int w = 0, h = 0;
        std::vector<std::uint8_t> png;
        if (display.readPixels(pixels_, w, h)) png = encodePng(pixels_, w, h);
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        if (png.empty() || !engine::Files::writeTextAtomic(file, bytes)) {
            failures_.push_back(file);
            engine::Log::error("screenshot: could not write ", file);
            continue;
        }
        written_.push_back(file);
    }
}

}  // namespace engine
