// What every picture set of the interface does alike: a picture's name from the set's
// table (empty for a number past its end), the whole set drawn into one atlas, and the
// atlas registered once with the renderer's textures (a second call hands back the first).
//
//   const char* playSpriteName(PlaySprite s) { return artSpriteName(kNames, s); }
//   auto atlas = buildArtAtlas(playSpriteName, draw, borderOf, 2048);
//   return registerArtAtlas(library, kPlayInterfaceAtlas, buildPlayInterfaceAtlas);
#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/texture_atlas.h"
#include "engine/render/texture_library.h"

namespace Velorin::Kivuto {

template <class Sprite, std::size_t N>
const char* artSpriteName(const char* const (&names)[N], Sprite sprite) {
    const int i = static_cast<int>(sprite);
    return i >= 0 && i < static_cast<int>(Sprite::Count) ? names[i] : "";
}

// Every picture of the set under its name, with the nine-slice border border(sprite) gives;
// not built yet, so a set can add pictures of its own first.
template <class Sprite, class Draw, class Border>
void addArtPictures(engine::TextureAtlas& atlas, const char* (*name)(Sprite), Draw draw, Border border) {
    for (int i = 0; i < static_cast<int>(Sprite::Count); ++i) {
        const auto s = static_cast<Sprite>(i);
        atlas.add(name(s), draw(s), border(s));
    }
}

template <class Sprite, class Draw, class Border>
std::shared_ptr<engine::TextureAtlas> buildArtAtlas(const char* (*name)(Sprite), Draw draw, Border border,
                                                    int maxSize) {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    addArtPictures(*atlas, name, draw, border);
    atlas->build(maxSize);
    return atlas;
}

template <class Build>
std::shared_ptr<const engine::TextureAtlas> registerArtAtlas(engine::TextureLibrary& library, const char* atlasName,
                                                             Build build) {
    if (auto kept = library.atlas(atlasName)) return kept;
    std::shared_ptr<const engine::TextureAtlas> atlas = build();
    library.addAtlas(atlasName, atlas);
    return atlas;
}

}  // namespace Velorin::Kivuto
