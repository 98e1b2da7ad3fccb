/*
 * Paints the train editor's pictures, packs them into an atlas and registers the templates of its
 * two round buttons. The bare names are the keys inside the atlas, while editorSprite adds the
 * atlas name for an Image. Nothing here puts the atlas into a texture library; the caller does
 * that under kEditorAtlas, so that the full names match.
 */
#include "content/ui/editor_art.h"

#include "content/ui/ui_painter.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kGreen{70, 190, 90, 255};
constexpr Rgba8 kOrange{245, 130, 50, 255};
constexpr Rgba8 kYellow{250, 200, 60, 255};
constexpr int kButton = 128;  // drawn at twice the layout size
constexpr float kButtonSize = 64.0f;
constexpr float kR = kButton * 0.46f;

// Indexed by the enum's value, so the order must follow EditorSprite. The assert checks only the
// count, not the order.
const char* const kNames[] = {"Plus", "Minus", "MarkPlus", "Rail"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(EditorSprite::Count));

engine::RgbaImage plus() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    // box takes half sizes: this bar is 60 by 18 pixels.
    p.box({0, 0}, {30, 9}, 6, kWhite);
    p.box({0, 0}, {9, 30}, 6, kWhite);
    return p.take();
}

engine::RgbaImage minus() {
    UiPainter p(kButton);
    p.buttonFace(kOrange, kR);
    p.box({0, 0}, {30, 9}, 6, kWhite);
    return p.take();
}

// A fat arrow pointing down at the button below it.
engine::RgbaImage markPlus() {
    UiPainter p(kButton);
    const std::vector<glm::vec2> arrow = {{-18, 56}, {18, 56}, {18, 6}, {44, 6}, {0, -50}, {-44, 6}, {-18, 6}};
    p.polygon(arrow, shade(kYellow, 0.7f));
    std::vector<glm::vec2> face = arrow;
    // Shrinking the outline and lifting it by 4 leaves a dark rim: the tip moves from -50 to -37,
    // the top edge from 56 to about 50.
    for (auto& v : face) v = v * 0.82f + glm::vec2(0, 4);
    p.polygon(face, kYellow);
    return p.take();
}

// Rails on sleepers, a little over a car's length wide so that laid 3.14 apart the pieces
// overlap into one line; the rail's top at the picture's top edge.
engine::RgbaImage rail(float ppu) {
    const int w = static_cast<int>(3.2f * ppu + 0.5f), h = 24;
    UiPainter p(w, h);
    // Four sleepers share one car spacing, so the pattern runs on evenly into the next piece. At
    // 80 pixels per unit the pitch is 62.8 and the picture 256 wide, against a spacing of 251.2.
    const float pitch = ppu * 3.14f / 4.0f;
    for (int i = 0; i < 4; ++i) p.box({(i - 1.5f) * pitch, -4.0f}, {14, 8}, 3, {150, 105, 70, 255});
    // The rail runs 2 pixels past both sides, so its rounded ends fall outside the picture and no
    // notch shows at a joint.
    p.box({0, h * 0.5f - 5.0f}, {w * 0.5f + 2.0f, 4.0f}, 1, {120, 124, 136, 255});
    return p.take();
}

void roundButton(engine::Node& root, EditorSprite picture, glm::vec2 pivot) {
    auto* rt = engine::RectTransform::of(&root);
    rt->sizeDelta = glm::vec2(kButtonSize);
    rt->pivot = pivot;
    root.addComponent<engine::Image>()->sprite = editorSprite(picture);
    root.addComponent<engine::Button>();
}

}  // namespace

void registerEditorButtonTemplates(engine::TemplateRegistry& registry, const std::string& plusName,
                                   const std::string& minusName) {
    registry.add(plusName, [](engine::Node& root) { roundButton(root, EditorSprite::Plus, {0.5f, 0.5f}); });
    // A pivot below the button lifts it: its lower edge floats 0.4 * 64 = 25.6 units above the
    // point it is placed at.
    registry.add(minusName, [](engine::Node& root) { roundButton(root, EditorSprite::Minus, {0.5f, -0.4f}); });
}

const char* editorSpriteName(EditorSprite sprite) { return kNames[static_cast<int>(sprite)]; }

std::string editorSprite(EditorSprite sprite) { return std::string(kEditorAtlas) + "/" + editorSpriteName(sprite); }

std::shared_ptr<engine::TextureAtlas> buildEditorAtlas(float pixelsPerUnit) {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add(editorSpriteName(EditorSprite::Plus), plus());
    atlas->add(editorSpriteName(EditorSprite::Minus), minus());
    atlas->add(editorSpriteName(EditorSprite::MarkPlus), markPlus());
    atlas->add(editorSpriteName(EditorSprite::Rail), rail(pixelsPerUnit));
    atlas->build(1024);
    return atlas;
}

}  // namespace Velorin::Kivuto
