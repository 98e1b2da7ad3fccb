// Template registry: builder functions by name. Instantiating builds a fresh subtree whose
// root is named like the template.
//
//   templates.add("S0", [](engine::Node& root) { root.addChild("AxisOfRotation"); });
//   engine::Node* rail = templates.instantiate("S0", parentNode);  // none if unknown
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class TemplateRegistry {
public:
    using Builder = std::function<void(Node& root)>;

    void add(std::string name, Builder builder);
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    // Builds a detached subtree (no parent); none if the name is unknown.
    std::unique_ptr<Node> build(std::string_view name) const;
    // Builds under a parent and returns the new root; none if the name is unknown.
    Node* instantiate(std::string_view name, Node* parent) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
