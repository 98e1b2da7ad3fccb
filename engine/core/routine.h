// Routines: coroutines that wait across frames, run by the Scheduler.
//
//   engine::Routine load(Game& g) {
//       co_await engine::WaitSeconds{0.03f};        // game time
//       co_await engine::WaitRealSeconds{1.0f};     // ignores time scale
//       co_await engine::NextFrame{};
//       co_await engine::EndOfFrame{};
//       co_await engine::WaitUntil{[&] { return g.ready; }};
//       co_await other(g);                          // runs a nested routine to its end
//   }
//   scheduler.start(load(game), ownerComponent);    // stops when the owner is destroyed
#pragma once
#include <functional>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace engine {

struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;  // for timed waits: the clock value to reach
        float pendingSeconds = 0.0f;
        long long armedFrame = 0;  // frame in which the wait began
        std::function<bool()> condition;
        co::coroutine_handle<promise_type> child;  // nested routine being awaited
        bool done = false;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { done = true; }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(co::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) {
            wait = WaitKind::Seconds;
            pendingSeconds = w.seconds;
            return {};
        }
        Awaiter await_transform(WaitRealSeconds w) {
            wait = WaitKind::RealSeconds;
            pendingSeconds = w.seconds;
            return {};
        }
        Awaiter await_transform(NextFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        Awaiter await_transform(EndOfFrame) {
            wait = WaitKind::EndOfFrame;
            return {};
        }
        Awaiter await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            condition = std::move(w.condition);
            return {};
        }
        Awaiter await_transform(Routine&& r) {
            wait = WaitKind::Child;
            child = r.release();
            return {};
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

}  // namespace engine
