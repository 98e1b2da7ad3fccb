// A list of listeners called in the order they were added (a button's onClick, a slider's
// onValueChanged). Listeners may add or remove listeners while being called: one added
// runs from the next invocation, one removed is not called again.
//
//   button->onClick.add([this] { actionStart(); });
#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::size_t;

    Id add(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn), false});
        return nextId_++;
    }
    void remove(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.dead = true;
        compact();
    }
    void removeAll() {
        for (auto& l : listeners_) l.dead = true;
        compact();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.dead; }));
    }
    // A deque keeps the running listener in place when another is added meanwhile;
    // removals wait until no invocation runs.
    void invoke(Args... args) {
        ++depth_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!listeners_[i].dead) listeners_[i].fn(args...);
        --depth_;
        compact();
    }

private:
    struct Entry {
        Id id;
        Listener fn;
        bool dead;
    };
    void compact() {
        if (depth_ > 0) return;
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.dead; }),
                         listeners_.end());
    }
    std::deque<Entry> listeners_;
    Id nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
