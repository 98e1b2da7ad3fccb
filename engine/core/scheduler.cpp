/*
 * Runs timed callbacks and suspended coroutines against a frame clock held by reference. A new
 * entry goes to a live list, or to an incoming list while a pass is running, and both kinds draw
 * ids from one counter. tick() fires due calls and then steps routines; tickEndOfFrame() steps
 * only routines that wait for the end of the frame. Cancelling marks entries dead, and sweep()
 * frees them once no pass is running, so indices and coroutine frames stay valid during a pass.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {
namespace {
// Accumulated frame times drift below exact sums; a due time this close counts as reached.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler(const Time& clock) : clock_(clock) {
    calls_.reserve(64);
    incomingCalls_.reserve(64);
    tasks_.reserve(32);
    incomingTasks_.reserve(32);
}

Scheduler::~Scheduler() { cancelAll(); sweep(); }

// A negative delay counts as zero, and even then the call waits for a later frame because tick()
// compares armedFrame. The owner is stored twice: the pointer serves cancelOwnedBy(), the token
// tells when the owner is gone.
TaskId Scheduler::delayedCall(float seconds, std::function<void()> fn, CallOptions opt) {
    const double now = opt.realTime ? clock_.unscaledTime : clock_.time;
    Call c{nextId_++, now + std::max(0.0f, seconds), clock_.frameCount, false, 0.0f, opt.realTime,
           opt.owner != nullptr, opt.owner, opt.owner ? opt.owner->token() : std::weak_ptr<char>{},
           std::move(fn)};
    (ticking_ ? incomingCalls_ : calls_).push_back(std::move(c));
    return (ticking_ ? incomingCalls_ : calls_).back().id;
}

TaskId Scheduler::repeating(float interval, std::function<void()> fn, CallOptions opt) {
    const TaskId id = delayedCall(interval, std::move(fn), opt);
    auto& list = ticking_ ? incomingCalls_ : calls_;
    // The floor keeps the interval positive, because tick() treats 0 as a one-shot call. The first
    // due time still comes from the interval as passed.
    list.back().interval = std::max(interval, 1e-4f);
    return id;
}

TaskId Scheduler::start(Routine routine, Component* owner) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const TaskId id = nextId_++;
    // Like a direct call: the routine runs until its first wait right away.
    resumeAndArm(h);
    if (h.promise().done) {
        // No pass will ever step a routine that finished at once, so its frame is freed here.
        // running() is false for the id returned.
        destroyChain(h);
        return id;
    }
    Task t{id, h, owner != nullptr, owner, owner ? owner->token() : std::weak_ptr<char>{}, false};
    (ticking_ ? incomingTasks_ : tasks_).push_back(std::move(t));
    return id;
}

void Scheduler::cancel(TaskId id) {
    if (id == 0) return;
    for (auto* list : {&calls_, &incomingCalls_})
        for (auto& c : *list)
            if (c.id == id) c.dead = true;
    for (auto* list : {&tasks_, &incomingTasks_})
        for (auto& t : *list)
            if (t.id == id) t.dead = true;
    // During a pass the cancelled routine may be the one executing, so its frame must not be
    // destroyed yet; the pass sweeps when it ends.
    if (!ticking_) sweep();
}

void Scheduler::cancelAll() {
    for (auto* list : {&calls_, &incomingCalls_})
        for (auto& c : *list) c.dead = true;
    for (auto* list : {&tasks_, &incomingTasks_})
        for (auto& t : *list) t.dead = true;
    if (!ticking_) sweep();
}

// Matches by address, so it works while the owner still exists and its token has not expired. The
// hasOwner test keeps a null argument from matching unowned entries.
void Scheduler::cancelOwnedBy(const Component* owner) {
    for (auto* list : {&calls_, &incomingCalls_})
        for (auto& c : *list)
            if (c.hasOwner && c.ownerPtr == owner) c.dead = true;
    for (auto* list : {&tasks_, &incomingTasks_})
        for (auto& t : *list)
            if (t.hasOwner && t.ownerPtr == owner) t.dead = true;
    if (!ticking_) sweep();
}

bool Scheduler::running(TaskId id) const {
    for (auto* list : {&calls_, &incomingCalls_})
        for (auto& c : *list)
            if (c.id == id && !c.dead) return true;
    for (auto* list : {&tasks_, &incomingTasks_})
        for (auto& t : *list)
            if (t.id == id && !t.dead) return true;
    return false;
}

std::size_t Scheduler::pendingCount() const {
    std::size_t n = 0;
    for (auto* list : {&calls_, &incomingCalls_})
        for (auto& c : *list) n += c.dead ? 0 : 1;
    for (auto* list : {&tasks_, &incomingTasks_})
        for (auto& t : *list) n += t.dead ? 0 : 1;
    return n;
}

// Handles own nothing, so destroying a parent alone would leak the nested frame its promise refers
// to. The innermost frame goes first, and an empty handle ends the recursion.
void Scheduler::destroyChain(Routine::Handle h) {
    if (!h) return;
    destroyChain(h.promise().child);
    h.destroy();
}

void Scheduler::sweep() {
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
    for (auto& t : tasks_)
        if (t.dead && t.handle) {
            destroyChain(t.handle);
            t.handle = {};
        }
    std::erase_if(tasks_, [](const Task& t) { return t.dead; });
}

// Runs a routine to its next wait and records the frame and, for timed waits, the clock value to
// reach. A nested routine is run by recursion, and the loop repeats only when that one finished
// without waiting.
void Scheduler::resumeAndArm(Routine::Handle h) {
    for (;;) {
        auto& p = h.promise();
        p.wait = WaitKind::None;
        h.resume();
        if (p.done) return;
        p.armedFrame = clock_.frameCount;
        if (p.wait == WaitKind::Seconds) p.until = clock_.time + p.pendingSeconds;
        if (p.wait == WaitKind::RealSeconds) p.until = clock_.unscaledTime + p.pendingSeconds;
        if (p.wait != WaitKind::Child) return;
        resumeAndArm(p.child);
        if (!p.child.promise().done) return;
        // The nested routine finished without waiting: the parent goes on at once.
        destroyChain(p.child);
        p.child = {};
    }
}

bool Scheduler::step(Routine::Handle h, bool endOfFrame) {
    auto& p = h.promise();
    if (p.done) return true;
    // A timed, frame or condition wait cannot end in the frame that armed it: WaitSeconds{0} begun
    // in frame 10 ends in frame 11 at the earliest. EndOfFrame ignores this, so a wait begun
    // during tick() ends in the same frame's tickEndOfFrame().
    const bool laterFrame = clock_.frameCount > p.armedFrame;
    switch (p.wait) {
        case WaitKind::Child:
            if (!step(p.child, endOfFrame)) return false;
            destroyChain(p.child);
            p.child = {};
            break;
        case WaitKind::Frame:
        case WaitKind::None:
            if (endOfFrame || !laterFrame) return false;
            break;
        case WaitKind::Seconds:
            if (endOfFrame || !laterFrame || clock_.time + kEpsilon < p.until) return false;
            break;
        case WaitKind::RealSeconds:
            if (endOfFrame || !laterFrame || clock_.unscaledTime + kEpsilon < p.until) return false;
            break;
        case WaitKind::EndOfFrame:
            if (!endOfFrame) return false;
            break;
        case WaitKind::Until:
            if (endOfFrame || !laterFrame || !p.condition || !p.condition()) return false;
            p.condition = nullptr;
            break;
    }
    resumeAndArm(h);
    return p.done;
}

void Scheduler::runTasks(bool endOfFrame) {
    // Index loop: routines may start others, which land in incomingTasks_.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = tasks_[i];
        if (t.dead) continue;
        if (ownerGone(t.hasOwner, t.owner)) {
            t.dead = true;
            continue;
        }
        Routine::Handle h = t.handle;
        if (step(h, endOfFrame)) tasks_[i].dead = true;
    }
}

void Scheduler::tick() {
    ticking_ = true;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.dead) continue;
        if (ownerGone(c.hasOwner, c.owner)) {
            c.dead = true;
            continue;
        }
        const double now = c.realTime ? clock_.unscaledTime : clock_.time;
        if (clock_.frameCount <= c.armedFrame || now + kEpsilon < c.due) continue;
        if (c.interval > 0.0f) {
            c.due += c.interval;
            // With interval 0.1 and due 1.0, a tick at 1.3 first gives 1.1, already past, so the
            // next due time becomes 1.4.
            if (c.due + kEpsilon < now) c.due = now + c.interval;  // never run a backlog
            c.armedFrame = clock_.frameCount;
            calls_[i].fn();
        } else {
            // Marked dead first, so running() is already false inside the callback; moved out, so
            // its captures are released as soon as it returns.
            c.dead = true;
            auto fn = std::move(c.fn);
            fn();
        }
    }
    runTasks(false);
    ticking_ = false;
    for (auto& c : incomingCalls_) calls_.push_back(std::move(c));
    incomingCalls_.clear();
    for (auto& t : incomingTasks_) tasks_.push_back(std::move(t));
    incomingTasks_.clear();
    sweep();
}

void Scheduler::tickEndOfFrame() {
    ticking_ = true;
    runTasks(true);
    ticking_ = false;
    for (auto& c : incomingCalls_) calls_.push_back(std::move(c));
    incomingCalls_.clear();
    for (auto& t : incomingTasks_) tasks_.push_back(std::move(t));
    incomingTasks_.clear();
    sweep();
}

}  // namespace engine
