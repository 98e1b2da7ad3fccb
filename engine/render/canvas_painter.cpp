/*
 * Gathers the live canvases of both node trees on each draw, sorts them, and turns their graphics
 * into textured quads in the renderer's shared QuadBatch. paint carries the clip rectangle down
 * the tree by value and hands each visible graphic to the image, text or raw picture routine.
 * Those routines work in the element's local units and convert corners with localToScreen. clipOn_
 * and clip_ mirror the GL scissor state, so setClip must flush the batch before changing it. Depth
 * testing is off, so the order in which quads are added decides what covers what.
 */
#include "engine/render/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/raw_image.h"
#include "engine/render/renderer.h"
#include "engine/render/stable_order.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
bool live(const Component* c) { return c->enabled() && !c->destroyPending(); }

Rect intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.max(), b.max());
    // Rectangles that do not overlap give a zero size, not a negative one: spans 0..10 and 20..30
    // yield lo 20, hi 10 and size 0. setClip passes the size to glScissor, which rejects negative
    // values.
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}
}  // namespace

// An inactive node hides every canvas beneath it. The search continues below a canvas it has
// found, so nested canvases get entries of their own; paint relies on that when it stops at them.
void CanvasPainter::findCanvases(Node& node) {
    if (!node.activeSelf()) return;
    if (auto* c = node.getComponent<Canvas>(); c && live(c)) canvases_.push_back(c);
    for (const auto& ch : node.children()) findCanvases(*ch);
}

void CanvasPainter::draw(World& world, glm::ivec2 screen) {
    screen_ = screen;
    canvases_.clear();
    findCanvases(world.persistentRoot());
    findCanvases(world.sceneRoot());
    // Returns before any GL state has been touched, so there is nothing to restore.
    if (canvases_.empty()) return;
    stableOrder(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (renderer_.blending()) glEnable(GL_BLEND);
    // Colour is weighted by source alpha, but alpha accumulates as coverage: 0.5 drawn over 0.5
    // leaves 0.5 + 0.5 * 0.5 = 0.75. With GL_SRC_ALPHA for both it would leave only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    QuadBatch& quads = renderer_.quads();
    // Screen pixels with the origin at the bottom-left, as the canvas computes them.
    quads.begin(glm::ortho(0.0f, float(screen.x), 0.0f, float(screen.y), -1.0f, 1.0f), renderer_.quadProgram(false),
                renderer_.quadProgram(true));
    const Rect whole{{0.0f, 0.0f}, glm::vec2(screen)};
    for (Canvas* c : canvases_) {
        c->setScreenSize(glm::vec2(screen));
        // Every canvas starts unclipped, so one nested under a RectMask does not inherit that
        // mask.
        paint(*c->node(), *c, true, whole, false);
    }
    // The last quads must be drawn while their scissor is still set. clipOn_ is then cleared
    // together with the GL state, so that the first setClip of the next draw compares against what
    // is really in force.
    quads.flush();
    glDisable(GL_SCISSOR_TEST);
    clipOn_ = false;
    glDisable(GL_BLEND);
}

// Quads are batched and the scissor applies only when they are drawn, so quads already queued are
// flushed under the old clip first. An unchanged clip returns early and keeps the batch whole;
// when clipping is off both before and after, the rectangle itself does not matter.
void CanvasPainter::setClip(const Rect& clip, bool clipped) {
    if (clipped == clipOn_ && (!clipped || clip == clip_)) return;
    renderer_.quads().flush();
    clipOn_ = clipped;
    clip_ = clip;
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(clip.min.x)), static_cast<GLint>(std::floor(clip.min.y)),
              static_cast<GLsizei>(std::ceil(clip.size.x)), static_cast<GLsizei>(std::ceil(clip.size.y)));
}

