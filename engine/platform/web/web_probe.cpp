/*
 * Publishes Module.kivutoProbe, whose functions call exported C functions that forward to a
 * WebProbe and its hooks. Objects and lists travel as JSON text, positions as two floats in
 * scratch memory. The page object holds the probe's raw address, so the destructor removes it. An
 * empty hook yields an empty object, null or an empty list.
 */
#include "engine/platform/web/web_probe.h"

#include <emscripten/emscripten.h>

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* kivuto_probe_status(engine::WebProbe* probe) { return probe->status(); }
EMSCRIPTEN_KEEPALIVE int kivuto_probe_locate(engine::WebProbe* probe, const char* path, float* xy) {
    return probe->locate(path, xy) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* kivuto_probe_children(engine::WebProbe* probe, const char* path) {
    return probe->children(path);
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
            // Room for two 4-byte floats, x and y; they are read only when locate() reported
            // success.
            var xy = _malloc(8);
            stringToUTF8(path, text, size);
            var found = _kivuto_probe_locate(probe, text, xy);
            var at = found ? [HEAPF32[xy >> 2], HEAPF32[(xy >> 2) + 1]] : null;
            _free(text);
            _free(xy);
            return at;
        },
        children: function(path) {
            var size = lengthBytesUTF8(path) + 1;
            var text = _malloc(size);
            stringToUTF8(path, text, size);
            // UTF8ToString copies the result out at once, before another call can overwrite the
            // probe's buffer.
            var names = JSON.parse(UTF8ToString(_kivuto_probe_children(probe, text)));
            _free(text);
            return names;
        },
    };
});

EM_JS(void, kivuto_remove_probe, (), { delete Module.kivutoProbe; });

}  // namespace

WebProbe::WebProbe(Hooks hooks) : hooks_(std::move(hooks)) { kivuto_install_probe(this); }

WebProbe::~WebProbe() { kivuto_remove_probe(); }

const char* WebProbe::status() {
    // text_ owns the returned characters and children() shares it, so the pointer holds only until
    // the next call of either.
    text_ = hooks_.status ? hooks_.status() : "{}";
    return text_.c_str();
}

bool WebProbe::locate(const char* path, float* xy) {
    if (!hooks_.locate) return false;
    const auto at = hooks_.locate(path);
    if (!at) return false;
    xy[0] = at->x;
    xy[1] = at->y;
    return true;
}

// Builds a JSON array by hand: the names A and b"c give ["A","b\"c"].
const char* WebProbe::children(const char* path) {
    std::string out = "[";
    if (hooks_.children)
        for (const std::string& name : hooks_.children(path)) {
            if (out.size() > 1) out += ',';
            out += '"';
            for (char c : name) {
                if (c == '"' || c == '\\') out += '\\';
                // Control characters are dropped, as JSON forbids them raw in strings. The
                // unsigned cast keeps UTF-8 bytes above 0x7f, which a signed char would make
                // negative.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
            }
            out += '"';
        }
    text_ = out + "]";
    return text_.c_str();
}

}  // namespace engine
