/*
 * Builds a panel out of nodes: a tinted sheet over the whole parent, a framed message and a
 * picture button. show() puts it together in one call and returns the component, on which the
 * caller then sets onBack; a press reads onBack at that moment.
 */
#include "play/load_error_panel.h"

#include "content/ui/play_interface_art.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Velorin::Kivuto {

LoadErrorPanel* LoadErrorPanel::show(engine::Node& parent, const std::string& message) {
    engine::Node* panel = parent.addChild("LoadError");
    auto* rt = panel->addComponent<engine::RectTransform>();
    rt->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors at the parent's corners, a zero delta means exactly the parent's size.
    rt->sizeDelta = {0.0f, 0.0f};
    panel->addComponent<engine::Image>()->color = {0.05f, 0.05f, 0.15f, 0.75f};  // takes the scene's touches
    engine::Node* frame = panel->addChild("Frame");
    auto* frt = frame->addComponent<engine::RectTransform>();
    frt->sizeDelta = {960.0f, 420.0f};
    auto* frameImage = frame->addComponent<engine::Image>();
    frameImage->sprite = playSprite(PlaySprite::DialogFrame);
    frameImage->type = engine::Image::Type::Sliced;
    engine::Node* msg = panel->addChild("Message");
    auto* mrt = msg->addComponent<engine::RectTransform>();
    mrt->anchoredPosition = {0.0f, 80.0f};
    mrt->sizeDelta = {880.0f, 180.0f};
    auto* text = msg->addComponent<engine::Text>(engine::Text::wrapAtSpaces(message, kLineWidth));
    text->color = {0.2f, 0.19f, 0.27f, 1.0f};
    text->fontSize = 30;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::Node* back = panel->addChild("Back");
    auto* brt = back->addComponent<engine::RectTransform>();
    brt->anchoredPosition = {0.0f, -90.0f};
    brt->sizeDelta = {150.0f, 150.0f};
    back->addComponent<engine::Image>()->sprite = playSprite(PlaySprite::Return);

    auto* self = panel->addComponent<LoadErrorPanel>();
    self->message = message;
    // The handler holds a Ref, not the bare pointer, and tests it at each press: a press after the
    // panel has gone, or before onBack is set, does nothing.
    engine::Ref<LoadErrorPanel> ref = self;
    back->addComponent<engine::Button>()->onClick.add([ref] {
        if (ref && ref->onBack) ref->onBack();
    });
    return self;
}

}  // namespace Velorin::Kivuto
