// The pictures of the effects, drawn by our own code into one atlas in the style of the play
// interface: the joining sparkle's flare and glow, the glitter particle, the GET! and
// LOADING letters (chunky strokes with a white rim), the "new" badge with its shine, and
// the stars of the miles and collection screens.
//
//   renderer.textures().addAtlas(kEffectAtlas, atlas);   // or registerEffectArt(library)
//   image->sprite = effectSprite(EffectSprite::Star);    // "Effects/Star"
//   sprite->spriteName = effectSpriteName(EffectSprite::Flare);  // world sprites: the bare name
#pragma once
#include <memory>
#include <string>

#include "engine/render/texture_atlas.h"

namespace engine {
class TextureLibrary;
}

namespace Velorin::Kivuto {

inline constexpr const char* kEffectAtlas = "Effects";

enum class EffectSprite {
    Flare, Glow, Glitter,
    GetG, GetE, GetT, GetBang,
    LoadL, LoadO, LoadA, LoadD, LoadI, LoadN, LoadG,
    NewBadge, NewWhite, NewLight,
    Star, StarEcho, StarShoot,
    Count
};

std::string effectSprite(EffectSprite sprite);  // "Effects/<name>"
const char* effectSpriteName(EffectSprite sprite);

std::shared_ptr<engine::TextureAtlas> buildEffectAtlas();
// Adds the atlas to a library once and gives it (a second call gives the first).
std::shared_ptr<const engine::TextureAtlas> registerEffectArt(engine::TextureLibrary& library);

}  // namespace Velorin::Kivuto