// Paints a node's own graphics first and its children after, so children cover their parent and
// later siblings cover earlier ones. clip has meaning only while clipped is true. Both are copies,
// so a mask found here affects this node and its descendants but not its siblings.
void CanvasPainter::paint(Node& node, const Canvas& canvas, bool isRoot, Rect clip, bool clipped) {
    if (!node.activeSelf()) return;
    // isRoot keeps a canvas from stopping at its own component. A nested canvas whose component is
    // not live does not stop the walk: its graphics are painted as part of the outer canvas.
    if (!isRoot)
        if (auto* c = node.getComponent<Canvas>(); c && live(c)) return;  // drawn as its own canvas
    if (auto* mask = node.getComponent<RectMask>(); mask && live(mask)) {
        clip = clipped ? intersect(clip, mask->screenClipRect()) : mask->screenClipRect();
        clipped = true;
    }
    // A group at zero alpha hides its whole subtree.
    if (auto* g = node.getComponent<CanvasGroup>(); g && live(g) && CanvasGroup::effectiveAlpha(&node) <= 0.0f) return;

    // The tint applies to graphics on this node only; children start again from white.
    glm::vec4 tint(1.0f);
    if (auto* sel = node.getComponent<Selectable>(); sel && live(sel)) tint = sel->tint();
    bool clipSet = false;
    for (const auto& comp : node.components()) {
        if (!live(comp.get())) continue;
        const auto* image = dynamic_cast<const Image*>(comp.get());
        const auto* text = image ? nullptr : dynamic_cast<const Text*>(comp.get());
        const auto* raw = image || text ? nullptr : dynamic_cast<const RawImage*>(comp.get());
        if (!image && !text && !raw) continue;
        if (!static_cast<const Graphic*>(comp.get())->visible()) continue;
        // The clip is set only once a visible graphic turns up, so nodes that draw nothing never
        // force a flush, and a node with several graphics sets it once.
        if (!clipSet) {
            setClip(clip, clipped);
            clipSet = true;
        }
        if (image) drawImage(*image, tint);
        if (text) drawText(*text, tint);
        if (raw) drawRawImage(*raw, tint);
    }
    for (const auto& ch : node.children()) paint(*ch, canvas, false, clip, clipped);
}

