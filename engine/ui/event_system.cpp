/*
 * Each pass gathers and sorts the canvases, ends pointers that the input has dropped, then turns
 * every remaining pointer into events. For one pointer, a ray cast finds the node under it, and
 * the press, drag, release and enter steps look upward from there for a handler. The slots keep
 * each pointer's press, drag and hover targets between passes, which is how a later release finds
 * the node that took the down. Canvases must be collected before any ray cast, since that also
 * updates their screen size.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_raycaster.h"

namespace engine {

namespace {

// Calls f on every live component of the node that implements H. Indexes rather than
// iterators: a handler may add components to the node.
template <class H, class F>
bool execute(Node* n, F&& f) {
    if (!n) return false;
    bool any = false;
    const auto& comps = n->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Tested just before each call, so a component disabled or marked for destruction by an
        // earlier handler in this loop is skipped.
        if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            f(*h);
            any = true;
        }
    }
    return any;
}

template <class H>
bool handles(const Node* n) {
    for (auto& c : n->components())
        if (!c->destroyPending() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The node itself or the nearest parent that handles H.
template <class H>
Node* handlerFor(Node* n) {
    for (; n; n = n->parent())
        if (handles<H>(n)) return n;
    return nullptr;
}

// A null n gives false, so leaving all elements finds no common ancestor in updateEnter.
bool isAncestorOrSelf(const Node* a, const Node* n) {
    for (; n; n = n->parent())
        if (n == a) return true;
    return false;
}

// Walks a canvas's tree in draw order; the last element hit is the top-most. Groups keep
// counting below a group that blocks nothing, as a child group may ignore its parents.
void hitTest(Node* n, glm::vec2 screen, float alpha, bool blocks, Node*& best) {
    // The node's own flag is enough: the walk never goes below an inactive node, and the canvases
    // it starts from are active.
    if (!n->activeSelf() || n->destroyPending()) return;
    for (auto& c : n->components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // This is the downward form of CanvasGroup's upward walk. Below an alpha of 0, a group
        // that ignores its parents starts again from its own alpha and can be hit.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    // A mask that rejects the point ends the walk here, so it cuts off its own node's graphics as
    // well as the children.
    for (auto& c : n->components())
        if (auto* m = dynamic_cast<RectMask*>(c.get()); m && m->enabled() && !m->passes(screen)) return;
    // Only the groups' alpha counts here. A graphic whose own colour is transparent still takes
    // touches.
    if (blocks && alpha > 0.0f) {
        for (auto& c : n->components()) {
            auto* gr = dynamic_cast<Graphic*>(c.get());
            if (!gr || !gr->enabled() || !gr->raycastTarget || gr->destroyPending()) continue;
            if (auto* rt = gr->rectTransform(); rt && rt->containsScreenPoint(screen)) {
                best = n;
                break;
            }
        }
    }
    // A child with its own Canvas is left out because raycastCanvases tests it separately, in its
    // sorted place.
    for (auto& child : n->children())
        if (!child->getComponent<Canvas>()) hitTest(child.get(), screen, alpha, blocks, best);
}
}  // namespace

EventSystem::EventSystem(Input& input) : input_(input) {}

EventSystem::~EventSystem() = default;

void EventSystem::addWorldRaycaster(WorldRaycaster* r) {
    // Null and repeated entries are ignored, so a raycaster is asked at most once per cast.
    if (r && std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

void EventSystem::removeWorldRaycaster(WorldRaycaster* r) {
    raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), r), raycasters_.end());
}

// --- ray casts --------------------------------------------------------------------

void EventSystem::collectCanvases(World& world) {
    canvases_.clear();
    world.persistentRoot().getComponentsInChildren(canvases_, false);
    // Scene canvases come after the persistent ones, so once the list is reversed they are on top
    // when sorting orders are equal.
    world.sceneRoot().getComponentsInChildren(canvases_, false);
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [](Canvas* c) { return !c->isActiveAndEnabled() || c->destroyPending(); }),
                    canvases_.end());
    // Top-most first: higher sorting order, then later in the tree. An insertion sort
    // keeps it stable without allocating.
    std::reverse(canvases_.begin(), canvases_.end());
    // The strict comparison leaves equal orders as they are. Tree order a(0), b(5), c(0) is
    // reversed to c, b, a and sorted to b, c, a.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder < canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    const glm::vec2 screen = input_.screenSize();
    if (screen.x > 0.0f && screen.y > 0.0f)
        for (Canvas* c : canvases_) c->setScreenSize(screen);
}

Node* EventSystem::raycastCanvases(glm::vec2 screen) {
    for (Canvas* c : canvases_) {
        Node* best = nullptr;
        Node* root = c->node();
        // hitTest applies groups from the canvas node down, so the groups above it are passed in
        // as starting values.
        hitTest(root, screen, CanvasGroup::effectiveAlpha(root->parent()),
                CanvasGroup::effectiveBlocksRaycasts(root->parent()), best);
        if (best) return best;
    }
    return nullptr;
}

Node* EventSystem::raycastUi(World& world, glm::vec2 screen) {
    collectCanvases(world);
    return raycastCanvases(screen);
}

Node* EventSystem::raycastWorld(glm::vec2 screen) {
    for (WorldRaycaster* r : raycasters_)
        if (Node* n = r->raycast(screen)) return n;
    return nullptr;
}

// --- pointers ---------------------------------------------------------------------

EventSystem::Slot& EventSystem::slotFor(int id) {
    // A known pointer keeps its slot and with it the state of its press. Only a new pointer gets a
    // freshly reset one.
    for (auto& s : slots_)
        if (s.used && s.data.pointerId == id) return s;
    for (auto& s : slots_)
        if (!s.used) {
            s = Slot{};
            s.used = true;
            s.data.pointerId = id;
            return s;
        }
    return slots_.back();  // unreachable: the input knows no more pointers than slots
}

const PointerEventData* EventSystem::pointerData(int id) const {
    for (auto& s : slots_)
        if (s.used && s.data.pointerId == id) return &s.data;
    return nullptr;
}

bool EventSystem::isPointerOverUi(int id) const {
    auto* d = pointerData(id);
    return d && d->hitIsUi;
}

void EventSystem::preUpdate(World& world) {
    collectCanvases(world);
    // A pointer the input no longer knows ends what it started.
    for (auto& s : slots_) {
        if (!s.used || input_.pointer(s.data.pointerId)) continue;
        s.data.eligibleForClick = false;  // it was never released here
        // Passing true sends the exits as well, even for the mouse, because this pointer's slot is
        // about to be freed.
        if (sendEvents) processRelease(s.data, true);
        s.used = false;
    }
    if (!sendEvents) return;
    for (std::size_t i = 0; i < input_.pointerCount(); ++i) process(input_.pointerAt(i));
}

void EventSystem::process(const Pointer& p) {
    const bool touch = p.id != Input::kMouseId;
    const bool hover = !touch && p.delta() != glm::vec2(0.0f);
    const bool wheel = !touch && input_.wheelDelta() != glm::vec2(0.0f);
    // An idle pointer without a slot is skipped. Once it has one, its position and hit are
    // refreshed even when it rests, so isPointerOverUi stays current.
    if (!p.pressed && !p.released && !p.held && !hover && !wheel && !pointerData(p.id)) return;

    PointerEventData& d = slotFor(p.id).data;
    d.position = p.position;
    d.delta = p.delta();
    Node* ui = raycastCanvases(p.position);
    Node* hit = ui;
    // World objects are looked up only at the press and the release. While a pointer is held or
    // hovers off the canvases, hit is empty.
    if (!ui && (p.pressed || p.released)) hit = raycastWorld(p.position);
    d.hit = hit;
    d.hitIsUi = ui != nullptr;

    if (p.pressed) {
        updateEnter(d, ui);
        processPress(d);
    } else if (p.held) {
        updateEnter(d, ui);
        processDrag(d);
    } else if (hover) {
        updateEnter(d, ui);
    }
    // Not an else branch: a pointer pressed and released within one pass goes through both steps
    // and can still click.
    if (p.released) {
        processRelease(d, touch);
        // A finger leaves the screen and so exits everything, but the mouse is still over its
        // element after the button goes up.
        if (!touch) updateEnter(d, ui);
    }
    if (wheel) {
        d.scrollDelta = input_.wheelDelta();
        execute<IScrollHandler>(handlerFor<IScrollHandler>(ui), [&](IScrollHandler& h) { h.onScroll(d); });
        // Cleared so that later events from this slot don't repeat the wheel movement.
        d.scrollDelta = glm::vec2(0.0f);
    }
}

void EventSystem::processPress(PointerEventData& d) {
    d.eligibleForClick = true;
    d.dragging = false;
    // Must be set before the potential-drag handlers run below, since they may clear it.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    Node* over = d.hit.get();
    Node* pressed = handlerFor<IPointerDownHandler>(over);
    execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
    // A node that handles only clicks is still remembered as pressed, as the release requires it
    // for a click.
    if (!pressed) pressed = handlerFor<IPointerClickHandler>(over);
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    Node* drag = handlerFor<IDragHandler>(over);
    d.pointerDrag = drag;
    execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::processDrag(PointerEventData& d) {
    Node* drag = d.pointerDrag.get();
    if (!drag || d.delta == glm::vec2(0.0f)) return;
    if (!d.dragging) {
        glm::vec2 moved = d.position - d.pressPosition;
        // Compares squared lengths to avoid a root. With a threshold of 10, a move of (6, 7) gives
        // 85 and waits, while (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
        // Set even when nothing handles the begin, which is optional. Begin handlers themselves
        // still see dragging as false.
        d.dragging = true;
    }
    // The drag belongs to another node than the press: the press is over, no click.
    if (Node* pressed = d.pointerPress.get(); pressed != drag) {
        execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
        d.eligibleForClick = false;
        // Forgetting the press keeps processRelease from sending a second up. When the same node
        // takes both press and drag, this block is skipped and a click remains possible.
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    execute<IDragHandler>(drag, [&](IDragHandler& h) { h.onDrag(d); });
}

void EventSystem::processRelease(PointerEventData& d, bool touch) {
    Node* pressed = d.pointerPress.get();
    execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    // Searched from what is under the pointer now, so going down on a button's label and up on its
    // background still clicks the button.
    Node* clickHandler = handlerFor<IPointerClickHandler>(d.hit.get());
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    if (d.dragging)
        execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.onEndDrag(d); });
    d.eligibleForClick = false;
    d.dragging = false;
    // The targets are cleared only after up, click and end-drag have gone out, in that order, so
    // those handlers can still read them.
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    if (touch) updateEnter(d, nullptr);
}

void EventSystem::updateEnter(PointerEventData& d, Node* target) {
    Node* old = d.pointerEnter.get();
    if (old == target) return;
    Node* common = nullptr;
    // Finds the nearest node that holds both old and new targets; it and its parents stay entered.
    // Moving from A/B/C to A/D exits C then B, and enters D.
    for (Node* n = old; n; n = n->parent())
        if (isAncestorOrSelf(n, target)) {
            common = n;
            break;
        }
    for (Node* n = old; n && n != common; n = n->parent())
        execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.onPointerExit(d); });
    // Changed between the two loops: exit handlers still see the old element, enter handlers the
    // new one.
    d.pointerEnter = target;
    for (Node* n = target; n && n != common; n = n->parent())
        execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.onPointerEnter(d); });
}

}  // namespace engine
