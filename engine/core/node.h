// Scene graph object: name, parent, ordered children, components, transform.
//
//   Node* rail = parent->addChild("Rail");
//   rail->setLocalPosition({5, 0, 0});
//   auto* path = rail->find("AxisOfRotation/RailPath");
//   auto* pin = rail->addComponent<Pin>();
//   rail->destroy();   // gone at the end of the frame; Ref<Node> to it then reads empty
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class World;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // --- identity and hierarchy -------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Node* parent() const { return parent_; }
    World* world() const { return world_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;  // none when out of range
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Path of names separated by '/', relative to this node; none when any step is missing.
    Node* find(std::string_view path) const;
    // Depth-first search of the whole subtree (not this node) for a name.
    Node* findDeep(std::string_view name) const;
    std::string path() const;  // names from the root, for log lines

    Node* addChild(std::string name);
    // Takes ownership of a detached node (from instantiate) and appends it.
    Node* adopt(std::unique_ptr<Node> node);
    // Moves this node under another parent, keeping world pose when asked.
    void setParent(Node* newParent, bool worldPositionStays = true);

    // --- activity ---------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- components -------------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // Queues the node and its subtree for destruction at the end of the frame.
    void destroy();

    // --- transform --------------------------------------------------------------
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;  // world
    glm::quat rotation() const;  // world
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 forward() const { return transformDirection({0, 0, 1}); }
    glm::vec3 right() const { return transformDirection({1, 0, 0}); }
    glm::vec3 up() const { return transformDirection({0, 1, 0}); }
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

private:
    friend class World;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void setWorldRecursive(World* w);
    void markDirty();
    void refreshActiveRecursive();
    void collectForUpdate(std::vector<Component*>& out) const;

    std::string name_;
    Node* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_matrix_{1.0f};
    mutable bool dirty_ = true;
};

// Degrees helpers in the engine's Euler convention.
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);

}  // namespace engine