// Picks one of several layouts (sliced, tiled, filled or a single quad), all built from fractions
// of a rectangle that are mapped both to the screen and to the sprite's region. Without a sprite
// the white texture is used, and pixels and border stay zero, which rules out the sliced and tiled
// branches.
void CanvasPainter::drawImage(const Image& image, const glm::vec4& tint) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    // The fractions below are divided by this size, so it must be positive on both axes.
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    QuadBatch& quads = renderer_.quads();
    QuadStyle style;
    style.color = image.effectiveColor() * tint;
    // An invisible touch area still takes touches, but filling it would cost a whole blend.
    if (style.color.a <= 0.0f) return;

    GLuint tex = renderer_.whiteTexture();
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top), u1, v1 (bottom)
    glm::ivec2 pixels{0};
    glm::ivec4 border{0};
    if (!image.sprite.empty())
        if (const SpriteLookup s = renderer_.textures().sprite(image.sprite)) {
            tex = renderer_.textureFor(s.atlas->image());
            uv = s.region->uv;
            pixels = s.region->size();
            border = s.region->border;
        }
    style.rect = uv;
    // Local rectangle point (0..1 across, 0..1 up) to screen, and to texture coordinates.
    auto at = [&](glm::vec2 f, const Rect& area) { return glm::vec3(rt->localToScreen(area.min + f * area.size), 0.0f); };
    // Fractions run upwards while the region stores its top in uv.y and its bottom in uv.w, so f.y
    // = 0 picks uv.w and f.y = 1 picks uv.y.
    auto uvAt = [&](glm::vec2 f) { return glm::vec2(uv.x + f.x * (uv.z - uv.x), uv.w + f.y * (uv.y - uv.w)); };
    auto quad = [&](const Rect& area, glm::vec2 f0, glm::vec2 f1, const Rect& place) {
        // place: part of area drawn; f0/f1: the matching sprite fractions (lower-left, upper-right).
        const Rect n{(place.min - area.min) / area.size, place.size / area.size};
        // Corners go top-left, top-right, bottom-right, bottom-left; the texture coordinates below
        // must keep the same order.
        const glm::vec3 c[4] = {at({n.min.x, n.max().y}, area), at(n.max(), area), at({n.max().x, n.min.y}, area),
                                at(n.min, area)};
        const glm::vec2 t[4] = {uvAt({f0.x, f1.y}), uvAt(f1), uvAt({f1.x, f0.y}), uvAt(f0)};
        quads.add(tex, c, t, style);
    };

    Rect area = r;
    // Fits the sprite inside the element and centres it. A 50x50 sprite in a 200x100 element has k
    // = min(4, 2) = 2, so it covers 100x100 and starts 50 units from the left.
    if (image.preserveAspect && pixels.x > 0 && pixels.y > 0 && image.type != Image::Type::Sliced) {
        const float k = std::min(r.size.x / pixels.x, r.size.y / pixels.y);
        const glm::vec2 s = glm::vec2(pixels) * k;
        area = {r.min + (r.size - s) * 0.5f, s};
    }

    if (image.type == Image::Type::Sliced && border != glm::ivec4(0)) {
        // Border in canvas units equals the sprite's pixels; shrink when the element is smaller.
        glm::vec4 b(border.x, border.y, border.z, border.w);  // left, top, right, bottom
        // With borders of 30 and 30 in an element 40 wide, kx is 40 / 60, so each border takes 20
        // and the middle column has no width. The texture fractions stay unscaled, so the whole
        // border art is squeezed, not cut.
        const float kx = (b.x + b.z) > r.size.x ? r.size.x / (b.x + b.z) : 1.0f;
        const float ky = (b.y + b.w) > r.size.y ? r.size.y / (b.y + b.w) : 1.0f;
        const float xs[4] = {r.min.x, r.min.x + b.x * kx, r.max().x - b.z * kx, r.max().x};
        // Rows are listed from the bottom up, hence the bottom border (b.w) comes before the top
        // one (b.y), here and in vs.
        const float ys[4] = {r.min.y, r.min.y + b.w * ky, r.max().y - b.y * ky, r.max().y};
        const float us[4] = {0.0f, b.x / pixels.x, 1.0f - b.z / pixels.x, 1.0f};
        const float vs[4] = {0.0f, b.w / pixels.y, 1.0f - b.y / pixels.y, 1.0f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Rect place{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
                if (place.size.x <= 0.0f || place.size.y <= 0.0f) continue;
                quad(r, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, place);
            }
        return;
    }

    if (image.type == Image::Type::Tiled && pixels.x > 0 && pixels.y > 0) {
        // Repeats at the sprite's own size (one canvas unit a pixel); the last row and
        // column are cut, not squeezed.
        const glm::vec2 tile(pixels);
        // An element 100 wide with a 32 pixel tile needs ceil(3.125) = 4 columns. The last spans
        // 96..100 and shows 4 / 32 = 0.125 of the sprite, taken from its left side. The cap bounds
        // the number of quads when a tiny sprite fills a large element.
        const int nx = std::min(256, static_cast<int>(std::ceil(r.size.x / tile.x)));
        const int ny = std::min(256, static_cast<int>(std::ceil(r.size.y / tile.y)));
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const glm::vec2 lo = r.min + glm::vec2(i, j) * tile;
                const glm::vec2 hi = glm::min(lo + tile, r.max());
                quad(r, {0.0f, 0.0f}, (hi - lo) / tile, Rect{lo, hi - lo});
            }
        return;
    }

    if (image.type == Image::Type::Filled) {
        const float amount = image.fillAmount();
        if (amount <= 0.0f) return;
        if (image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical) {
            const Rect part = image.filledRect();
            const Rect fuv = image.filledUv();
            // filledRect is in the element's own rectangle; map it into the (aspect-kept) area.
            const Rect n{(part.min - r.min) / r.size, part.size / r.size};
            const Rect place{area.min + n.min * area.size, n.size * area.size};
            quad(area, fuv.min, fuv.max(), place);
            return;
        }
        // Radial fills: a fan from the centre (or corner / edge) swept through the amount.
        glm::vec2 centre{0.5f};
        float start = 0.0f, sweep = 360.0f;  // degrees, 0 = pointing right, counter-clockwise
        // Masking keeps the index within the four-entry tables for any stored origin.
        const int o = image.fillOrigin & 3;
        if (image.fillMethod == Image::FillMethod::Radial360) {
            static constexpr float kStart[4] = {270.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
            start = kStart[o];
        } else if (image.fillMethod == Image::FillMethod::Radial180) {
            static constexpr glm::vec2 kCentre[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
            static constexpr float kStartCw[4] = {180.0f, 90.0f, 0.0f, 270.0f};
            centre = kCentre[o];
            sweep = 180.0f;
            // Both directions cover the same half and only start at opposite ends. For origin 0
            // the centre is the middle of the bottom edge: clockwise runs from 180 down to 0,
            // counter-clockwise from 360 up to 540.
            start = image.fillClockwise ? kStartCw[o] : kStartCw[o] + 180.0f;
        } else {
            static constexpr glm::vec2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kStartCw[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            centre = kCentre[o];
            sweep = 90.0f;
            // The quarter turn follows the same idea: at origin 0, the lower-left corner,
            // clockwise runs from 90 to 0 and counter-clockwise from 0 to 90.
            start = image.fillClockwise ? kStartCw[o] : kStartCw[o] - 90.0f;
        }
        const float dir = image.fillClockwise ? -1.0f : 1.0f;
        const float total = sweep * std::clamp(amount, 0.0f, 1.0f);
        // One slice covers at most 5 degrees: a quarter of a full circle is 90 degrees and takes
        // 18 slices. At least one slice keeps the division by steps valid.
        const int steps = std::max(1, static_cast<int>(std::ceil(total / 5.0f)));
        // Follows a ray from the centre to the nearest side of the unit square: from (0.5, 0.5) at
        // 0 degrees, t is 0.5 and the point is (1, 0.5). Angles are therefore measured in
        // fractions, before the area stretches them.
        auto edge = [&](float deg) {
            const glm::vec2 d(std::cos(glm::radians(deg)), std::sin(glm::radians(deg)));
            float t = 1e9f;
            for (int k = 0; k < 2; ++k) {
                // The small threshold matters when the centre lies on a side. The cosine of 90
                // degrees comes out as a tiny nonzero float; with centre x = 0 a negative one
                // would give t = 0 and collapse the ray onto the centre.
                if (d[k] > 1e-6f) t = std::min(t, (1.0f - centre[k]) / d[k]);
                if (d[k] < -1e-6f) t = std::min(t, -centre[k] / d[k]);
            }
            return glm::clamp(centre + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
        };
        glm::vec2 prev = edge(start);
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 next = edge(start + dir * total * i / steps);
            // Repeating the last corner folds the quad into a single triangle, so the fan can go
            // through the same batch.
            const glm::vec3 c[4] = {at(centre, area), at(prev, area), at(next, area), at(next, area)};
            const glm::vec2 t[4] = {uvAt(centre), uvAt(prev), uvAt(next), uvAt(next)};
            quads.add(tex, c, t, style);
            prev = next;
        }
        return;
    }

    quad(area, {0.0f, 0.0f}, {1.0f, 1.0f}, area);
}

void CanvasPainter::drawRawImage(const RawImage& image, const glm::vec4& tint) {
    const RectTransform* rt = image.rectTransform();
    if (!rt || !image.hasPicture()) return;
    const Rect r = rt->rect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    QuadStyle style;
    style.color = image.effectiveColor() * tint;
    if (style.color.a <= 0.0f) return;
    style.rect = {0.0f, 0.0f, 1.0f, 1.0f};  // the sampling limits: the whole texture
    const glm::vec3 c[4] = {glm::vec3(rt->localToScreen({r.min.x, r.max().y}), 0.0f),
                            glm::vec3(rt->localToScreen(r.max()), 0.0f),
                            glm::vec3(rt->localToScreen({r.max().x, r.min.y}), 0.0f),
                            glm::vec3(rt->localToScreen(r.min), 0.0f)};
    // A render target's rows run bottom-up: its top is v = 1.
    renderer_.quads().add(image.texture->texture(), c, glm::vec4(0.0f, 1.0f, 1.0f, 0.0f), style);
}

// Lays the text out in screen pixels, then maps each glyph corner back through the element's
// transform, so the text follows the element's placement.
void CanvasPainter::drawText(const Text& text, const glm::vec4& tint) {
    Font* font = renderer_.font(text.font);
    const RectTransform* rt = text.rectTransform();
    if (!font || !rt || text.text.empty() || text.fontSize <= 0) return;
    const Rect r = rt->rect();
    // Glyphs are rasterised at the size they cover on screen, so text stays sharp when
    // the canvas scales with the window.
    const glm::vec2 o = rt->localToScreen(r.min);
    // Measures how many screen pixels one local unit covers along the element's x axis. At a scale
    // of 2, a font size of 24 is laid out at 48 pixels in a box twice as large, and at() divides
    // by s again.
    const float s = glm::length(rt->localToScreen(r.min + glm::vec2(1.0f, 0.0f)) - o);
    if (s <= 0.0f) return;
    const glm::vec2 f = text.alignmentFactors();
    const TextAlign ha = f.x < 0.25f ? TextAlign::Left : f.x > 0.75f ? TextAlign::Right : TextAlign::Center;
    const TextVAlign va = f.y > 0.75f ? TextVAlign::Top : f.y < 0.25f ? TextVAlign::Bottom : TextVAlign::Middle;
    // layout appends, so the buffer shared between texts must be emptied first.
    glyphs_.clear();
    font->layout(text.text, text.fontSize * s, {0.0f, 0.0f, r.size.x * s, r.size.y * s}, ha, va, glyphs_,
                 text.lineSpacing);
    if (glyphs_.empty()) return;
    // The page's texture is requested only after layout, because layout may add glyphs to the page
    // or resize it.
    const GLuint tex = renderer_.textureFor(font->page());
    QuadStyle style;
    style.color = text.effectiveColor() * tint;
    style.rect = {0.0f, 0.0f, 1.0f, 1.0f};
    // Layout runs top-down in pixels; the element's rectangle runs up in its own units.
    auto at = [&](glm::vec2 p) { return glm::vec3(rt->localToScreen({r.min.x + p.x / s, r.max().y - p.y / s}), 0.0f); };
    QuadBatch& quads = renderer_.quads();
    for (const GlyphQuad& g : glyphs_) {
        const glm::vec3 c[4] = {at(g.min), at({g.max.x, g.min.y}), at(g.max), at({g.min.x, g.max.y})};
        quads.add(tex, c, g.uv, style);
    }
}

}  // namespace engine
