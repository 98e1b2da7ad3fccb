/*
 * Filters the items by the camera's mask, sorts pointers to them and turns them into quads, which
 * the renderer's batch collects between begin and flush. Sprites get their corners from their
 * node's matrix, particles from the camera's right and up axes. Both hand their corners to mark
 * before adding the quad, so the tiles given to markInto cover what is drawn. That target lasts
 * for one draw, so markInto has to come before each draw that should mark.
 */
#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_tiles.h"
#include "engine/render/sprite.h"

namespace engine {

int SpriteItem::sortingOrder() const { return sprite ? sprite->sortingOrder : emitter ? emitter->sortingOrder : 0; }
// With neither pointer set the layer is 0, which matches no mask, so draw drops the item before it
// would dereference the sprite.
std::uint32_t SpriteItem::layer() const { return sprite ? sprite->layer : emitter ? emitter->layer : 0u; }

void SpritePainter::mark(const glm::vec3 corners[4]) const {
    // Two pixels more: the smoothing of a pixel next to an edge reads across it.
    if (marks_) marks_->mark(screenBox(viewProj_, viewport_, corners, 4, 2));
}

void SpritePainter::drawParticles(const Camera& camera, const ParticleEmitter& e) {
    const AtlasRegion* region = e.atlas ? e.atlas->find(e.spriteName) : nullptr;
    if (!region || !camera.node()) return;
    const GLuint texture = renderer_.textureFor(e.atlas->image());
    const glm::vec3 right = camera.node()->right();
    const glm::vec3 up = camera.node()->up();
    QuadStyle style;
    style.rect = region->uv;
    const ParticleEmitter::Particle* ps = e.particles();
    for (int i = 0; i < e.aliveCount(); ++i) {
        const ParticleEmitter::Particle& p = ps[i];
        const float h = 0.5f * e.sizeOf(p);
        if (h <= 0.0f) continue;
        const float a = glm::radians(p.rotation);
        // The camera's axes turned by the particle's rotation and scaled to half its size: at 90
        // degrees r is up * h and u is -right * h.
        const glm::vec3 r = (std::cos(a) * right + std::sin(a) * up) * h;
        const glm::vec3 u = (-std::sin(a) * right + std::cos(a) * up) * h;
        const glm::vec3 corners[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
        style.color = e.colorOf(p);
        mark(corners);
        renderer_.quads().add(texture, corners, region->uv, style);
    }
}

int SpritePainter::draw(const Camera& camera, const std::vector<SpriteItem>& items) {
    spriteOrder_.clear();
    for (const SpriteItem& s : items)
        if (s.layer() & camera.cullingMask) spriteOrder_.push_back(&s);
    if (spriteOrder_.empty()) {
        // Cleared on this early return too, or a later draw would mark into tiles meant for this
        // one.
        marks_ = nullptr;
        return 0;
    }
    const glm::mat4 view = camera.viewMatrix();
    auto depthOf = [&](const SpriteItem* s) { return (view * glm::vec4(s->node->position(), 1.0f)).z; };
    // Ties keep tree order (the items' order in the list).
    std::sort(spriteOrder_.begin(), spriteOrder_.end(), [&](const SpriteItem* a, const SpriteItem* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        const float da = depthOf(a), db = depthOf(b);
        if (da != db) return da > db;
        // The pointers lie in one vector, so address order is list order; std::sort by itself does
        // not keep ties in place.
        return a < b;
    });

    glDisable(GL_CULL_FACE);
    viewProj_ = camera.viewProjection();
    QuadBatch& quads = renderer_.quads();
    quads.begin(camera.viewProjection(), renderer_.quadProgram(false), renderer_.quadProgram(true));
    int drawn = 0;
    for (const SpriteItem* item : spriteOrder_) {
        if (item->emitter) {
            drawParticles(camera, *item->emitter);
            // An emitter counts as one, however many quads it added, even none.
            ++drawn;
            continue;
        }
        const Sprite& s = *item->sprite;
        const AtlasRegion* region = s.region();
        if (!region || s.pixelsPerUnit <= 0.0f) continue;
        const RgbaImage& page = s.atlas->image();
        const glm::vec2 size = glm::vec2(region->size()) / s.pixelsPerUnit;
        const glm::mat4& m = item->node->localToWorld();
        glm::vec2 lo = -s.pivot * size;
        glm::vec2 hi = lo + size;
        glm::vec4 uv = region->uv;
        QuadStyle style;
        style.color = s.color;
        style.rect = region->uv;
        style.brightness = s.brightness;
        style.outlineColor = s.outlineColor;
        if (s.outlineWidth > 0.0f) {
            // The outline is asked for in screen pixels: find how many the picture covers.
            const glm::vec3 a = camera.worldToScreen(glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)));
            const glm::vec3 b = camera.worldToScreen(glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)));
            const float screenW = std::max(1e-3f, glm::length(glm::vec2(b - a)));
            // A region 64 texels wide that covers 128 pixels gives 0.5 texels per pixel, so an
            // outline of 2 pixels is 1 texel: 1/512 in uv on a page 512 wide, and 0.01 units of
            // growth at 100 pixels per unit.
            const float texPerPixel = region->rect.z / screenW;
            const float texels = s.outlineWidth * texPerPixel;
            style.outlineTexels = glm::vec2(texels / page.width(), texels / page.height());
            // Grow the quad so the outline has room outside the picture.
            const glm::vec2 grow = glm::vec2(texels) / s.pixelsPerUnit;
            lo -= grow;
            hi += grow;
            uv += glm::vec4(-style.outlineTexels, style.outlineTexels);
        }
        // Flipping swaps uv only after the growth, which assumes x, y are the low ends. style.rect
        // stays unflipped, because the outline shader tests against its low and high sides and
        // would reject every sample if they were swapped.
        if (s.flipX) std::swap(uv.x, uv.z);
        if (s.flipY) std::swap(uv.y, uv.w);
        const glm::vec3 corners[4] = {glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)),
                                      glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1))};
        mark(corners);
        quads.add(renderer_.textureFor(page), corners, uv, style);
        ++drawn;
    }
    quads.flush();
    marks_ = nullptr;
    return drawn;
}

}  // namespace engine
