/*
 * A list under a mutex; drain() swaps it into a local batch, so clear() called by a running item
 * does not stop the rest of that batch.
 */
#include "services/main_thread_queue.h"

namespace Velorin::Helper {

void MainThreadQueue::post(Work work) {
    // Calling an empty function would throw in drain().
    if (!work) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        batch.swap(pending_);
    }
    // Outside the lock: the work may post more.
    for (Work& w : batch) w();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace Velorin::Helper
