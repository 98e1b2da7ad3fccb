// Draws a World on the current GL context: every active MeshRenderer, Sprite and
// ParticleEmitter of the persistent root and the scene from each active camera (in depth
// order), then the canvases. Meshes that share mesh and material draw as one instanced call; meshes outside
// the view are culled. High quality adds shadows and anti-aliasing (FXAA).
//
//   engine::Renderer renderer;
//   if (!renderer.init()) Log::error(renderer.error());  // with the window's context current
//   renderer.setScreenSize(window.drawableSize());
//   renderer.render(world);          // or as a WorldSystem: world.addSystem(&renderer)
//   renderer.stats().drawCalls;
//
// Render-to-image: renderer.renderToImage(subtreeRoot, camera, 256, 128, image).
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/gpu_texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_target.h"
#include "engine/render/screen_tiles.h"
#include "engine/render/shadow_map.h"
#include "engine/render/shadow_view.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/texture_library.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Sprite;
class CanvasPainter;
class SpritePainter;

struct RenderSettings {
    bool antialiasing = false;  // the post-processing switch (FXAA)
    bool shadows = false;
    // Texels across the whole shadowed area; the map itself holds only what a view needs.
    int shadowMapSize = 2048;
    float shadowDistance = 80.0f;  // half-size of the shadowed area around the camera's view
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  // when no camera draws
    // Every triangle of the frame once in a flat colour: no lighting, textures, blending,
    // shadows or anti-aliasing. The floor under what the frame's geometry can cost
    // (benchmarks measure the real frame against it).
    bool bare = false;
    // Shadows are looked up and edges smoothed only where a shadow may fall or an edge may
    // be; on, every pixel pays for both (tests compare the two pictures).
    bool fullScreenPasses = false;
    // The two quality levels of the settings screen.
    static RenderSettings high() { return {true, true}; }
    static RenderSettings low() { return {}; }
};

class Renderer : public WorldSystem {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current OpenGL ES 3.0 context; false with error() otherwise.
    bool init();
    void shutdown();
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void setScreenSize(glm::ivec2 pixels) { screen_ = glm::max(pixels, glm::ivec2(1)); }
    glm::ivec2 screenSize() const { return screen_; }
    RenderSettings& settings() { return settings_; }
    const RenderStats& stats() const { return stats_; }
    TextureLibrary& textures() { return library_; }
    // The default font for canvas texts (and anything else that draws text), and fonts
    // that texts name; a name nobody added falls back to the default.
    void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    void addFont(std::string name, std::shared_ptr<Font> font);
    Font* font() const { return font_.get(); }
    Font* font(std::string_view name) const;

    // Off: frames are not drawn (a run whose frames nobody sees); cameras still get the
    // screen size. On by default.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    long long framesDrawn() const { return framesDrawn_; }

    // A whole frame to the screen (default framebuffer). With a camera, only that camera.
    void render(World& world, Camera* camera);
    void render(World& world) override { render(world, nullptr); }
    // Draws a subtree with one camera into an image of the given size (rows top-down,
    // transparent where nothing was drawn when the camera's clear colour is).
    bool renderToImage(Node& root, Camera& camera, int width, int height, RgbaImage& out);
    // Waits until the GPU has finished the frame (benchmarks).
    void finish() const;
    // The screen's pixels, rows top-down (before swapping).
    void readScreen(RgbaImage& out) const;

