/*
 * Keeps shared images and atlases in two lists, in the order they were added, and resolves names
 * by walking them. Adding a known name swaps the value in place, so its position in the search
 * stays. The raw pointers that lookups return do not keep anything alive: replacing or clearing an
 * entry can end them unless the caller holds its own share.
 */
#include "engine/render/texture_library.h"

namespace engine {

void TextureLibrary::addImage(std::string name, std::shared_ptr<const RgbaImage> image) {
    for (auto& [n, img] : images_)
        if (n == name) {
            img = std::move(image);
            return;
        }
    images_.emplace_back(std::move(name), std::move(image));
}

void TextureLibrary::addAtlas(std::string name, std::shared_ptr<const TextureAtlas> atlas) {
    for (auto& [n, a] : atlases_)
        if (n == name) {
            a = std::move(atlas);
            return;
        }
    atlases_.emplace_back(std::move(name), std::move(atlas));
}

void TextureLibrary::clear() {
    images_.clear();
    atlases_.clear();
}

const RgbaImage* TextureLibrary::image(std::string_view name) const {
    // A named image ends the search even when its pointer is null, so an atlas of the same name is
    // then not tried.
    for (auto& [n, img] : images_)
        if (n == name) return img.get();
    for (auto& [n, a] : atlases_)
        if (n == name && a) return &a->image();
    return nullptr;
}

std::shared_ptr<const TextureAtlas> TextureLibrary::atlas(std::string_view name) const {
    for (auto& [n, a] : atlases_)
        if (n == name) return a;
    return nullptr;
}

SpriteLookup TextureLibrary::sprite(std::string_view name) const {
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view atlasName = name.substr(0, slash);
        const std::string_view spriteName = name.substr(slash + 1);
        for (auto& [n, a] : atlases_)
            if (n == atlasName && a)
                if (const AtlasRegion* r = a->find(spriteName)) return {a.get(), r};
    }
    // Also reached when the part before the slash led nowhere, so a sprite whose own name contains
    // a slash is still found.
    for (auto& [n, a] : atlases_)
        if (a)
            if (const AtlasRegion* r = a->find(name)) return {a.get(), r};
    return {};
}

}  // namespace engine
