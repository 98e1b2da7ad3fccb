// The pictures of the title scene, drawn by our own code into one atlas in the play
// interface's style: the logo (with its white flash and soft glow), the top bar's settings
// and sharing buttons, the more-apps button, the settings switches and their icons, pill
// buttons for words, the grown-up gate's keys and answer boxes, the review star, the
// tracking dialog's figure.
//
//   registerTitleArt(renderer.textures());
//   image->sprite = titleSprite(TitleSprite::Logo);   // "TitleUI/Logo"
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/rgba_image.h"
#include "engine/render/texture_atlas.h"

namespace engine {
class TextureLibrary;
}

namespace Velorin::Kivuto {

inline constexpr const char* kTitleAtlas = "TitleUI";

enum class TitleSprite {
    Logo, LogoWhite, LogoWhiteBlur,
    Settings, Share, MoreApps,
    ToggleTrack, ToggleLit, ToggleKnob,
    IconMusic, IconEffects, IconVibration, IconGraphics, IconVoice,
    Pill, Key, KeyErase, AnswerBox,
    ReviewStar, TrackingFigure,
    Count
};

// "TitleUI/<name>": the name an Image takes.
std::string titleSprite(TitleSprite sprite);
const char* titleSpriteName(TitleSprite sprite);

// The logo's three layers: the coloured letters, the same shapes in white, a soft white glow,
// indexed by LogoLayer. Drawn together: they share the letters' outline.
enum class LogoLayer { Colour, White, Glow };
std::array<engine::RgbaImage, 3> drawTitleLogo();
inline constexpr int kLogoWidth = 1080;  // room around the letters for the glow
inline constexpr int kLogoHeight = 440;

std::shared_ptr<engine::TextureAtlas> buildTitleAtlas();
// Adds the atlas to a library once (a second call keeps the first).
void registerTitleArt(engine::TextureLibrary& library);

}  // namespace Velorin::Kivuto
