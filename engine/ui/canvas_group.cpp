/*
 * Combines the settings of enabled groups by walking from a node up to the root. A null node meets
 * no group, so the results are 1 and true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/node.h"

namespace engine {

namespace {
template <class F> void eachGroup(const Node* node, F&& f) {
    for (const Node* n = node; n; n = n->parent()) {
        auto* g = n->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The group is applied before the stop, so one that ignores its parents still counts
        // itself: 0.5 below 0.8 gives 0.4, or 0.5 when ignoring.
        f(*g);
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const Node* node) {
    float a = 1.0f;
    eachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::effectiveInteractable(const Node* node) {
    bool on = true;
    eachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::effectiveBlocksRaycasts(const Node* node) {
    bool on = true;
    eachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
