/*
 * Keeps one registered holder and hands out template names by rail type or wagon name, which
 * instantiate() turns into nodes.
 */
#include "shell/template_holder.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace Velorin::Kivuto {

TemplateHolder* TemplateHolder::Instance() { return instance_.get(); }

void TemplateHolder::awake() {
    if (TemplateHolder* registered = instance_.get(); registered && registered != this) {
        destroy();
        return;
    }
    instance_ = this;
}

const std::string* TemplateHolder::railTemplateFor(int railType) const {
    // The range is tested on the signed value, before the cast could turn a negative type into a
    // huge index.
    if (railType < 0 || railType >= static_cast<int>(railTemplates.size())) return nullptr;
    return &railTemplates[static_cast<std::size_t>(railType)];
}

const std::string* TemplateHolder::findWagonTypeTemplate(std::string_view name) const {
    auto it = std::find(wagonTypeTemplates.begin(), wagonTypeTemplates.end(), name);
    // The pointer leads into the list itself, so it holds only until the list changes.
    return it == wagonTypeTemplates.end() ? nullptr : &*it;
}

engine::Node* TemplateHolder::instantiate(std::string_view templateName, engine::Node* parent) const {
    engine::World* w = world();
    // A holder that is in no world itself builds in the current one.
    if (!w) w = engine::World::current();
    if (!w || templateName.empty()) return nullptr;
    return w->templates().instantiate(templateName, parent);
}

}  // namespace Velorin::Kivuto
