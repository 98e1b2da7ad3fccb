/*
 * Copies an atlas's region names into a flat list and searches it front to back.
 */
#include "presentation/sprite_atlas_cache.h"

namespace Velorin::Kivuto {

SpriteAtlasCache SpriteAtlasCache::fromAtlas(std::shared_ptr<const engine::TextureAtlas> atlas) {
    SpriteAtlasCache cache;
    if (!atlas) return cache;
    // Each entry shares ownership, keeping the atlas alive with it.
    for (const engine::AtlasRegion& r : atlas->regions()) cache.spriteCache.push_back({r.name, atlas});
    return cache;
}

const SpriteAtlasCache::Picture* SpriteAtlasCache::GetSprite(std::string_view spriteName) const {
    // The returned pointer holds only until spriteCache changes.
    for (const Picture& p : spriteCache)
        if (p.name == spriteName) return &p;
    return nullptr;
}

}  // namespace Velorin::Kivuto
