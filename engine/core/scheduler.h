// Delayed calls and routines. Owned by the World and ticked once per frame after updates;
// end-of-frame waits resume after rendering.
//
//   auto id = sched.delayedCall(1.5f, [] { ... });             // game time
//   sched.delayedCall(1.0f, f, {.realTime = true, .owner = this});
//   sched.repeating(0.5f, f);                                  // every 0.5 s until cancelled
//   sched.cancel(id);
//   auto r = sched.start(myRoutine(), this);  sched.stop(r);
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Component;

using TaskId = std::uint64_t;  // 0 is never a valid id

struct CallOptions {
    bool realTime = false;        // ignore the time scale
    Component* owner = nullptr;   // the call is dropped when the owner is destroyed
};

class Scheduler {
public:
    explicit Scheduler(const Time& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TaskId delayedCall(float seconds, std::function<void()> fn, CallOptions opt = {});
    TaskId repeating(float interval, std::function<void()> fn, CallOptions opt = {});
    TaskId start(Routine routine, Component* owner = nullptr);
    void cancel(TaskId id);
    void stop(TaskId id) { cancel(id); }
    void cancelAll();
    // Stops every call and routine owned by this component.
    void cancelOwnedBy(const Component* owner);
    bool running(TaskId id) const;
    std::size_t pendingCount() const;

    // Called by the World once per frame after updates, and after rendering.
    void tick();
    void tickEndOfFrame();

private:
    struct Call {
        TaskId id;
        double due;
        std::int64_t armedFrame;
        bool dead = false;
        float interval;  // > 0 repeats
        bool realTime;
        bool hasOwner;
        const Component* ownerPtr;
        std::weak_ptr<char> owner;
        std::function<void()> fn;
    };
    struct Task {
        TaskId id;
        Routine::Handle handle;
        bool hasOwner;
        const Component* ownerPtr;
        std::weak_ptr<char> owner;
        bool dead = false;
    };
    bool ownerGone(bool hasOwner, const std::weak_ptr<char>& owner) const {
        return hasOwner && owner.expired();
    }
    // Advances a routine (and the nested routine it waits on); true when it finished.
    bool step(Routine::Handle h, bool endOfFrame);
    void resumeAndArm(Routine::Handle h);
    static void destroyChain(Routine::Handle h);
    void sweep();
    void runTasks(bool endOfFrame);

    std::vector<Call> calls_;
    std::vector<Call> incomingCalls_;
    std::vector<Task> tasks_;
    std::vector<Task> incomingTasks_;
    TaskId nextId_ = 1;
    const Time& clock_;
    bool ticking_ = false;
};

}  // namespace engine
