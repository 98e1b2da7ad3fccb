/*
 * Polls the save failure count each frame and puts up a picture button once it is above zero. The
 * told flag lives in Define and not in the component, so other instances see it too.
 */
#include "shell/save_failure_notice.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/define.h"

namespace Velorin::Kivuto {

void SaveFailureNotice::update() {
    // One comparison a frame until there is something to tell.
    if (Define::saveFailureTold || Define::saveFailures() == 0) return;
    // Set before show() so that the next frame does not add a second picture.
    Define::saveFailureTold = true;
    show();
}

void SaveFailureNotice::show() {
    engine::Node* n = node()->addChild("SaveFailed");
    auto* rt = n->addComponent<engine::RectTransform>();
    rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->pivot = {0.5f, 1.0f};
    rt->anchoredPosition = {0.0f, -24.0f};
    rt->sizeDelta = {kSize, kSize};
    n->addComponent<engine::Image>()->sprite = sprite;
    n->addComponent<engine::Button>()->onClick.add([this] { hide(); });
    picture_ = n;
    // The timer still fires after a tap; hide() then finds no picture and does nothing.
    world()->scheduler().delayedCall(kShowSeconds, [this] { hide(); }, {.realTime = true, .owner = this});
}

void SaveFailureNotice::hide() {
    if (engine::Node* n = picture_.get()) n->destroy();
    picture_.reset();
}

}  // namespace Velorin::Kivuto
