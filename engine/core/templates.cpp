/*
 * Keeps named builder functions and runs them on a fresh root node. build() hands back a detached
 * tree that the caller owns, while instantiate() creates the root under a parent, which owns it.
 */
#include "engine/core/templates.h"

#include "engine/core/node.h"

namespace engine {

// Adding a name again replaces its builder.
void TemplateRegistry::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool TemplateRegistry::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> TemplateRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (auto& [k, v] : builders_) out.push_back(k);
    return out;
}

std::unique_ptr<Node> TemplateRegistry::build(std::string_view name) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    auto root = std::make_unique<Node>(std::string(name));
    it->second(*root);
    return root;
}

// A null parent also gives null, even for a known name; build() is the way to get a tree without
// one.
Node* TemplateRegistry::instantiate(std::string_view name, Node* parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    if (!parent) return nullptr;
    // Built in place so that components see their world from awake on.
    Node* root = parent->addChild(std::string(name));
    it->second(*root);
    return root;
}

}  // namespace engine
