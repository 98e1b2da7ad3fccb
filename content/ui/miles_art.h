// The pictures of the miles screen and the collection book, drawn by our own code into one
// atlas in the style of the play interface: the dialog board and title ribbon, the miles
// gauge with its bubble, the round picture buttons, the reward button and its shine, the
// roulette's wheel, rim, pointer and lit piece, the book's cards, stamp, tag and tape; and
// the result page's pictures under the names the miles screen picks them by: the sunburst
// behind a won train in its rarity's colour ("effect_sunburst01_m_focus_yellow") and the
// four "get" letters in each colour, Japanese and Latin ("gtxt_train_get_pink_g_jp").
//
//   registerMilesArt(renderer.textures());
//   image->sprite = milesSprite(MilesSprite::Board);                 // "MilesUI/Board"
//   image->sprite = milesPicture("effect_sunburst01_m_focus_pink");  // "MilesUI/effect_..."
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture_atlas.h"

namespace engine {
class TextureLibrary;
}

namespace Velorin::Kivuto {

inline constexpr const char* kMilesAtlas = "MilesUI";

enum class MilesSprite {
    Board, TitleRibbon, GaugeFrame, GaugeBar, GaugeFlash, GaugeGoal, Bubble, HandleBubble,
    BtnBack, BtnCollection, BtnClose, BtnPrev, BtnNext, BtnStop, BtnStopDisable,
    BtnReward, RewardWhite, RewardLight,
    Wheel, WheelRim, PieceLight, Pointer,
    StarOn, StarOff, Card, Stamp, Tag, Tape,
    Flare1, Flare3, Flare4,
    Count
};

const char* milesSpriteName(MilesSprite sprite);
std::string milesSprite(MilesSprite sprite);     // "MilesUI/<name>"
std::string milesPicture(std::string_view name);  // "MilesUI/<name>", for the result pictures

// The names of the result pictures the atlas holds: three sunbursts and 24 letters.
std::vector<std::string> milesResultPictureNames();

std::shared_ptr<engine::TextureAtlas> buildMilesAtlas();
// The same a piece at a time, for spreading the drawing over frames: every sprite and every
// colour of result pictures added, then packed, gives what buildMilesAtlas gives.
void addMilesPicture(engine::TextureAtlas& atlas, MilesSprite sprite);
int milesResultColours();
void addMilesResultPictures(engine::TextureAtlas& atlas, int colour);
bool packMilesAtlas(engine::TextureAtlas& atlas);
// Adds the atlas to a library once and gives it (a second call gives the first).
std::shared_ptr<const engine::TextureAtlas> registerMilesArt(engine::TextureLibrary& library);

// Drawn in miles_result_art.cpp: the sunbursts, the letters and the flare pictures.
void addMilesResultPictures(engine::TextureAtlas& atlas);
engine::RgbaImage drawMilesFlare(MilesSprite flare);

}  // namespace Velorin::Kivuto
