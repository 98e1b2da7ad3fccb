// A press dip for a button: on click the button sinks 4 units and comes back (0.06 s each
// way), then its own actions run. Put the button's real work in onClick here, not on the
// button, so it happens once the dip is over.
//
//   auto* anim = buttonNode->addComponent<BtnAnimation>();   // beside an engine::Button
//   anim->onClick.add([this] { actionPanelOpen(); });
#pragma once
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace Velorin::Kivuto {

class BtnAnimation : public engine::Component {
public:
    static constexpr float kDip = 4.0f;
    static constexpr float kHalfSeconds = 0.06f;

    engine::UiEvent<> onClick;
    engine::Button* button = nullptr;
    engine::RectTransform* rectTransform = nullptr;

    void awake() override;
    void onDestroy() override;
    // What a click starts; public for keyboard shortcuts and tests.
    void press();

private:
    engine::UiEvent<>::Id listener_ = 0;
    int running_ = 0;    // dips under way
    float restY_ = 0.0f;  // where the button stands between dips
};

}  // namespace Velorin::Kivuto
