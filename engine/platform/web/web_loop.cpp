#include "engine/platform/web/web_loop.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace engine {
namespace {

using Frame = std::function<bool(double)>;

void onAnimationFrame(void* arg) {
    auto* frame = static_cast<Frame*>(arg);
    if (!(*frame)(emscripten_get_now() / 1000.0)) {
        emscripten_cancel_main_loop();
        delete frame;
    }
}

}  // namespace

void runWebLoop(std::function<bool(double)> frame) {
    // Lives as long as the loop runs; the callback frees it when the loop ends.
    auto* held = new Frame(std::move(frame));
    emscripten_set_main_loop_arg(onAnimationFrame, held, 0, EM_FALSE);
}

}  // namespace engine
