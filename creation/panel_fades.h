// The short canvas animations that dress the creation scene's state changes: a header
// slides and fades in from above (its title from the left), the footer from below, a
// dialog settles from a little higher; going away they fade back out, a dialog at once.
// Without tweens every animation lands on its end at once.
//
//   PanelFades fades{tweens, 58.8f};
//   fades.headerFadeIn(header);   fades.dialogFadeIn(chooserPanel);
#pragma once

namespace engine {
class RectTransform;
class TweenManager;
}  // namespace engine

namespace Velorin::Kivuto {

struct PanelFades {
    static constexpr float kSeconds = 0.5f;
    static constexpr float kHeaderRise = 30.0f;   // a header comes down from this far
    static constexpr float kFooterDrop = -30.0f;  // the footer comes up from this far
    static constexpr float kTitleShift = 20.0f;   // a header's title comes in from the left
    static constexpr float kDialogRise = 10.0f;   // a dialog settles from this far above

    engine::TweenManager* tweens = nullptr;
    float dialogY = 58.8f;  // where a dialog rests

    void headerFadeIn(engine::RectTransform* header) const;
    void headerFadeOut(engine::RectTransform* header) const;
    void bottomFadeIn(engine::RectTransform* footer) const;
    void bottomFadeOut(engine::RectTransform* footer) const;
    // panel: a dialog panel with an optional "Dialog" child.
    void dialogFadeIn(engine::RectTransform* panel) const;
    void dialogFadeOut(engine::RectTransform* panel) const;
};

}  // namespace Velorin::Kivuto
