// A named list of pictures with lookup by name: a data asset, not a scene object. The
// first picture of that exact name wins.
//
//   SpriteAtlasCache cache = SpriteAtlasCache::fromAtlas(atlas);
//   if (const auto* p = cache.GetSprite("Star")) image->sprite = p->name;
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

class SpriteAtlasCache {
public:
    struct Picture {
        std::string name;
        std::shared_ptr<const engine::TextureAtlas> atlas;  // where the picture lives
        const engine::AtlasRegion* region() const { return atlas ? atlas->find(name) : nullptr; }
    };

    std::vector<Picture> spriteCache;

    // Every picture of an atlas, in the atlas's order.
    static SpriteAtlasCache fromAtlas(std::shared_ptr<const engine::TextureAtlas> atlas);
    // None when no picture has this name.
    const Picture* GetSprite(std::string_view spriteName) const;
};

}  // namespace Velorin::Kivuto
