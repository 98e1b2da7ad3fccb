// Named pictures packed into one texture page at start-up.
//
//   auto atlas = std::make_shared<engine::TextureAtlas>();
//   atlas->add("Coupler_01", drawCoupler());          // RgbaImage made by our code
//   atlas->add("Frame", drawFrame(), {8, 8, 8, 8});   // nine-slice border (l, t, r, b) in pixels
//   atlas->build();
//   const engine::AtlasRegion* r = atlas->find("Coupler_01");
//
// Texture coordinates have their origin at the top-left of the page (rows top-down).
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/rgba_image.h"
#include "engine/render/string_hash.h"

namespace engine {

struct AtlasRegion {
    std::string name;
    glm::ivec4 rect{0};    // x, y, w, h in page pixels
    glm::vec4 uv{0.0f};    // u0, v0 (top-left), u1, v1 (bottom-right)
    glm::ivec4 border{0};  // nine-slice insets: left, top, right, bottom
    glm::ivec2 size() const { return {rect.z, rect.w}; }
};

class TextureAtlas {
public:
    // Adding a name twice replaces the earlier picture.
    void add(std::string name, RgbaImage image, glm::ivec4 border = glm::ivec4(0));
    // Packs everything added into one page no larger than maxSize on a side; false when the
    // pictures do not fit (the atlas is then empty, its pictures kept for another try). A
    // page made hands the pictures over: a later build packs only what was added since.
    bool build(int maxSize = 4096, int padding = 2);
    bool built() const { return !page_.empty(); }

    const AtlasRegion* find(std::string_view name) const;
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const RgbaImage& image() const { return page_; }

private:
    struct Pending {
        std::string name;
        RgbaImage image;
        glm::ivec4 border;
    };
    std::vector<Pending> pending_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
    RgbaImage page_;
};

}  // namespace engine
