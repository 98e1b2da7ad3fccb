// The data folder in the browser: a folder of the in-memory file system kept in the page's
// IndexedDB. It is loaded before the first scene reads a setting, and written back after
// every save, so closing the tab loses nothing.
//
//   engine::WebDataFolder data("/kivuto");      // starts loading
//   each animation frame until data.ready(): nothing else to do
//   engine::Files::setWriteObserver([&] { data.sync(); });
#pragma once
#include <string>

namespace engine {

class WebDataFolder {
public:
    explicit WebDataFolder(std::string dir);
    WebDataFolder(const WebDataFolder&) = delete;
    WebDataFolder& operator=(const WebDataFolder&) = delete;

    const std::string& dir() const { return dir_; }
    // Loaded, or found unusable (private windows may refuse IndexedDB): the game then
    // runs on memory alone, as a fresh install each time.
    bool ready() const { return state_ != kLoading; }
    bool persistent() const { return state_ == kLoaded; }
    // Writes the folder back to IndexedDB. One write runs at a time; asking during one
    // runs another after it, so the last save always reaches the disk.
    void sync();

private:
    static constexpr int kLoading = 0, kLoaded = 1, kUnusable = 2;
    std::string dir_;
    int state_ = kLoading;  // set by the page's callback
};

}  // namespace engine