    // Used by the canvas painter.
    GLuint textureFor(const RgbaImage& image) { return textures_.get(image); }
    GLuint whiteTexture() const { return white_; }
    QuadBatch& quads() { return quads_; }
    // The quad program for plain or outlined quads in this frame (the plain one when the
    // other does not build).
    GlProgram& quadProgram(bool outlined);
    // Builds every program now, which are otherwise built when first needed (tests: each
    // must compile); false with error().
    bool buildAllPrograms();
    bool blending() const { return !settings_.bare; }

private:
    struct MeshItem {
        const MeshRenderer* renderer;
        const Node* node;
        // Filled while the draw list is built: the uploaded mesh and its world box.
        const GpuMesh* mesh = nullptr;
        glm::vec3 centre{0.0f}, extent{0.0f};
        bool drawable = false;  // in the camera's layers and uploaded
    };
    // How a mesh takes shadows: none can fall on it, it looks them up, or it is large and
    // only partly where they may fall, so it draws twice: looking them up where the stencil
    // marks, plainly elsewhere.
    enum Shading : std::uint64_t { kPlain = 0, kShadowed = 1, kSplit = 2 };
    struct DrawItem {
        // Material, then mesh, then shading: the draw order stays that of material and mesh
        // (surfaces that meet at equal depth keep which one shows), each run one shading.
        std::uint64_t key;
        const GpuMesh* mesh;
        std::uint32_t material;
        glm::mat4 model;
        float distance;
        glm::ivec4 screen{0};  // the pixels its box covers
    };
    static std::uint64_t drawKey(std::uint32_t material, std::uint32_t mesh) {
        return static_cast<std::uint64_t>(material) << 34 | static_cast<std::uint64_t>(mesh) << 2;
    }
    struct MaterialHash {
        std::size_t operator()(const Material& m) const;
    };
    struct MaterialEq {
        bool operator()(const Material& a, const Material& b) const;
    };

    void collect(Node& node);
    void sizeCameras(Node& node);
    void renderCamera(Camera& camera, const RenderTarget* target, glm::ivec2 size);
    // The viewport lies in a target (or the screen) of that size.
    void buildDrawList(const Camera& camera, const glm::ivec4& viewport, glm::ivec2 size, bool toScreen);
    void markShadows(const glm::mat4& viewProj, const glm::ivec4& viewport, glm::ivec2 size, float floorY, bool marksEdges);
    // Splittable: large meshes partly under shadows may draw twice through the stencil.
    void planShading(std::vector<DrawItem>& list, bool splittable);
    // The rectangles (window pixels) as quads with the program in use.
    void drawRects(const std::vector<glm::ivec4>& rects);
    void drawMeshes(const std::vector<DrawItem>& list, std::size_t firstInstance, bool merge, bool shadowPass);
    bool shadowsWanted() const;
    void renderShadows();
    std::uint32_t materialId(const Material& m);
    void bindInstances(std::size_t first);
    void drawCanvases(World& world);

    bool ready_ = false;
    bool drawing_ = true;
    long long framesDrawn_ = 0;
    std::string error_;
    glm::ivec2 screen_{1280, 720};
    RenderSettings settings_;
    RenderStats stats_;
    TextureLibrary library_;
    std::shared_ptr<Font> font_;
    std::vector<std::pair<std::string, std::shared_ptr<Font>>> fonts_;

    MeshPrograms programs_;
    GlProgram quadProgram_;
    LazyProgram shadowProgram_;
    LazyProgram quadOutlineProgram_;
    LazyProgram fxaaProgram_;
    LazyProgram flatQuadProgram_;
    LazyProgram markProgram_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    QuadBatch quads_;
    RenderTarget sceneTarget_;
    ShadowMap shadowMap_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint white_ = 0;
    GLuint rectBuffer_ = 0;
    GLuint rectVao_ = 0;
    std::size_t rectCapacity_ = 0;
    std::size_t rectUsed_ = 0;  // bytes of it this frame has written
    std::vector<glm::vec2> rectVertices_;
    bool stencil_ = false;  // the screen has a stencil buffer
    std::uint64_t frame_ = 0;

    // Per-frame lists, reused so a steady frame does not allocate.
    std::vector<MeshItem> meshItems_;
    std::vector<SpriteItem> spriteItems_;
    std::vector<Camera*> cameras_;
    std::vector<const Light*> lights_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<DrawItem> casters_;
    const Camera* currentCamera_ = nullptr;
    std::vector<glm::mat4> instances_;
    std::vector<Material> materials_;
    std::unordered_map<Material, std::uint32_t, MaterialHash, MaterialEq> materialIds_;
    ShadowView shadowView_;
    bool shadowsPlanned_ = false;  // the view has receivers in the shadowed area
    bool shadowsReady_ = false;
    bool antialiasFrame_ = false;  // this frame smooths the screen's edges
    bool anySplit_ = false;
    ScreenTiles edgeTiles_;     // where the screen's picture may have edges to smooth
    ScreenTiles shadowTiles_;   // where, for the camera drawing, a shadow may fall
    std::unique_ptr<CanvasPainter> canvas_;
    std::unique_ptr<SpritePainter> sprites_;
};

}  // namespace engine
