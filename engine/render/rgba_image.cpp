/*
 * Keeps a picture as one tightly packed byte buffer, four bytes a pixel, with pixel (x, y)
 * starting at byte (y * width + x) * 4. Size and buffer change together in assign and resize, and
 * the other methods index by that agreement. Writes are clipped to the picture or ignored outside
 * it. Replacing or flipping the contents bumps the revision, while set, fillRect and blit leave
 * that to the caller. Saving encodes the PNG in memory first, then hands the bytes to the file
 * layer.
 */
#include "engine/render/rgba_image.h"

#include <stb/stb_image_write.h>

#include "engine/storage/files.h"

#include <algorithm>
#include <cstring>

namespace engine {

RgbaImage::RgbaImage(int width, int height, Rgba8 fill) { resize(width, height, fill); }

// Negative sizes are refused before the product, where the cast to size_t would wrap them to huge
// values. A zero size with an empty buffer is accepted.
bool RgbaImage::assign(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    touch();
    return true;
}

// Keeps none of the old picture, as every pixel is overwritten with the fill. Negative sizes
// become 0.
void RgbaImage::resize(int width, int height, Rgba8 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill[0], 4);
    touch();
}

Rgba8 RgbaImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Does not bump the revision, so after a batch of edits to an uploaded image the caller calls
// touch() once.
void RgbaImage::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memcpy(&pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4], &c[0], 4);
}

void RgbaImage::fillRect(int x, int y, int w, int h, Rgba8 c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // The end is exclusive and counted from the unclipped x: x = -3 with w = 8 fills columns 0 to
    // 4.
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) std::memcpy(&pixels_[(static_cast<std::size_t>(yy) * width_ + xx) * 4], &c[0], 4);
}

void RgbaImage::blit(const RgbaImage& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    // A negative width would turn into a huge byte count in the memcpy below. An empty row range
    // needs no such test, since the loop then does not run.
    if (x1 <= x0) return;
    for (int yy = y0; yy < y1; ++yy)
        std::memcpy(&pixels_[(static_cast<std::size_t>(yy) * width_ + x0) * 4],
                    &src.pixels_[(static_cast<std::size_t>(yy - y) * src.width_ + (x0 - x)) * 4],
                    static_cast<std::size_t>(x1 - x0) * 4);
}

void RgbaImage::flipRows() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels_.data() + row * y;
        std::uint8_t* b = pixels_.data() + row * (height_ - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    touch();
}

std::vector<std::uint8_t> RgbaImage::encodePng() const {
    std::vector<std::uint8_t> out;
    if (empty()) return out;
    // stb may deliver the file in several pieces, so each call appends to the vector passed as the
    // context.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
        const auto* b = static_cast<const std::uint8_t*>(data);
        v->insert(v->end(), b, b + size);
    };
    // A failed encode may have appended some bytes already; clearing them makes an empty result
    // the one sign of failure, which savePng tests.
    if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, pixels_.data(), width_ * 4)) out.clear();
    return out;
}

bool RgbaImage::savePng(const std::string& path) const {
    const std::vector<std::uint8_t> png = encodePng();
    if (png.empty() || path.empty()) return false;
    return Files::writeTextAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace engine
