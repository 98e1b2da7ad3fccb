// A sprite drawn over the element's rectangle: plain, nine-sliced, or partly filled (a
// gauge). The sprite is a name the renderer looks up in its atlases; empty draws a plain
// rectangle of the colour.
//
//   auto* bar = node->addComponent<Image>();
//   bar->sprite = "gauge_bar"; bar->type = Image::Type::Filled;
//   bar->fillMethod = Image::FillMethod::Horizontal; bar->setFillAmount(0.4f);
#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where a fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // radial fills 0 bottom, 1 left, 2 top, 3 right (the corner or edge the sweep starts at).
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // For Horizontal and Vertical fills: the part of the local rectangle that is drawn,
    // and the same part in 0..1 sprite coordinates. The whole rectangle otherwise.
    Rect filledRect() const;
    Rect filledUv() const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
