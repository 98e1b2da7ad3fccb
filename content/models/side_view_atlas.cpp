/*
 * Renders a row of models side-on into one wide, supersampled image per pass and cuts it into one
 * atlas picture per shot. Each pass builds a temporary scene with its cells lined up along z, gets
 * light and camera from stage, renders, and lets downsample shrink each cell's columns.
 * renderSideViews repeats single passes, feeding each returned index back in as the next start;
 * other callers can spread the passes out the same way. When a render fails, pictures added by
 * earlier passes stay in the atlas.
 */
#include "content/models/side_view_atlas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace Velorin::Kivuto {
namespace {

// Averages each square of factor x factor pixels, colour weighted by coverage, so edges
// blend into transparency without a dark fringe.
void downsample(const engine::RgbaImage& big, int factor, int x0, int width, engine::RgbaImage& out) {
    const int h = big.height() / factor;
    out.resize(width, h);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec3 c(0.0f);
            float a = 0.0f;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    // x0 and width count output pixels, so the source column is scaled by factor
                    // after x0 is added.
                    const engine::Rgba8 p = big.at((x0 + x) * factor + dx, y * factor + dy);
                    const float pa = p.a / 255.0f;
                    c += glm::vec3(p.r, p.g, p.b) * pa;
                    a += pa;
                }
            // Colour is divided by the summed coverage but alpha by the pixel count. With factor
            // 2, one opaque red pixel and three clear ones give full red at alpha 64, not a dark
            // red. A fully clear square skips the division by zero.
            const glm::vec3 col = a > 0.0f ? c / a : glm::vec3(0.0f);
            out.set(x, y, {static_cast<std::uint8_t>(col.r + 0.5f), static_cast<std::uint8_t>(col.g + 0.5f),
                           static_cast<std::uint8_t>(col.b + 0.5f), static_cast<std::uint8_t>(a / n * 255.0f + 0.5f)});
        }
}

// Light from the viewer's side and above; an orthographic camera looking west at the
// models' right side (their +z to the right), framed to the picture frame.
engine::Camera* stage(engine::Node& root, const SideViewFrame& frame, int widthPx) {
    engine::Node* sun = root.addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->shadows = false;
    light->ambient = {0.5f, 0.52f, 0.58f};
    sun->setPosition({6.0f, 8.0f, -3.0f});
    sun->lookAt({0.0f, 0.0f, 0.0f});
    // The frame's extents become world heights around y = 0. With below 1, above 3 and a scale of
    // 1 they run from -1 to 3, so the eye sits at height 1 with a half height of 2.
    const float bottom = -frame.below * frame.worldPerUnit, top = frame.above * frame.worldPerUnit;
    const float middle = (bottom + top) * 0.5f;
    engine::Node* eye = root.addChild("Camera");
    eye->setPosition({20.0f, middle, 0.0f});
    eye->lookAt({0.0f, middle, 0.0f});
    auto* cam = eye->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = (top - bottom) * 0.5f;
    cam->nearClip = 1.0f;
    cam->farClip = 40.0f;
    // Zero alpha makes the background count as no coverage in downsample.
    cam->clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
    cam->setScreenSize(widthPx, frame.heightPixels());
    return cam;
}

}  // namespace

std::optional<std::size_t> renderSideViewsFrom(engine::Renderer& renderer, const engine::TemplateRegistry& templates,
                                               const std::vector<SideViewShot>& shots, float width,
                                               const SideViewFrame& frame, const SideViewOptions& options,
                                               engine::TextureAtlas& into, std::size_t from, int maxPasses) {
    const int ss = std::max(1, options.supersample);
    // At least one cell per pass, or first would never advance.
    const auto perPass = static_cast<std::size_t>(std::max(1, options.cellsPerPass));
    const int cellPx = frame.pixels(width);
    // Spacing is worked back from the cell's pixel width, not from width itself, so that the
    // models line up with the columns cut out below.
    const float cellWorld = cellPx / frame.pixelsPerUnit * frame.worldPerUnit;
    std::size_t first = from;
    for (int pass = 0; pass < maxPasses && first < shots.size(); ++pass, first += perPass) {
        const int cells = static_cast<int>(std::min(perPass, shots.size() - first));
        engine::Node root("SideViews");
        for (int k = 0; k < cells; ++k) {
            const SideViewShot& shot = shots[first + k];
            engine::Node* cell = root.addChild(shot.name);
            // Centres the row on the camera: three cells sit at -1, 0 and 1 cell widths, two at
            // -0.5 and 0.5.
            cell->setLocalPosition({0.0f, 0.0f, (k - (cells - 1) * 0.5f) * cellWorld});
            for (const std::string& t : shot.templates) {
                engine::Node* model = templates.instantiate(t, cell);
                // A template that yields no model is passed over, and the rest of the cell is
                // still drawn.
                if (model && shot.posed && options.pose) options.pose(*model, shot);
            }
        }
        // The camera gets the size before supersampling; the image is ss times larger both ways,
        // so the aspect ratio agrees.
        engine::Camera* cam = stage(root, frame, cells * cellPx);
        engine::RgbaImage big;
        if (!renderer.renderToImage(root, *cam, cells * cellPx * ss, frame.heightPixels() * ss, big)) return std::nullopt;
        for (int k = 0; k < cells; ++k) {
            engine::RgbaImage picture;
            downsample(big, ss, k * cellPx, cellPx, picture);
            into.add(shots[first + k].name, std::move(picture));
        }
    }
    // first moves by a whole pass even when the last one is short: 10 shots at 4 per pass end at
    // 12, returned as 10.
    return std::min(first, shots.size());
}

bool renderSideViews(engine::Renderer& renderer, const engine::TemplateRegistry& templates,
                     const std::vector<SideViewShot>& shots, float width, const SideViewFrame& frame,
                     const SideViewOptions& options, engine::TextureAtlas& into, int* passes) {
    for (std::size_t next = 0; next < shots.size();) {
        const auto drawn = renderSideViewsFrom(renderer, templates, shots, width, frame, options, into, next, 1);
        if (!drawn) return false;
        next = *drawn;
        // The count is added to whatever the caller passed in, so it must be initialised; a failed
        // pass is not counted.
        if (passes) ++*passes;
    }
    return true;
}

}  // namespace Velorin::Kivuto
