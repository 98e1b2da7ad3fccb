// Work handed from any thread to the main thread: post() from anywhere, drain() once per
// frame on the main thread runs what was posted, in order, each item once.
//
//   queue.post([this, ad = std::move(ad)]() mutable { keep(std::move(ad)); });   // SDK thread
//   queue.drain();                                                              // update()
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace Velorin::Helper {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    void post(Work work);
    // Runs the work posted so far; work posted while draining waits for the next drain.
    void drain();
    // Drops what was not run (the owner is going away).
    void clear();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Work> pending_;
};

}  // namespace Velorin::Helper
