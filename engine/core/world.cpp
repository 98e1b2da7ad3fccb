/*
 * Owns two node trees, one replaced by each scene load and one that survives it, and drives them
 * frame by frame. frame() advances the clock, runs systems, components and the scheduler in a
 * fixed order, then carries out queued destruction and last a requested scene load. inFrame_ is
 * what defers a load asked for in the middle of that work. Teardown first calls the components'
 * hooks on the whole tree and only then frees nodes.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
World* g_current = nullptr;
}  // namespace

// Worlds can nest: the newest becomes current and remembers the one before it, which the
// destructor puts back.
World::World()
    : persistentRoot_(std::make_unique<Node>("DontDestroyOnLoad")), sceneRoot_(std::make_unique<Node>("Scene")) {
    persistentRoot_->world_ = this;
    sceneRoot_->world_ = this;
    frameList_.reserve(1024);
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    inFrame_ = true;  // destruction below must not queue more work
    callOnDestroy(sceneRoot_.get());
    callOnDestroy(persistentRoot_.get());
    // Coroutine frames are destroyed while the nodes still exist, so the locals in them can still
    // reach nodes as they are destructed.
    scheduler_.cancelAll();
    sceneRoot_.reset();
    persistentRoot_.reset();
    if (g_current == this) g_current = previous_;
}

World* World::current() { return g_current; }

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// Within a frame only the name is recorded, so the last of several requests wins; outside one the
// scene is loaded before this returns.
void World::loadScene(std::string name) {
    pendingScene_ = std::move(name);
    sceneRequested_ = true;
    if (!inFrame_) applySceneLoad();
}

// Moves the whole top-level branch, not just the node: for Scene/A/B, passing B moves A. A
// detached node, a root, or a branch that already persists is left where it is.
void World::dontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* top = node;
    while (top->parent() && top->parent() != sceneRoot_.get() && top->parent() != persistentRoot_.get())
        top = top->parent();
    if (top->parent() == sceneRoot_.get()) top->setParent(persistentRoot_.get(), true);
}

// A null pointer removes every entry of the type; otherwise only the entry holding that pointer
// goes.
void World::withdrawType(std::type_index type, const void* only) {
    std::erase_if(services_, [&](const auto& entry) { return entry.first == type && (!only || entry.second == only); });
}

void World::addBeforeFirstSceneLoad(Hook hook) { beforeFirst_.push_back(std::move(hook)); }
void World::addAfterFirstSceneLoad(Hook hook) { afterFirst_.push_back(std::move(hook)); }

void World::addSystem(WorldSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void World::removeSystem(WorldSystem* s) { std::erase(systems_, s); }

Node* World::findNode(std::string_view name) const {
    for (Node* root : {persistentRoot_.get(), sceneRoot_.get()}) {
        if (Node* n = root->findDeep(name)) return n;
    }
    return nullptr;
}

// The token is taken now, while the object surely exists, so applyDestruction() can tell later
// whether the pointer may still be used.
void World::queueDestroy(Object* obj) { pendingDestroy_.emplace_back(obj, obj->token()); }

void World::frame(float realSeconds) {
    inFrame_ = true;
    time_.advance(realSeconds);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->preUpdate(*this);

    // The list is gathered once and serves start, update and lateUpdate, so a component added
    // during this frame gets its first start in a later one. Separate loops let every start in the
    // list run before the first update.
    frameList_.clear();
    persistentRoot_->collectForUpdate(frameList_);
    sceneRoot_->collectForUpdate(frameList_);
    // Pointers stay valid: nothing is deleted before the end of the frame.
    for (Component* c : frameList_)
        if (!c->started_ && c->live_ && !c->destroyPending_) {
            c->started_ = true;
            c->start();
        }
    for (Component* c : frameList_)
        if (c->started_ && c->live_ && !c->destroyPending_) c->update();

    scheduler_.tick();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->postUpdate(*this);

    for (Component* c : frameList_)
        if (c->started_ && c->live_ && !c->destroyPending_) c->lateUpdate();

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);
    scheduler_.tickEndOfFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame(*this);

    applyDestruction();
    inFrame_ = false;
    if (sceneRequested_) applySceneLoad();
}

// Calls hooks without freeing anything, a node's components before those of its children. The
// flags are set before each hook, so a second visit does not repeat it, and a component that never
// awoke gets no onDestroy.
void World::callOnDestroy(Node* n) {
    for (std::size_t i = 0; i < n->components_.size(); ++i) {
        Component* c = n->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
        if (!c->destroyed_) {
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
        }
        scheduler_.cancelOwnedBy(c);
    }
    for (std::size_t i = 0; i < n->children_.size(); ++i) callOnDestroy(n->children_[i].get());
}

void World::destroyNodeNow(Node* n) {
    callOnDestroy(n);
    Node* parent = n->parent_;
    if (!parent) return;  // roots are never destroyed this way
    auto& sib = parent->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [n](auto& p) { return p.get() == n; });
    if (it != sib.end()) sib.erase(it);
}

void World::applyDestruction() {
    // Objects may be destroyed by an ancestor first; a token tells which are still there.
    std::vector<std::pair<Object*, std::weak_ptr<char>>> batch;
    // Hooks may queue more objects, so batches are swapped out until the queue stays empty. If a
    // parent and its child are both queued, parent first, erasing the parent frees the child,
    // whose expired token then skips it.
    while (!pendingDestroy_.empty()) {
        batch.clear();
        batch.swap(pendingDestroy_);
        for (auto& [obj, token] : batch) {
            if (token.expired()) continue;
            if (auto* n = dynamic_cast<Node*>(obj)) {
                if (n == sceneRoot_.get() || n == persistentRoot_.get()) continue;
                destroyNodeNow(n);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                Node* owner = c->node_;
                if (c->live_) {
                    c->live_ = false;
                    c->onDisable();
                }
                if (!c->destroyed_) {
                    c->destroyed_ = true;
                    if (c->awoken_) c->onDestroy();
                }
                scheduler_.cancelOwnedBy(c);
                auto& list = owner->components_;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void World::applySceneLoad() {
    sceneRequested_ = false;
    auto it = scenes_.find(pendingScene_);
    // An unknown name leaves the current scene in place and does not use up the first-load hooks.
    if (it == scenes_.end()) {
        Log::error("Scene not found: ", pendingScene_);
        return;
    }
    const bool first = !firstSceneLoaded_;
    if (first) {
        firstSceneLoaded_ = true;
        for (auto& h : beforeFirst_) h(*this);
    }
    // With the flag set, a loadScene() made by the builder is recorded instead of replacing the
    // root that is being filled.
    inFrame_ = true;
    callOnDestroy(sceneRoot_.get());
    sceneRoot_ = std::make_unique<Node>(pendingScene_);
    sceneRoot_->world_ = this;
    sceneName_ = pendingScene_;
    it->second(*this, *sceneRoot_);
    applyDestruction();
    inFrame_ = false;
    if (first)
        for (auto& h : afterFirst_) h(*this);
}

void World::pause(bool paused) {
    for (Component* c : findAll<Component>(true)) c->onApplicationPause(paused);
}

// Only notifies the components; the trees stay intact until the destructor runs.
void World::quit() {
    for (Component* c : findAll<Component>(true)) c->onApplicationQuit();
}

}  // namespace engine
