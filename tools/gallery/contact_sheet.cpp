/*
 * Builds a small throwaway scene for each template, frames the model by its bounds and keeps the
 * picture until save() lays the pictures out in numbered grids. cells_, names_ and sizes_ run in
 * parallel, so add() appends one entry to each even when the template is unknown or empty. save()
 * reads them by the same index and may be called again, since it changes nothing in the sheet.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "content/models/stage_preview.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace Velorin::Kivuto {

bool ContactSheet::add(const std::string& name, const std::function<void(engine::Node&)>& pose) {
    auto root = std::make_unique<engine::Node>("Shot");
    engine::Node* model = registry_.instantiate(name, root.get());
    // Posed before the bounds are measured, so that the framing fits the model as posed.
    if (model && pose) pose(*model);
    engine::Node* sun = root->addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->ambient = {0.5f, 0.54f, 0.62f};
    sun->setEulerAngles({50.0f, -35.0f, 0.0f});
    engine::Node* camNode = root->addChild("Camera");
    auto* cam = camNode->addComponent<engine::Camera>();
    cam->fieldOfView = 30.0f;
    cam->clearColor = {0.93f, 0.95f, 0.98f, 1.0f};

    engine::RgbaImage img;
    bool drew = false;
    if (model) {
        const engine::Bounds b = worldBounds(*model);
        // Frames the sphere around the bounds, so the model fits from any view direction. Sine,
        // not tangent, makes the view cone touch that sphere: r = 2 at 30 degrees gives 2 / sin 15
        // = 7.73 units, with clip planes at 3.73 and 11.73. The 0.5 floor keeps the camera off its
        // own target when the bounds are empty.
        const float r = std::max(0.5f, 0.5f * glm::length(b.size()));
        const float dist = r / std::sin(glm::radians(cam->fieldOfView * 0.5f));
        camNode->setPosition(b.center() + glm::normalize(view_) * dist);
        camNode->lookAt(b.center());
        cam->nearClip = std::max(0.05f, dist - r * 2.0f);
        cam->farClip = dist + r * 2.0f;
        cam->setScreenSize(cell_, cell_);
        renderer_.renderToImage(*root, *cam, cell_, cell_, img);
        drew = glm::length(b.size()) > 0.0f;
        char size[64];
        std::snprintf(size, sizeof size, " (%.1f x %.1f x %.1f)", b.size().x, b.size().y, b.size().z);
        sizes_.push_back(size);
    }
    if (img.empty()) img.resize(cell_, cell_, {255, 255, 255, 255});
    // names_ has not grown yet for this cell, hence the + 1: a blank size is added just when no
    // model was measured.
    if (sizes_.size() < names_.size() + 1) sizes_.push_back("");
    if (!drew) {
        img.fillRect(0, 0, cell_, cell_, {230, 40, 40, 255});
        empty_.push_back(name);
    }
    // A thin frame between cells.
    for (int i = 0; i < cell_; ++i) {
        img.set(i, 0, {120, 120, 130, 255});
        img.set(0, i, {120, 120, 130, 255});
    }
    cells_.push_back(std::move(img));
    names_.push_back(name);
    return drew;
}

// rows and columns_ must be positive. With 6 columns and 6 rows, 40 cells give a full sheet of 36
// and a second one of 4, cut to (4 + 5) / 6 = 1 row. No cells means no files and a true result.
bool ContactSheet::save(const std::string& stem, int rows) const {
    const int perSheet = columns_ * rows;
    bool ok = true;
    for (int first = 0, sheet = 1; first < static_cast<int>(cells_.size()); first += perSheet, ++sheet) {
        const int count = std::min(perSheet, static_cast<int>(cells_.size()) - first);
        const int usedRows = (count + columns_ - 1) / columns_;
        engine::RgbaImage out(columns_ * cell_, usedRows * cell_, {255, 255, 255, 255});
        const std::string base = stem + "_" + std::to_string(sheet);
        std::string text;
        for (int i = 0; i < count; ++i) {
            out.blit(cells_[first + i], (i % columns_) * cell_, (i / columns_) * cell_);
            text += "row " + std::to_string(i / columns_ + 1) + " col " + std::to_string(i % columns_ + 1) + ": " +
                    names_[first + i] + sizes_[first + i] + "\n";
        }
        {
            // The inner block closes the stream before the rename, so the list appears under its
            // final name with its text flushed.
            std::ofstream list(base + ".txt.tmp", std::ios::binary);
            list << text;
            ok = static_cast<bool>(list) && ok;
        }
        std::error_code ec;
        std::filesystem::rename(base + ".txt.tmp", base + ".txt", ec);
        ok = !ec && out.savePng(base + ".png") && ok;
    }
    return ok;
}

}  // namespace Velorin::Kivuto
