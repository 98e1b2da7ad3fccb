/*
 * Builds the small pieces the miles dialog is put together from: a helper either hangs a named
 * node under the given parent or changes a component on a node it is handed. New nodes come from
 * the layout kit and the press-button builder, and art is chosen by a MilesSprite that milesSprite
 * turns into a picture name. Nothing is remembered between calls.
 */
#include "content/ui/miles_layout_parts.h"

#include "content/ui/effect_layouts.h"
#include "content/ui/layout_kit.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Velorin::Kivuto::milesparts {

using engine::Image;
using engine::Node;
using engine::RectTransform;

Node* element(Node& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
    return kit::child(parent, name, pos, size);
}

Image* picture(Node* n, MilesSprite s) {
    Image* img = kit::picture(n, milesSprite(s));
    img->raycastTarget = false;
    return img;
}

Node* pictureNode(Node& parent, const char* name, MilesSprite s, glm::vec2 pos, glm::vec2 size) {
    return kit::pictureNode(parent, name, milesSprite(s), pos, size);
}

void sliced(Image* image) {
    image->type = Image::Type::Sliced;
    image->preserveAspect = false;
}

// An existing CanvasGroup is reused, so a second call on the same node changes its opacity instead
// of adding another group.
void group(Node* n, float alpha) {
    auto* g = n->getComponent<engine::CanvasGroup>();
    if (!g) g = n->addComponent<engine::CanvasGroup>();
    g->alpha = alpha;
}

engine::Text* label(Node& parent, const char* name, const std::string& text, glm::vec2 pos, glm::vec2 size,
                    int fontSize, glm::vec4 colour) {
    Node* n = element(parent, name, pos, size);
    auto* t = n->addComponent<engine::Text>(text);
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = colour;
    return t;
}

Node* pressButton(Node& parent, const char* name, MilesSprite s, glm::vec2 pos, glm::vec2 size) {
    Node* n = buildPressButton(parent, name, milesSprite(s).c_str(), size.x);
    // buildPressButton is given only the width, so the position and the full size are written
    // afterwards.
    RectTransform* rt = RectTransform::of(n);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return n;
}

Node* starRow(Node& parent, const char* name, int count, glm::vec2 pos, float size, bool lit) {
    Node* row = element(parent, name, pos, {size * count, size});
    // Stars stand 0.92 of their size apart, counted from the row's middle: three stars of size 50
    // land at x -46, 0 and 46.
    for (int k = 0; k < count; ++k)
        pictureNode(*row, ("Star" + std::to_string(k)).c_str(), lit ? MilesSprite::StarOn : MilesSprite::StarOff,
                    {(k - (count - 1) * 0.5f) * size * 0.92f, 0}, {size, size});
    return row;
}

}  // namespace Velorin::Kivuto::milesparts
