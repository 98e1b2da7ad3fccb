// Behaviour attached to a Node. Lifecycle (see world.h for the order within a frame):
//   awake      once, when the component first becomes active in the hierarchy
//   onEnable   each time it becomes active and enabled (right after awake the first time)
//   start      once, before its first update
//   update / lateUpdate   every frame while active and enabled
//   onDisable  when deactivated, disabled or destroyed
//   onDestroy  once, when destroyed (end of frame) or its scene unloads
//   onApplicationPause(bool) / onApplicationQuit   app notifications
#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine {

class Node;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    Node* node() const { return node_; }
    World* world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Queues this component (not its node) for destruction at the end of the frame.
    void destroy();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}

private:
    friend class Node;
    friend class World;
    void refreshActive();  // calls awake/onEnable/onDisable to match the current state

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // onEnable was called and onDisable not yet
    bool destroyed_ = false;  // onDestroy was called
};

}  // namespace engine
