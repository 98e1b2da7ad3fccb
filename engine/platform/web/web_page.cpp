#include "engine/platform/web/web_page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

EM_JS(int, kivuto_vibrate, (int ms), {
    if (!navigator.vibrate) return 0;
    try {
        return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// With noopener the browser answers null whether or not the tab opened: nothing to check.
// The tap that asked is a moment old, within the time a browser still counts it a gesture.
EM_JS(int, kivuto_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
});

EM_JS(int, kivuto_set_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {});
    return 1;
});

// The lock goes when the page is hidden; it is asked for again when the page comes back.
EM_JS(void, kivuto_keep_awake, (), {
    if (!navigator.wakeLock || Module.kivutoWakeLock) return;
    Module.kivutoWakeLock = true;
    var ask = function() {
        if (document.visibilityState === 'visible') navigator.wakeLock.request('screen').catch(function(e) {});
    };
    document.addEventListener('visibilitychange', ask);
    ask();
});

// Each name and value ends with a NUL; malloc'd, freed by the caller; its length in *size.
EM_JS(char*, kivuto_address_query, (int* size), {
    var out = "";
    var nul = String.fromCharCode(0);
    new URLSearchParams(location.search).forEach(function(value, name) { out += name + nul + value + nul; });
    var n = lengthBytesUTF8(out);
    var p = _malloc(n + 1);
    stringToUTF8(out, p, n + 1);
    HEAP32[size >> 2] = n;
    return p;
});

// Width, height (CSS pixels) and device pixel ratio into out[0..2]; 0 on a computer.
EM_JS(int, kivuto_touch_screen, (double* out), {
    if (!window.matchMedia || !matchMedia('(pointer: coarse)').matches) return 0;
    HEAPF64[out >> 3] = window.innerWidth;
    HEAPF64[(out >> 3) + 1] = window.innerHeight;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
    return 1;
});

}  // namespace

bool WebPage::vibrate(int milliseconds) { return kivuto_vibrate(milliseconds) != 0; }

bool WebPage::openUrl(const std::string& url) { return kivuto_open_url(url.c_str()) != 0; }

bool WebPage::setClipboardText(const std::string& text) { return kivuto_set_clipboard(text.c_str()) != 0; }

void WebPage::keepScreenAwake() { kivuto_keep_awake(); }

std::vector<std::string> WebPage::touchDeviceOptions(float maxPixelRatio) {
    double screen[3] = {0.0, 0.0, 1.0};
    if (!kivuto_touch_screen(screen) || screen[0] < 1.0 || screen[1] < 1.0) return {};
    const double ratio = std::clamp(screen[2], 1.0, static_cast<double>(maxPixelRatio));
    const double shortSide = std::min(screen[0], screen[1]), longSide = std::max(screen[0], screen[1]);
    const bool tablet = shortSide >= 480.0 && longSide >= 640.0;
    const long w = std::lround(screen[0] * ratio), h = std::lround(screen[1] * ratio);
    char density[16];
    std::snprintf(density, sizeof density, "%.3g", ratio);
    return {"--device", tablet ? "tablet" : "phone", "--screen", std::to_string(w) + "x" + std::to_string(h),
            "--density", density};
}

std::vector<std::string> WebPage::addressOptions(const std::vector<std::string>& allowed) {
    int size = 0;
    std::unique_ptr<char, decltype(&std::free)> raw(kivuto_address_query(&size), &std::free);
    std::vector<std::string> fields;
    for (int i = 0, start = 0; i < size; ++i)
        if (raw.get()[i] == '\0') {
            fields.emplace_back(raw.get() + start, raw.get() + i);
            start = i + 1;
        }
    std::vector<std::string> args;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        if (std::find(allowed.begin(), allowed.end(), fields[i]) != allowed.end()) {
            args.push_back("--" + fields[i]);
            args.push_back(fields[i + 1]);
        }
    return args;
}

}  // namespace engine
