// What the frame loop needs from a window: its size, fullscreen, vsync, read-back and
// presenting. A backend with a GL context implements it; NullDisplay stands in when there
// is none (tests, headless runs without a renderer).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Display {
public:
    virtual ~Display() = default;
    virtual glm::ivec2 windowSize() const = 0;  // in the units window events report
    virtual glm::ivec2 pixelSize() const = 0;   // drawable pixels
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual void setVsync(bool on) = 0;
    // The frame just rendered, RGBA, top row first; call before present(). False when the
    // display cannot read back.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    virtual void present() = 0;
};

class NullDisplay : public Display {
public:
    explicit NullDisplay(glm::ivec2 size = {1334, 750}) : size_(size) {}
    glm::ivec2 windowSize() const override { return size_; }
    glm::ivec2 pixelSize() const override { return size_; }
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override { fullscreen_ = on; }
    void setVsync(bool on) override { vsync_ = on; }
    bool vsync() const { return vsync_; }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void present() override { ++presented_; }
    long long presented() const { return presented_; }

private:
    glm::ivec2 size_;
    bool fullscreen_ = false;
    bool vsync_ = true;
    long long presented_ = 0;
};

}  // namespace engine
