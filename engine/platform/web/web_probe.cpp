#include "engine/platform/web/web_probe.h"

#include <emscripten/emscripten.h>

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* kivuto_probe_status(engine::WebProbe* probe) { return probe->status(); }
EMSCRIPTEN_KEEPALIVE int kivuto_probe_locate(engine::WebProbe* probe, const char* path, float* xy) {
    return probe->locate(path, xy) ? 1 : 0;
}
}

namespace engine {
namespace {

EM_JS(void, kivuto_install_probe, (void* probe), {
    Module.kivutoProbe = {
        status: function() { return JSON.parse(UTF8ToString(_kivuto_probe_status(probe))); },
        locate: function(path) {
            var size = lengthBytesUTF8(path) + 1;
            var text = _malloc(size);
            var xy = _malloc(8);
            stringToUTF8(path, text, size);
            var found = _kivuto_probe_locate(probe, text, xy);
            var at = found ? [HEAPF32[xy >> 2], HEAPF32[(xy >> 2) + 1]] : null;
            _free(text);
            _free(xy);
            return at;
        },
    };
});

EM_JS(void, kivuto_remove_probe, (), { delete Module.kivutoProbe; });

}  // namespace

WebProbe::WebProbe(Hooks hooks) : hooks_(std::move(hooks)) { kivuto_install_probe(this); }

WebProbe::~WebProbe() { kivuto_remove_probe(); }

const char* WebProbe::status() {
    status_ = hooks_.status ? hooks_.status() : "{}";
    return status_.c_str();
}

bool WebProbe::locate(const char* path, float* xy) {
    if (!hooks_.locate) return false;
    const auto at = hooks_.locate(path);
    if (!at) return false;
    xy[0] = at->x;
    xy[1] = at->y;
    return true;
}

}  // namespace engine
