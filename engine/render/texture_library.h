// Textures and atlases by name, for materials ("Ground") and canvas images ("ui/Button",
// or a bare sprite name searched in every atlas in the order they were added).
//
//   renderer.textures().addAtlas("ui", uiAtlas);
//   renderer.textures().addImage("Ground", std::make_shared<engine::RgbaImage>(grass));
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/rgba_image.h"
#include "engine/render/texture_atlas.h"

namespace engine {

struct SpriteLookup {
    const TextureAtlas* atlas = nullptr;
    const AtlasRegion* region = nullptr;
    explicit operator bool() const { return region != nullptr; }
};

class TextureLibrary {
public:
    void addImage(std::string name, std::shared_ptr<const RgbaImage> image);
    void addAtlas(std::string name, std::shared_ptr<const TextureAtlas> atlas);
    void clear();

    // A whole picture: a named image, else the page of a named atlas; null when unknown.
    const RgbaImage* image(std::string_view name) const;
    std::shared_ptr<const TextureAtlas> atlas(std::string_view name) const;
    // "atlas/sprite" or a bare sprite name (first atlas that has it).
    SpriteLookup sprite(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<const RgbaImage>>> images_;
    std::vector<std::pair<std::string, std::shared_ptr<const TextureAtlas>>> atlases_;
};

}  // namespace engine
