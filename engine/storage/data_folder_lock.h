// One program at a time writes a data folder: an advisory lock on a small file inside it,
// held until the lock object goes (or the process ends, however it ends). Files takes it
// for the data folder on the first write there; a program that finds it taken saves nothing.
//
//   engine::DataFolderLock lock(dir);
//   if (lock.state() == engine::DataFolderLock::State::HeldElsewhere) tellTheUser();
#pragma once
#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = ".kivuto.lock";

    enum class State {
        Held,           // ours until destruction
        HeldElsewhere,  // another process holds it
        Unavailable,    // the lock file cannot be made (missing or read-only folder, ...)
    };

    // Tries once, without waiting; the folder must exist.
    explicit DataFolderLock(std::filesystem::path dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace engine
