/*
 * Turns the active nodes of a world into a GL frame: shadows, meshes, sprites, an optional
 * smoothing pass and the canvases on top. render() collects components into lists, orders the
 * cameras and runs renderCamera() for them, which builds sorted draw lists, fills the shadow map
 * and then draws opaque before transparent. Draw lists, instance buffer and shadow state are
 * members rewritten for each camera, so these steps must keep their order. The edge tiles gather
 * marks over all screen cameras of a frame. init() must succeed with a context current before
 * anything is drawn.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/frustum.h"
#include "engine/render/shadow_view.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/stable_order.h"

namespace engine {

// ---- materials ---------------------------------------------------------------------

std::size_t Renderer::MaterialHash::operator()(const Material& m) const {
    // Covers the same fields as MaterialEq, because equal materials must hash alike; a field added
    // to one belongs in the other. The flags share one word: lit and transparent alone give 1 | 4
    // = 5.
    std::size_t h = std::hash<std::string_view>{}(m.texture);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (int i = 0; i < 4; ++i) mix(std::hash<float>{}(m.color[i]));
    mix((m.lit ? 1u : 0u) | (m.vertexColor ? 2u : 0u) | (m.transparent ? 4u : 0u) | (m.doubleSided ? 8u : 0u) |
        (m.castShadows ? 16u : 0u));
    return h;
}

bool Renderer::MaterialEq::operator()(const Material& a, const Material& b) const {
    // A field left out here would let two different materials share an id, and the second would be
    // drawn with the settings of the first.
    return a.color == b.color && a.texture == b.texture && a.lit == b.lit && a.vertexColor == b.vertexColor &&
           a.transparent == b.transparent && a.doubleSided == b.doubleSided && a.castShadows == b.castShadows;
}

// Maps equal materials to one small number, so sorting and run detection compare integers. The id
// is the index into materials_, so entries must not be removed or reordered while ids are in use.
std::uint32_t Renderer::materialId(const Material& m) {
    auto it = materialIds_.find(m);
    if (it != materialIds_.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(materials_.size());
    materials_.push_back(m);
    materialIds_.emplace(m, id);
    return id;
}

// ---- fonts -------------------------------------------------------------------------

void Renderer::addFont(std::string name, std::shared_ptr<Font> font) {
    for (auto& [n, f] : fonts_)
        if (n == name) {
            // Drops this list's share of the old font, so a raw pointer obtained earlier from
            // font() may no longer be valid.
            f = std::move(font);
            return;
        }
    fonts_.emplace_back(std::move(name), std::move(font));
}

Font* Renderer::font(std::string_view name) const {
    if (!name.empty())
        for (const auto& [n, f] : fonts_)
            if (n == name && f) return f.get();
    // Reached for an empty name, an unknown one, or an entry holding no font. The result is null
    // when font_ itself is empty.
    return font_.get();
}

// ---- life --------------------------------------------------------------------------

Renderer::Renderer()
    : shadowProgram_("shadow", shaders::kShadowVertex, shaders::kFlatFragment),
      quadOutlineProgram_("outline quad", shaders::kQuadVertex, shaders::kQuadOutlineFragment),
      fxaaProgram_("fxaa", shaders::kPostVertex, shaders::kFxaaFragment),
      flatQuadProgram_("flat quad", shaders::kQuadFlatVertex, shaders::kFlatFragment),
      markProgram_("screen mark", shaders::kPostVertex, shaders::kFlatFragment) {}

bool Renderer::buildAllPrograms() {
    // Builds ahead of time what would otherwise wait for its first use. It needs a successful
    // init() and stops at the first failure, leaving the message in error_.
    if (!ready_) return false;
    if (!programs_.buildAll(error_)) return false;
    for (LazyProgram* p : {&shadowProgram_, &quadOutlineProgram_, &fxaaProgram_, &flatQuadProgram_, &markProgram_})
        if (!p->build()) {
            error_ = p->error();
            return false;
        }
    return true;
}

// Chooses with a fallback: if a lazy program cannot be had, the plain one built by init() is
// returned, so the caller gets a reference either way. The bare setting wins over an outline.
GlProgram& Renderer::quadProgram(bool outlined) {
    if (settings_.bare)
        if (GlProgram* p = flatQuadProgram_.get()) return *p;
    if (outlined && !settings_.bare)
        if (GlProgram* p = quadOutlineProgram_.get()) return *p;
    return quadProgram_;
}
Renderer::~Renderer() { shutdown(); }

bool Renderer::init() {
    shutdown();
    if (!glGetString(GL_VERSION)) {
        error_ = "no current OpenGL ES context";
        return false;
    }
    // What every frame draws with (the interface) is built now; the rest when first needed.
    if (!quadProgram_.build(shaders::kQuadVertex, shaders::kQuadFragment)) {
        error_ = "quad program: " + quadProgram_.error();
        return false;
    }
    quads_.init();
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &rectBuffer_);
    glGenVertexArrays(1, &rectVao_);
    glBindVertexArray(rectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, rectBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    rectCapacity_ = 0;
    GLint stencilBits = 0;
    // The stencil query answers for the bound framebuffer, so the screen's must be bound first.
    // The result decides whether buildDrawList() may split meshes by stencil.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    stencil_ = stencilBits > 0;
    // One white texel that drawMeshes() binds for a material without a texture or whose image is
    // not found.
    glGenTextures(1, &white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    canvas_ = std::make_unique<CanvasPainter>(*this);
    sprites_ = std::make_unique<SpritePainter>(*this);
    // Set last, since the drawing methods test it and shutdown() does nothing until it is true.
    ready_ = true;
    return true;
}

void Renderer::shutdown() {
    if (!ready_) return;
    // The painters were constructed with a reference to this renderer, so they go first, while its
    // GL objects still exist.
    canvas_.reset();
    sprites_.reset();
    meshes_.release();
    textures_.release();
    quads_.release();
    sceneTarget_.release();
    shadowMap_.release();
    programs_.release();
    quadProgram_.release();
    shadowProgram_.release();
    quadOutlineProgram_.release();
    fxaaProgram_.release();
    flatQuadProgram_.release();
    markProgram_.release();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &rectBuffer_);
    glDeleteVertexArrays(1, &rectVao_);
    glDeleteTextures(1, &white_);
    instanceBuffer_ = rectBuffer_ = rectVao_ = white_ = 0;
    // Buffers made by a later init() have no storage yet; zero capacities make the first upload
    // allocate it.
    instanceCapacity_ = rectCapacity_ = rectUsed_ = 0;
    ready_ = false;
}

// ---- collection --------------------------------------------------------------------

void Renderer::collect(Node& node) {
    // Returning here also skips the children, so an inactive node hides its whole subtree.
    if (!node.activeSelf()) return;
    for (const auto& c : node.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        Component* p = c.get();
        if (auto* mr = dynamic_cast<MeshRenderer*>(p)) {
            if (mr->visible && mr->mesh) meshItems_.push_back({mr, &node});
        } else if (auto* sp = dynamic_cast<Sprite*>(p)) {
            if (sp->visible && sp->atlas) spriteItems_.push_back({sp, &node});
        } else if (auto* pe = dynamic_cast<ParticleEmitter*>(p)) {
            // An emitter enters the sprite list with a null sprite, so both kinds reach the sprite
            // painter through one list.
            if (pe->visible && pe->atlas && pe->aliveCount() > 0) spriteItems_.push_back({nullptr, &node, pe});
        } else if (auto* cam = dynamic_cast<Camera*>(p)) {
            cameras_.push_back(cam);
        } else if (auto* light = dynamic_cast<Light*>(p)) {
            // The walk takes a node before its children, and render() takes the persistent root
            // before the scene. This order matters because only the first light collected is used
            // for shading and shadows.
            lights_.push_back(light);
        }
    }
    for (const auto& ch : node.children()) collect(*ch);
}

// ---- frame -------------------------------------------------------------------------

void Renderer::sizeCameras(Node& node) {
    if (!node.activeSelf()) return;
    for (const auto& c : node.components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled() && !cam->destroyPending()) {
            // A camera whose target has not been made yet is sized like the screen.
            const glm::ivec2 size = cam->target && cam->target->valid() ? cam->target->size() : screen_;
            cam->setScreenSize(size.x, size.y);
        }
    for (const auto& ch : node.children()) sizeCameras(*ch);
}

void Renderer::render(World& world, Camera* only) {
    if (!ready_) return;
    if (!drawing_) {
        // Nobody sees this frame; cameras still learn the screen, for picking and scripts.
        sizeCameras(world.persistentRoot());
        sizeCameras(world.sceneRoot());
        return;
    }
    ++framesDrawn_;
    stats_ = {};
    quads_.resetStats();
    // The lists hold raw pointers into the node tree, so they are refilled for each drawn frame,
    // and nodes must not be removed between collect() and the last draw.
    meshItems_.clear();
    spriteItems_.clear();
    cameras_.clear();
    lights_.clear();
    collect(world.persistentRoot());
    collect(world.sceneRoot());
    if (only) {
        // Only the camera list is replaced; meshes, sprites and lights still come from the whole
        // world. The given camera is drawn even if collect() did not find it.
        cameras_.clear();
        cameras_.push_back(only);
    }
    // Cameras with their own target draw first, so the screen can show what they made.
    stableOrder(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        if ((a->target != nullptr) != (b->target != nullptr)) return a->target != nullptr;
        // Lower depth draws earlier and ends up underneath. A target camera of depth 5 still
        // precedes screen cameras of depth 0 and 1.
        return a->depth < b->depth;
    });

    // Anti-aliasing reads a copy of the 3D picture: a colour texture only, the screen's own
    // depth buffer serving the drawing.
    const bool aa = settings_.antialiasing && !settings_.bare;
    // Made anew only when the screen size differs. If that fails the target is not valid, and the
    // frame goes on without smoothing.
    if (aa && sceneTarget_.size() != screen_) sceneTarget_.create(screen_.x, screen_.y, false);
    // A setting turned off gives its buffers back (once drawing with them is over).
    if (!settings_.antialiasing && sceneTarget_.valid()) {
        glFinish();
        sceneTarget_.release();
    }
    if (!settings_.shadows && shadowMap_.valid()) shadowMap_.release();
    antialiasFrame_ = aa && sceneTarget_.valid();
    // Each frame writes the rectangle buffer from its start again; drawRects() then appends within
    // the frame.
    rectUsed_ = 0;
    if (antialiasFrame_) edgeTiles_.reset(screen_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.x, screen_.y);
    // Scissor and write masks also limit glClear, and earlier drawing may have left them
    // restrictive, so they are opened before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(settings_.backgroundColor.r, settings_.backgroundColor.g, settings_.backgroundColor.b,
                 settings_.backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    for (Camera* cam : cameras_) {
        if (cam->target) {
            // A camera whose target is set but not valid is skipped rather than drawn to the
            // screen.
            if (cam->target->valid()) renderCamera(*cam, cam->target, cam->target->size());
        } else
            renderCamera(*cam, nullptr, screen_);
    }

    if (antialiasFrame_)
        if (GlProgram* fxaa = fxaaProgram_.get()) {
            if (settings_.fullScreenPasses) edgeTiles_.markAll();
            stats_.antialiasedShare = static_cast<float>(edgeTiles_.marked()) / static_cast<float>(std::max(1, edgeTiles_.tiles()));
            const std::vector<glm::ivec4>& rects = edgeTiles_.rects();
            if (!rects.empty()) {
                // Only what the filter reads: its taps reach a few pixels past what it smooths.
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, sceneTarget_.texture());
                for (const glm::ivec4& r : rects) {
                    // Grows the rectangle by four pixels and keeps it on the screen: 0, 10, 16, 26
                    // becomes -4, 6, 20, 30 and is clamped to 0, 6, 20, 30. Copy and screen have
                    // the same size, so the same offsets serve as source and destination.
                    const glm::ivec4 b = glm::clamp(r + glm::ivec4(-4, -4, 4, 4), glm::ivec4(0),
                                                    glm::ivec4(screen_.x, screen_.y, screen_.x, screen_.y));
                    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, b.x, b.y, b.x, b.y, b.z - b.x, b.w - b.y);
                }
                glViewport(0, 0, screen_.x, screen_.y);
                glDisable(GL_SCISSOR_TEST);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_STENCIL_TEST);
                glDisable(GL_BLEND);
                glDisable(GL_CULL_FACE);
                fxaa->use();
                glUniform1i(fxaa->uniform("uTex"), 0);
                glUniform2f(fxaa->uniform("uTexel"), 1.0f / screen_.x, 1.0f / screen_.y);
                drawRects(rects);
            }
        }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.x, screen_.y);
    // Canvases come after the smoothing pass, so it leaves text and interface edges alone.
    drawCanvases(world);

    // The quad batch counts its own calls from resetStats() on, so its totals are added once,
    // after the last quads are drawn.
    stats_.drawCalls += quads_.drawCalls();
    stats_.triangles += quads_.triangles();
    textures_.endFrame();
    // Counts drawn frames only: the early returns above do not advance frame_, so no purge happens
    // while drawing is off.
    if (++frame_ % 120 == 0) meshes_.purge();
}

void Renderer::drawRects(const std::vector<glm::ivec4>& rects) {
    rectVertices_.clear();
    // Maps pixels to clip space: on a screen 800 wide, x = 200 becomes 200 * 2 / 800 - 1 = -0.5.
    // The viewport must therefore cover the whole screen whenever this method is called.
    const glm::vec2 scale = 2.0f / glm::vec2(screen_);
    for (const glm::ivec4& r : rects) {
        const glm::vec2 a = glm::vec2(r.x, r.y) * scale - 1.0f, b = glm::vec2(r.z, r.w) * scale - 1.0f;
        for (const glm::vec2& v : {a, glm::vec2(b.x, a.y), b, a, b, glm::vec2(a.x, b.y)}) rectVertices_.push_back(v);
    }
    if (rectVertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, rectBuffer_);
    // Each call of a frame writes past the last, so none overwrites what a queued draw reads;
    // a buffer too small is replaced (the driver keeps the old one for those draws).
    const std::size_t bytes = rectVertices_.size() * sizeof(glm::vec2);
    if (rectUsed_ + bytes > rectCapacity_) {
        // Doubling keeps reallocation rare. With 6000 of 8192 bytes used and 2880 more to write,
        // the new buffer gets 17760 bytes and writing restarts at 0.
        rectCapacity_ = std::max<std::size_t>((rectUsed_ + bytes) * 2, 1024 * sizeof(glm::vec2));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rectCapacity_), nullptr, GL_STREAM_DRAW);
        rectUsed_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(rectUsed_), static_cast<GLsizeiptr>(bytes), rectVertices_.data());
    glBindVertexArray(rectVao_);
    // The first vertex is the byte offset divided by the vertex size, which is exact because only
    // whole vertices are ever appended.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(rectUsed_ / sizeof(glm::vec2)), static_cast<GLsizei>(rectVertices_.size()));
    glBindVertexArray(0);
    rectUsed_ += bytes;
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(rectVertices_.size() / 3);
}

void Renderer::drawCanvases(World& world) {
    if (canvas_) canvas_->draw(world, screen_);
}

// Draws one subtree through the given camera into a temporary target and reads it back. It reuses
// the lists render() works on, so it must not be called in the middle of a frame. It also leaves
// the camera sized to the image until something sizes it again.
bool Renderer::renderToImage(Node& root, Camera& camera, int width, int height, RgbaImage& out) {
    if (!ready_ || width <= 0 || height <= 0) return false;
    RenderTarget target;
    if (!target.create(width, height)) return false;
    meshItems_.clear();
    spriteItems_.clear();
    cameras_.clear();
    lights_.clear();
    collect(root);
    if (lights_.empty() && root.world()) {
        // The subtree is lit like the world it belongs to: take the world's light only.
        std::vector<MeshItem> keepMeshes;
        // collect() cannot gather lights alone, so the subtree's meshes and sprites are set aside
        // and swapped back afterwards. Cameras it picks up on the way are not used, since the
        // camera is passed in.
        keepMeshes.swap(meshItems_);
        std::vector<SpriteItem> keepSprites;
        keepSprites.swap(spriteItems_);
        collect(root.world()->persistentRoot());
        collect(root.world()->sceneRoot());
        meshItems_.swap(keepMeshes);
        spriteItems_.swap(keepSprites);
    }
    renderCamera(camera, &target, target.size());
    target.read(out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void Renderer::finish() const { glFinish(); }

void Renderer::readScreen(RgbaImage& out) const {
    out.resize(screen_.x, screen_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen_.x, screen_.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    out.flipRows();
}

// ---- one camera --------------------------------------------------------------------


bool Renderer::shadowsWanted() const {
    // Only the first light can cast shadows, and it needs a node because its direction comes from
    // there. The empty test must precede front().
    return settings_.shadows && !settings_.bare && !lights_.empty() && lights_.front()->shadows &&
           lights_.front()->node();
}

// Fills the opaque, transparent and caster lists for one camera, chooses the shading of each mesh
// when shadows are planned, and uploads all model matrices to one buffer. drawMeshes() later finds
// its matrices by position, so nothing may reorder the lists after the upload.
void Renderer::buildDrawList(const Camera& camera, const glm::ivec4& viewport, glm::ivec2 size, bool toScreen) {
    const bool marksEdges = toScreen && antialiasFrame_;
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    anySplit_ = false;
    const glm::mat4 viewProj = camera.viewProjection();
    const Frustum frustum(viewProj);
    bool shadows = shadowsWanted();
    if (shadows) {
        const Node* cn = camera.node();
        shadowView_.begin(glm::normalize(lights_.front()->node()->forward()), cn ? cn->position() : glm::vec3(0.0f),
                          cn ? cn->forward() : glm::vec3(0, 0, 1), viewProj, settings_.shadowDistance,
                          settings_.shadowMapSize);
    }
    const glm::vec3 eye = camera.node() ? camera.node()->position() : glm::vec3(0.0f);
    float floorY = 1e30f;  // the lowest visible surface: no shadow falls further
    for (MeshItem& item : meshItems_) {
        // Items outlive one camera, so the flag is reset for each. The caster loop below trusts it
        // to mean that mesh, centre and extent were set for this camera.
        item.drawable = false;
        if (!(item.renderer->layer & camera.cullingMask)) continue;
        const GpuMesh* gm = meshes_.get(item.renderer->mesh);
        if (!gm) continue;
        const glm::mat4& m = item.node->localToWorld();
        item.mesh = gm;
        item.centre = glm::vec3(m * glm::vec4(gm->bounds.center(), 1.0f));
        // Absolute matrix columns turn the local half size into the half size of an axis-aligned
        // world box: 2, 1, 1 turned a quarter about Y becomes 1, 1, 2.
        item.extent = glm::mat3(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2])) * (gm->bounds.size() * 0.5f);
        // Set before the frustum test, so that a mesh out of view can still become a shadow
        // caster.
        item.drawable = true;
        if (!frustum.visible(item.centre, item.extent)) {
            ++stats_.culled;
            continue;
        }
        const Material& material = item.renderer->material;
        const std::uint32_t mat = materialId(material);
        const std::uint64_t key = drawKey(mat, gm->id);
        // Two pixels more: the smoothing of a pixel next to an edge reads across it.
        const glm::ivec4 box = marksEdges || shadows ? screenBox(viewProj, viewport, item.centre, item.extent, 2) : glm::ivec4(0);
        if (marksEdges && item.renderer->antialiased) edgeTiles_.mark(box);
        (material.transparent ? transparent_ : opaque_).push_back({key, gm, mat, m, glm::length(item.centre - eye), box});
        floorY = std::min(floorY, item.centre.y - item.extent.y);
        // Casters need a second loop, because finish() runs after the last receiver is added and
        // before the first mayCast().
        if (shadows) shadowView_.addReceiver(item.centre, item.extent);
    }
    // Casters are culled against the light's box, not the view: what stands behind the
    // camera still throws its shadow into the picture.
    shadows = shadows && shadowView_.finish();
    shadowsPlanned_ = shadows;
    if (shadows)
        for (const MeshItem& item : meshItems_) {
            const Material& material = item.renderer->material;
            if (!item.drawable || !material.castShadows || material.transparent) continue;
            if (!shadowView_.mayCast(item.centre, item.extent)) continue;
            const std::uint32_t mat = materialId(material);
            const std::uint64_t key = drawKey(mat, item.mesh->id);
            // Casters are sorted by key alone and never pass through planShading(), so their
            // distance and screen box stay zero.
            casters_.push_back({key, item.mesh, mat, item.node->localToWorld(), 0.0f, glm::ivec4(0)});
        }
    if (shadows) {
        // The marks must exist before planShading() reads them, and that call must precede the
        // sorts because it writes into the keys.
        markShadows(viewProj, viewport, size, floorY, marksEdges);
        // Only the screen's stencil marks shadows, and only with the program that marks it.
        planShading(opaque_, toScreen && stencil_ && markProgram_.get());
        planShading(transparent_, false);
    }
    // Sorting by key puts equal mesh, material and shading side by side, which lets drawMeshes()
    // draw them in one instanced call.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    // Blending needs the farthest first; the key only settles equal distances.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.key < b.key;
    });
    stats_.meshes += static_cast<int>(opaque_.size() + transparent_.size());

    // This order sets the base offsets passed to drawMeshes(): 0 for opaque, the opaque count for
    // transparent, and the sum of both for casters.
    instances_.clear();
    for (const DrawItem& d : opaque_) instances_.push_back(d.model);
    for (const DrawItem& d : transparent_) instances_.push_back(d.model);
    for (const DrawItem& d : casters_) instances_.push_back(d.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(glm::mat4);
    if (bytes > instanceCapacity_) {
        // Leaves room to grow: 100 matrices need 6400 bytes and get a buffer of 12800. The
        // smallest allocation holds 64 matrices.
        instanceCapacity_ = std::max<std::size_t>(bytes * 2, 64 * sizeof(glm::mat4));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void Renderer::markShadows(const glm::mat4& viewProj, const glm::ivec4& viewport, glm::ivec2 size, float floorY,
                           bool marksEdges) {
    shadowTiles_.reset(size);
    const glm::vec3 light = shadowView_.lightDir();
    // A light from the side throws shadows too long to bound usefully.
    if (settings_.fullScreenPasses || light.y > -0.1f) {
        shadowTiles_.markAll();
        if (marksEdges) edgeTiles_.markAll();
        return;
    }
    // A caster's shadow lies between its box and where the light carries the box's corners
    // down to the lowest surface, the box grown by the texels the map's filter blends across.
    const glm::vec3 grow(3.0f * shadowView_.texelSize());
    glm::vec3 points[16];
    for (const DrawItem& d : casters_) {
        const glm::vec3 c = glm::vec3(d.model * glm::vec4(d.mesh->bounds.center(), 1.0f));
        const glm::vec3 e = glm::mat3(glm::abs(d.model[0]), glm::abs(d.model[1]), glm::abs(d.model[2])) * (d.mesh->bounds.size() * 0.5f) + grow;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the signs, so i = 5 gives the corner +x, -y, +z.
            points[i] = c + glm::vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
            // Follows the light down to floorY: from y = 5 with a floor at 1 and light 0.6, -0.8,
            // 0, the factor is 4 / 0.8 = 5 and the corner moves by 3, -4, 0. A corner below the
            // floor stays put. The early return above keeps -light.y at 0.1 or more, so the
            // division holds.
            points[i + 8] = points[i] + light * std::max(0.0f, (points[i].y - floorY) / -light.y);
        }
        const glm::ivec4 box = screenBox(viewProj, viewport, points, 16, 2);
        shadowTiles_.mark(box);
        // The shadow's own edge is smoothed like any other.
        if (marksEdges) edgeTiles_.mark(box);
    }
}

void Renderer::planShading(std::vector<DrawItem>& list, bool splittable) {
    // A large mesh only partly under shadows (a ground) is split when the stencil can mark
    // where: the lookup is the dearest part of its pixels.
    constexpr int kSplitTiles = 64;
    for (DrawItem& d : list) {
        std::uint64_t shading = kPlain;
        if (shadowTiles_.any(d.screen)) {
            shading = kShadowed;
            // With 30 marked tiles, a mesh covering 200 is split, while one covering 40 looks up
            // shadows everywhere. A mesh wholly under marks gains nothing from a split.
            if (splittable && !shadowTiles_.all(d.screen) && shadowTiles_.tilesIn(d.screen) >= kSplitTiles) {
                shading = kSplit;
                anySplit_ = true;
            }
        }
        // The two lowest key bits carry the shading, so items shaded differently never share an
        // instanced run. Mesh and material must stay out of these bits.
        d.key = (d.key & ~std::uint64_t{3}) | shading;
    }
}

// Points attributes 4 to 7, the columns of the model matrix, at matrix number first. For first =
// 10 they start at bytes 640, 656, 672 and 688. The vertex array being drawn must already be
// bound, because it records these pointers.
void Renderer::bindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(first * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
}

// Draws one sorted list; base is the position of its first matrix in the instance buffer. Without
// merge each item gets its own call in list order. The shadow pass uses one program throughout and
// binds no materials.
void Renderer::drawMeshes(const std::vector<DrawItem>& list, std::size_t base, bool merge, bool shadowPass) {
    if (shadowPass) {
        GlProgram* p = shadowProgram_.get();
        if (!p) return;
        p->use();
        glUniformMatrix4fv(p->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(shadowView_.viewProj()));
    }
    // No material has this id, so the first bindMaterial() call cannot take the shortcut.
    std::uint32_t boundMaterial = UINT32_MAX;
    bool boundShadowed = false;
    bool materialReady = true;
    auto bindMaterial = [&](std::uint32_t id, bool shadowed) {
        if (id == boundMaterial && shadowed == boundShadowed) return materialReady;
        boundMaterial = id;
        boundShadowed = shadowed;
        const Material& mat = materials_[id];
        // The outcome is remembered, so a material whose program cannot be bound is not tried
        // again for each following run, and its meshes are skipped.
        materialReady = programs_.bind(mat, shadowed);
        if (materialReady) {
            glUniform4fv(programs_.colorLocation(), 1, glm::value_ptr(mat.color));
            glUniform1f(programs_.vertexColorLocation(), mat.vertexColor ? 1.0f : 0.0f);
            glUniform1f(programs_.litLocation(), mat.lit ? 1.0f : 0.0f);
            const RgbaImage* tex = mat.texture.empty() ? nullptr : library_.image(mat.texture);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex ? textures_.get(*tex) : white_);
            if (mat.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        return materialReady;
    };
    for (std::size_t i = 0; i < list.size();) {
        // One instanced call for each run of the same mesh and material.
        std::size_t j = i + 1;
        // Keys 8, 8, 12 give one call with two instances and a second call with one.
        if (merge)
            while (j < list.size() && list[j].key == list[i].key) ++j;
        const DrawItem& d = list[i];
        const Material& mat = materials_[d.material];
        if (shadowPass && !mat.castShadows) {
            i = j;
            continue;
        }
        const std::uint64_t shading = shadowPass ? kPlain : d.key & 3;
        // renderCamera() marks the stencil only when the shadow map is ready, so without it a
        // split mesh is drawn whole in a single part.
        const bool split = shading == kSplit && shadowsReady_;
        // Split: first where the stencil marks shadows, then everywhere else.
        for (int part = 0; part < (split ? 2 : 1); ++part) {
            // Part 0 binds the program variant with shadow lookup, part 1 the one without.
            if (!shadowPass && !bindMaterial(d.material, split ? part == 0 : shading != kPlain)) continue;
            if (split) {
                glEnable(GL_STENCIL_TEST);
                // Blocks stencil writes, so the marks survive for the next split mesh.
                glStencilMask(0);
                glStencilFunc(part == 0 ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
            }
            glBindVertexArray(d.mesh->vao);
            bindInstances(base + i);
            glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, d.mesh->indexType, nullptr,
                                    static_cast<GLsizei>(j - i));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<std::int64_t>(d.mesh->indexCount / 3) * static_cast<std::int64_t>(j - i);
        }
        if (split) glDisable(GL_STENCIL_TEST);
        i = j;
    }
    glBindVertexArray(0);
}

void Renderer::renderShadows() {
    // Cleared first, so that either early return leaves this camera drawing without shadows
    // instead of using the map of the previous one.
    shadowsReady_ = false;
    if (!shadowsPlanned_) return;
    // Only the region the view needs: the rest of the map is never read.
    const glm::ivec4 vp = shadowView_.viewport();
    if (!shadowMap_.fit({vp.z, vp.w}, settings_.shadowMapSize)) return;
    shadowMap_.bind();
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport, so the scissor is what confines it to the region in use.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawMeshes(casters_, opaque_.size() + transparent_.size(), true, true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    shadowsReady_ = true;
}

// Draws one camera into the given target, or to the screen when target is null. The camera's size
// is set first because its pixel rectangle and projection are read afterwards.
void Renderer::renderCamera(Camera& camera, const RenderTarget* target, glm::ivec2 size) {
    ++stats_.cameras;
    camera.setScreenSize(size.x, size.y);
    currentCamera_ = &camera;
    const glm::vec4 r = camera.pixelRect();
    const GLint vx = static_cast<GLint>(std::lround(r.x));
    const GLint vw = static_cast<GLint>(std::lround(r.z));
    const GLint vh = static_cast<GLint>(std::lround(r.w));
    const GLint vy = static_cast<GLint>(std::lround(r.y));
    const bool toScreen = target == nullptr;
    const bool marksEdges = toScreen && antialiasFrame_;
    // Each border is marked as a strip four pixels wide: a left edge at x = 400 marks 398 to 402.
    if (marksEdges && (vx > 0 || vy > 0 || vx + vw < screen_.x || vy + vh < screen_.y)) {
        // The border of a camera that covers part of the screen is an edge too.
        edgeTiles_.mark({vx - 2, vy - 2, vx + vw + 2, vy + 2});
        edgeTiles_.mark({vx - 2, vy + vh - 2, vx + vw + 2, vy + vh + 2});
        edgeTiles_.mark({vx - 2, vy - 2, vx + 2, vy + vh + 2});
        edgeTiles_.mark({vx + vw - 2, vy - 2, vx + vw + 2, vy + vh + 2});
    }
    buildDrawList(camera, {vx, vy, vw, vh}, size, toScreen);
    renderShadows();
    if (shadowsReady_) stats_.shadowedShare = std::max(stats_.shadowedShare, static_cast<float>(shadowTiles_.marked()) / static_cast<float>(std::max(1, shadowTiles_.tiles())));

    // renderShadows() may have bound the shadow map and its viewport, so the destination is bound
    // only now.
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer() : 0);
    glViewport(vx, vy, vw, vh);
    // Keeps the clear inside this camera's rectangle, so that pictures of other cameras beside it
    // survive.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (camera.clear == Camera::Clear::Color) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.clear == Camera::Clear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    if (anySplit_ && shadowsReady_) {
        // The stencil holds 1 where a shadow may fall (other cameras' marks only cost).
        markProgram_.get()->use();
        // drawRects() works in whole-screen coordinates, so the viewport is widened here. The
        // scissor still confines the marks to this camera's rectangle.
        glViewport(0, 0, screen_.x, screen_.y);
        // With colour and depth writes off and no depth test, only the stencil changes: the third
        // operation stores the reference value 1 in each covered pixel.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        drawRects(shadowTiles_.rects());
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glViewport(vx, vy, vw, vh);
    }

    const glm::mat4 vp = camera.viewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Outward faces wind clockwise on screen in this left-handed frame.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // Without any light, the fixed direction, colour and ambient below take its place and the
    // shadow strength is 0.
    const Light* light = lights_.empty() ? nullptr : lights_.front();
    MeshPass pass;
    pass.viewProj = vp;
    pass.lightDir = light && light->node() ? glm::normalize(light->node()->forward())
                                           : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    pass.lightColor = light ? light->color * light->intensity : glm::vec3(0.8f);
    pass.ambient = light ? light->ambient : glm::vec3(0.45f);
    pass.shadows = shadowsReady_;
    pass.shadowStrength = light ? light->shadowStrength : 0.0f;
    pass.shadowLookup = shadowView_.lookup(shadowMap_.size());
    pass.shadowLimit = shadowView_.lookupLimit(shadowMap_.size());
    pass.bare = settings_.bare;
    programs_.beginPass(pass);
    if (shadowsReady_) {
        // The shadow map sits on unit 1 because drawMeshes() binds material textures on unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }

    drawMeshes(opaque_, 0, true, false);

    if (blending()) glEnable(GL_BLEND);
    // Alpha uses GL_ONE so that coverage adds up in a render target: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes and sprites are still hidden by opaque ones, but they write no depth and
    // so cannot cut out what is blended after them.
    glDepthMask(GL_FALSE);
    drawMeshes(transparent_, opaque_.size(), false, false);
    if (sprites_) {
        // Sprites add edge tiles only on a smoothed screen; the null tells the painter that there
        // is nothing to mark.
        sprites_->markInto(marksEdges ? &edgeTiles_ : nullptr, {vx, vy, vw, vh});
        stats_.sprites += sprites_->draw(camera, spriteItems_);
    }
    // A closed depth mask would make the next camera's depth clear do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // The next camera may render into the shadow map, and a texture must not be sampled while it
    // is being drawn to.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
