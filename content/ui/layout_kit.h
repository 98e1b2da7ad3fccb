// Small builders the interface layouts share: placed rectangles, pictures, buttons and
// labels that speak both languages (the Japanese words, replaced on other devices).
//
//   RectTransform* rt = kit::place(node, {0.5f, 1}, {0, -70}, {120, 120});
//   engine::Button* b = kit::button(parent, "Settings", titleSprite(TitleSprite::Settings), {1, 1}, {-200, -70}, 110);
//   kit::label(parent, "Title", "せってい", "Settings", 44, {0, 235}, {600, 70});
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/platform_utility.h"
#include "services/ui_text_adjuster.h"

namespace Velorin::Kivuto::kit {

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec4 kInk{0.20f, 0.19f, 0.28f, 1.0f};
inline constexpr glm::vec4 kDim{0.05f, 0.05f, 0.15f, 0.55f};  // behind a dialog: takes the touches below

inline engine::RectTransform* place(engine::Node* n, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    engine::RectTransform* rt = engine::RectTransform::of(n);
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

inline engine::Node* child(engine::Node& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                           glm::vec2 anchor = kCentre) {
    engine::Node* n = parent.addChild(name);
    place(n, anchor, pos, size);
    return n;
}

inline engine::Image* picture(engine::Node* n, const std::string& sprite, bool sliced = false) {
    auto* img = n->addComponent<engine::Image>();
    img->sprite = sprite;
    img->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    img->preserveAspect = !sliced;
    return img;
}

inline engine::Node* pictureNode(engine::Node& parent, const char* name, const std::string& sprite, glm::vec2 pos,
                                 glm::vec2 size, glm::vec2 anchor = kCentre) {
    engine::Node* n = child(parent, name, pos, size, anchor);
    picture(n, sprite)->raycastTarget = false;
    return n;
}

inline engine::Button* button(engine::Node& parent, const char* name, const std::string& sprite, glm::vec2 anchor,
                              glm::vec2 pos, float size) {
    engine::Node* n = child(parent, name, pos, {size, size}, anchor);
    picture(n, sprite);
    return n->addComponent<engine::Button>();
}

// A full-screen panel that dims what lies below and takes its touches; hidden until shown.
inline engine::Node* dimPanel(engine::Node& parent, const char* name) {
    engine::Node* n = parent.addChild(name);
    engine::RectTransform::of(n)->stretch();
    n->addComponent<engine::Image>()->color = kDim;
    n->addComponent<engine::CanvasGroup>();
    return n;
}

// Words in Japanese, replaced by `english` when the device speaks another language.
inline engine::Text* words(engine::Node* n, const std::string& japanese, const std::string& english, int fontSize,
                           engine::TextAnchor align = engine::TextAnchor::MiddleCenter, glm::vec4 colour = kInk) {
    auto* t = n->addComponent<engine::Text>(japanese);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = colour;
    if (!english.empty()) {
        auto* a = n->addComponent<Helper::ATTDialog::UiTextAdjuster>();
        a->englishText = english;
        a->isJA = PlatformUtility::isJP();
    }
    return t;
}

inline engine::Text* label(engine::Node& parent, const char* name, const std::string& japanese,
                           const std::string& english, int fontSize, glm::vec2 pos, glm::vec2 size,
                           engine::TextAnchor align = engine::TextAnchor::MiddleCenter, glm::vec4 colour = kInk) {
    return words(child(parent, name, pos, size), japanese, english, fontSize, align, colour);
}

// A wide button of words on a tinted pill, its label the child "Text".
inline engine::Button* pillButton(engine::Node& parent, const char* name, const std::string& japanese,
                                  const std::string& english, glm::vec2 pos, glm::vec2 size, glm::vec4 tint,
                                  std::string pillSprite, int fontSize = 30) {
    engine::Node* n = child(parent, name, pos, size);
    picture(n, pillSprite, true)->color = tint;
    auto* b = n->addComponent<engine::Button>();
    engine::Node* text = n->addChild("Text");
    engine::RectTransform::of(text)->stretch();
    words(text, japanese, english, fontSize, engine::TextAnchor::MiddleCenter, glm::vec4(1.0f));
    return b;
}

}  // namespace Velorin::Kivuto::kit
