/*
 * Mirrors one folder of the in-memory file system into IndexedDB. The constructor mounts it and
 * starts an asynchronous load that reports through state_. sync() writes back once that load has
 * succeeded and does nothing before then or after a failure.
 */
#include "engine/platform/web/web_data_folder.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// Keeps the address of state until the load calls back, so the owner must stay alive and in place
// that long. A failed mount sets 2 at once, before the constructor returns.
EM_JS(void, kivuto_mount_data, (const char* dir, int* state), {
    var path = UTF8ToString(dir);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn('kivuto: no IndexedDB for ' + path + ': ' + e);
        HEAP32[state >> 2] = 2;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.warn('kivuto: the saved data could not be loaded: ' + err);
        HEAP32[state >> 2] = err ? 2 : 1;
    });
});

// The page can ask how far saving has got (Module.kivutoSaves): the tests wait on it.
EM_JS(void, kivuto_sync_data, (), {
    var s = Module.kivutoSaves || (Module.kivutoSaves = {busy: false, again: false, done: 0, failed: 0});
    if (s.busy) {
        // Requests made during a write collapse into one flag: three of them cause one further
        // run, not three.
        s.again = true;
        return;
    }
    var run = function() {
        s.busy = true;
        s.again = false;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) {
                s.failed++;
                console.warn('kivuto: saving to IndexedDB failed: ' + err);
            } else {
                s.done++;
            }
            if (s.again) run();
        });
    };
    run();
});

}  // namespace

WebDataFolder::WebDataFolder(std::string dir) : dir_(std::move(dir)) { kivuto_mount_data(dir_.c_str(), &state_); }

void WebDataFolder::sync() {
    // Writing back makes IndexedDB match memory, so doing it before the load finished could wipe
    // the saved files.
    if (persistent()) kivuto_sync_data();
}

}  // namespace engine
