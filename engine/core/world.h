// The running game: clock, scheduler, templates, scenes and the frame.
//
// Order of one frame (World::frame):
//   1. the clock advances (Time::advance)
//   2. systems' preUpdate (input polling, event system)
//   3. start() of every live component not yet started, in tree order
//   4. update() of every live component, in tree order (persistent root first, then scene)
//   5. the scheduler: delayed calls, then routines
//   6. systems' postUpdate (tweens)
//   7. lateUpdate() of every live component, in tree order
//   8. systems' render
//   9. routines waiting for the end of the frame
//  10. destruction of everything destroyed this frame (onDisable, onDestroy), then a
//      requested scene load
// Components created during a frame get start() in the next frame.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace engine {

// A per-frame service (input, tweens, renderer) that the World drives.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void preUpdate(World&) {}
    virtual void postUpdate(World&) {}
    virtual void render(World&) {}
    virtual void endOfFrame(World&) {}
};

class World {
public:
    using SceneBuilder = std::function<void(World&, Node& sceneRoot)>;
    using Hook = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run, for static lookups (singletons); the most recently made one.
    // Everything else reaches the world through its node: component->world().
    static World* current();

    // --- services -----------------------------------------------------------------
    // The run's services by type: tweens, audio, events, input, the program's own (options,
    // renderer, report). Whoever made the world owns them and provides them for its
    // lifetime; a lookup gives none when the world has no such service (a test that made
    // only tweens). One service per type: a second provide replaces the first.
    //
    //   if (auto* tweens = world()->service<engine::TweenManager>()) ...
    template <class T>
    T* service() const {
        for (const auto& [type, ptr] : services_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr);
        return nullptr;
    }
    template <class T>
    void provide(T* service) {
        withdrawType(std::type_index(typeid(T)), nullptr);
        if (service) services_.emplace_back(std::type_index(typeid(T)), service);
    }
    // Takes the service away when it is still the one provided.
    template <class T>
    void withdraw(const T* service) {
        withdrawType(std::type_index(typeid(T)), service);
    }
    // A service that is also a per-frame system: provided and stepped each frame.
    template <class T>
        requires std::is_base_of_v<WorldSystem, T>
    void install(T* system) {
        provide(system);
        addSystem(system);
    }
    template <class T>
        requires std::is_base_of_v<WorldSystem, T>
    void uninstall(T* system) {
        withdraw(system);
        removeSystem(system);
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    TemplateRegistry& templates() { return templates_; }
    Random& random() { return random_; }

    // --- scenes -----------------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Replaces the current scene at the end of this frame (at once when no frame runs).
    void loadScene(std::string name);
    const std::string& sceneName() const { return sceneName_; }
    Node& sceneRoot() { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }
    // Moves the top-level ancestor of a node under the persistent root.
    void dontDestroyOnLoad(Node* node);
    // Start-up hooks run around the first scene load, in registration order.
    void addBeforeFirstSceneLoad(Hook hook);
    void addAfterFirstSceneLoad(Hook hook);

    // --- systems and frames -----------------------------------------------------
    void addSystem(WorldSystem* system);
    void removeSystem(WorldSystem* system);
    void frame(float realSeconds);
    bool inFrame() const { return inFrame_; }

    // First active, enabled component of a type in the loaded scenes.
    template <class T>
    T* findFirst() const {
        if (T* t = firstLive<T>(*persistentRoot_)) return t;
        return firstLive<T>(*sceneRoot_);
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        persistentRoot_->getComponentsInChildren(out, includeInactive);
        sceneRoot_->getComponentsInChildren(out, includeInactive);
        return out;
    }
    // Searches both roots for a node with this name (depth first).
    Node* findNode(std::string_view name) const;

    // --- application notifications ----------------------------------------------
    void pause(bool paused);
    void quit();

    // Used by Node and Component.
    void queueDestroy(Object* obj);

private:
    // Depth first, a node's components before its children; stops at the first match.
    template <class T>
    static T* firstLive(const Node& n) {
        if (!n.activeSelf()) return nullptr;
        for (const auto& c : n.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled() && !t->destroyPending()) return t;
        for (const auto& ch : n.children())
            if (T* t = firstLive<T>(*ch)) return t;
        return nullptr;
    }

    void withdrawType(std::type_index type, const void* only);
    void applyDestruction();
    void applySceneLoad();
    void destroyNodeNow(Node* n);
    void callOnDestroy(Node* n);

    Time time_;
    Scheduler scheduler_{time_};
    TemplateRegistry templates_;
    Random random_;
    std::unique_ptr<Node> persistentRoot_;
    std::unique_ptr<Node> sceneRoot_;
    std::string sceneName_;
    std::string pendingScene_;
    bool sceneRequested_ = false;
    bool firstSceneLoaded_ = false;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::vector<Hook> beforeFirst_;
    std::vector<Hook> afterFirst_;
    std::vector<WorldSystem*> systems_;
    std::vector<std::pair<std::type_index, void*>> services_;
    // With the token taken at the request: the object may be gone (its scene unloaded) by the
    // time the request is handled.
    std::vector<std::pair<Object*, std::weak_ptr<char>>> pendingDestroy_;
    std::vector<Component*> frameList_;
    std::vector<Component*> toStart_;
    bool inFrame_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
