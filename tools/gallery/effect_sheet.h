// A contact sheet of the effects in motion: one row per effect, each row the same effect
// caught at a few moments of its animation (the moment written in the cell), rendered
// headless from fresh worlds with the game's own components and pictures.
//
//   EffectSheet sheet(renderer, 240);
//   sheet.renderAll();
//   sheet.save("/tmp/gallery/effects");   // effects.png, effects.txt (what each cell shows)
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"

namespace Velorin::Kivuto {

class EffectSheet {
public:
    // What a row needs: a world with a tween manager, a canvas and a camera already made.
    struct Stage {
        engine::World& world;
        engine::Node& canvas;  // canvas root, in canvas units (origin at the cell's centre)
        engine::Node& scene;   // world objects; the camera looks at the origin along +z
        engine::Camera& camera;
    };
    struct Row {
        std::string name;
        float canvasHeight = 240.0f;  // canvas units across the cell's height
        float worldHeight = 4.0f;     // world units across the cell's height
        // Builds the effect and starts it at time 0.
        std::function<void(Stage&)> build;
        std::vector<float> moments;  // seconds after the start
    };

    EffectSheet(engine::Renderer& renderer, int cell) : renderer_(renderer), cell_(cell) {}

    void add(Row row) { rows_.push_back(std::move(row)); }
    // Every effect of the game, in a row each.
    void addGameEffects();
    // Renders the rows added so far; false when the renderer drew nothing.
    bool renderAll();
    bool save(const std::string& pathStem) const;
    const std::vector<std::string>& notes() const { return notes_; }

private:
    bool renderRow(const Row& row);

    engine::Renderer& renderer_;
    int cell_;
    std::vector<Row> rows_;
    std::vector<std::vector<engine::RgbaImage>> cells_;
    std::vector<std::string> notes_;  // one line per cell
};

}  // namespace Velorin::Kivuto
