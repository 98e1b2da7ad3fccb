// Opacity group: its alpha multiplies down the tree onto every element below it, and it
// can make the subtree non-interactable or let touches pass through.
//
//   auto* g = panel->addComponent<CanvasGroup>();
//   g->alpha = 0; g->interactable = false; g->blocksRaycasts = false;
//   float a = CanvasGroup::effectiveAlpha(image->node());   // what the renderer uses
#pragma once
#include "engine/core/component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // the groups above stop counting here

    // Products over the enabled groups on the node and its ancestors.
    static float effectiveAlpha(const Node* node);
    static bool effectiveInteractable(const Node* node);
    static bool effectiveBlocksRaycasts(const Node* node);
};

}  // namespace engine
