// Renders templates one by one into cells of contact sheets: each model framed from the
// same three-quarter angle on a light background, a cell with nothing drawn marked red, so
// that a missing or broken model shows at a glance.
//
//   ContactSheet sheet(renderer, registry, 6, 192);
//   sheet.add("S0");  ...
//   sheet.save("/tmp/gallery/track");   // track_1.png, track_1.txt (cell names and sizes), ...
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"

namespace Velorin::Kivuto {

class ContactSheet {
public:
    ContactSheet(engine::Renderer& renderer, const engine::TemplateRegistry& registry, int columns, int cell)
        : renderer_(renderer), registry_(registry), columns_(columns), cell_(cell) {}

    // Renders one template into the next cell, posed by pose when given; false when it
    // drew nothing.
    bool add(const std::string& name, const std::function<void(engine::Node&)>& pose = {});
    // Writes the sheets (up to rows x columns cells each) and their name lists.
    bool save(const std::string& pathStem, int rows = 6) const;
    const std::vector<std::string>& empty() const { return empty_; }
    // Where the camera looks from, relative to the model (front-left and above by default).
    void setViewDirection(const glm::vec3& d) { view_ = d; }

private:
    engine::Renderer& renderer_;
    const engine::TemplateRegistry& registry_;
    int columns_, cell_;
    glm::vec3 view_{-0.8f, 0.65f, -1.0f};
    std::vector<engine::RgbaImage> cells_;
    std::vector<std::string> names_;
    std::vector<std::string> sizes_;  // " (x x y x z)" of what each cell drew, world units
    std::vector<std::string> empty_;
};

}  // namespace Velorin::Kivuto
