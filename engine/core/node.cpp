/*
 * Keeps the scene tree, its activity and its transforms consistent. A node owns its children and
 * components, while parent_ and world_ are plain back pointers updated whenever a subtree moves.
 * Adopting, reparenting and setActive end in refreshActiveRecursive, where components receive
 * their callbacks. World matrices are lazy: a local change marks the subtree dirty, and
 * localToWorld rebuilds on demand, parent first.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"

namespace engine {
namespace {
constexpr float kDeg = 57.29577951308232f;

// Brings an angle into [0, 360), so -90 becomes 270. Anything within 1e-4 of a full turn becomes
// 0, so rounding noise does not show up as nearly 360.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat eulerToQuat(const glm::vec3& deg) {
    const glm::quat qx = glm::angleAxis(deg.x / kDeg, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(deg.y / kDeg, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(deg.z / kDeg, glm::vec3(0, 0, 1));
    // The rightmost factor turns a vector first; quatToEuler relies on this same order.
    return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const glm::vec3 u = q * glm::vec3(0, 1, 0);
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    // f.y is minus the sine of x. Rounding can push it slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-f.y, -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(std::cos(x)) > 1e-5f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z is set to 0 and y takes the whole turn.
        z = 0.0f;
        y = std::atan2(-r.z, r.x);
    }
    return {wrapDegrees(x * kDeg), wrapDegrees(y * kDeg), wrapDegrees(z * kDeg)};
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so that nothing outlives what it points at.
    children_.clear();
    components_.clear();
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    // The index is a position in the final order: moving A to 2 in A, B, C leaves B, C, and the
    // insert at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    auto self = std::move(sib[static_cast<std::size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + index, std::move(self));
}

Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, doubled and trailing slashes give empty parts, so "/a//b" finds the same node
        // as "a/b". An empty path finds this node itself.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
Node* Node::findDeep(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (Node* n = ch->findDeep(name)) return n;
    }
    return nullptr;
}

std::string Node::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

Node* Node::addChild(std::string name) { return adopt(std::make_unique<Node>(std::move(name))); }

Node* Node::adopt(std::unique_ptr<Node> node) {
    if (!node) return nullptr;
    Node* raw = node.get();
    raw->parent_ = this;
    children_.push_back(std::move(node));
    raw->markDirty();
    raw->setWorldRecursive(world_);
    // Must come last: Component::refreshActive does nothing without a world and reads activity
    // through parent_. Components of a subtree built detached wake here.
    raw->refreshActiveRecursive();
    return raw;
}

void Node::setParent(Node* newParent, bool worldPositionStays) {
    if (!parent_ || !newParent || newParent == parent_) return;
    for (const Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under its own subtree
    // The world pose has to be read while parent_ is still the old parent; the setters below
    // convert it into the new parent's space.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out of the slot first, so that the erase removes an empty pointer and
    // does not delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = newParent->lossyScale();
        // A world scale of 4 under a parent scale of 2 becomes a local 2. The floor keeps a parent
        // scale of zero out of the division.
        setLocalScale(ws / glm::max(ps, glm::vec3(1e-6f)));
    }
    markDirty();
    setWorldRecursive(newParent->world_);
    refreshActiveRecursive();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveRecursive();
}

// On an active node in a world, awake and onEnable run inside this call, before addComponent
// returns.
void Node::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    raw->refreshActive();
}

void Node::setWorldRecursive(World* w) {
    world_ = w;
    for (auto& ch : children_) ch->setWorldRecursive(w);
}

void Node::refreshActiveRecursive() {
    // Index loops: awake may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshActive();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveRecursive();
}

// Appends live components in tree order, a node's own before its children's. An inactive node cuts
// off its whole subtree.
void Node::collectForUpdate(std::vector<Component*>& out) const {
    if (!activeSelf_) return;
    for (auto& c : components_)
        if (c->live_ && !c->destroyPending_) out.push_back(c.get());
    for (auto& ch : children_) ch->collectForUpdate(out);
}

void Node::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (world_) world_->queueDestroy(this);
}

// --- transform ------------------------------------------------------------------

void Node::markDirty() {
    // The walk may stop here because a dirty node has only dirty descendants: localToWorld cleans
    // a node's ancestors along with it.
    if (dirty_) return;
    dirty_ = true;
    for (auto& ch : children_) ch->markDirty();
}

void Node::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag first gets markDirty past its early return, even on a node that was
    // already dirty.
    dirty_ = false;
    markDirty();
}
void Node::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    markDirty();
}
void Node::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    markDirty();
}
glm::vec3 Node::localEulerAngles() const { return quatToEuler(localRotation_); }
void Node::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

const glm::mat4& Node::localToWorld() const {
    if (dirty_) {
        // Read from the right: scale, then rotation, then translation.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
        world_matrix_ = parent_ ? parent_->localToWorld() * m : m;
        dirty_ = false;
    }
    return world_matrix_;
}

glm::mat4 Node::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Node::position() const { return glm::vec3(localToWorld()[3]); }

// Multiplied up the chain from the quaternions, not extracted from the matrix, so scale does not
// distort it.
glm::quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

glm::vec3 Node::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Node::setPosition(const glm::vec3& w) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(w) : w); }

void Node::setRotation(const glm::quat& w) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * w : w);
}

glm::vec3 Node::eulerAngles() const { return quatToEuler(rotation()); }
void Node::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

glm::vec3 Node::transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }

glm::vec3 Node::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::transformDirection(const glm::vec3& d) const { return rotation() * d; }

glm::vec3 Node::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Node::lookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position();
    // A target at the node's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed form turns +z towards the target, which matches forward().
    setRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Node::rotate(const glm::vec3& deg, bool worldSpace) {
    const glm::quat q = eulerToQuat(deg);
    // Multiplying on the left turns about the world axes, on the right about the node's own axes.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

}  // namespace engine
