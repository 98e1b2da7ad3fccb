// The pictures of the creation scene, drawn by our own code into one atlas in the style of
// the play interface: big round picture buttons (make a train, sort the trains, done, back,
// up, down, throw away, go, page back and forward), the header and footer bands, the
// background grid, the rail under each stored train, the car chooser's cell and its two
// titles (a first car; one car more), the scrollbar and the eight stage cards. Nothing
// needs reading.
//
//   registerCreationArt(renderer.textures());            // once per run
//   image->sprite = creationSprite(CreationSprite::Go);  // "CreationUI/BtnGo"
#pragma once
#include <memory>
#include <string>

#include "engine/render/texture_atlas.h"

namespace engine {
class TextureLibrary;
}

namespace Velorin::Kivuto {

inline constexpr const char* kCreationAtlas = "CreationUI";

enum class CreationSprite {
    Create, Edit, Complete, Back, Up, Down, Delete, Go, PagePrev, PageNext,
    HeaderBar, FooterBar, Grid, RailRow, ScrollTrack, ScrollHandle, ChooserCell,
    TitleFirst, TitleNext, TitleCreate,
    Stage1, Stage2, Stage3, Stage4, Stage5, Stage6, Stage7, Stage8,
    Count
};

inline constexpr int kGridCell = 60;       // the grid's pattern repeats every 60 canvas units
inline constexpr int kGridTile = 240;      // one tile of the grid, four cells wide
// The rail under a stored train is drawn for cars at this many picture pixels per editor
// unit (the list's trains are drawn smaller than the composing train).
inline constexpr float kRailRowPixelsPerUnit = 56.0f;
inline constexpr float kRailRowWidthUnits = 26.0f;

std::string creationSprite(CreationSprite sprite);  // "CreationUI/<name>"
const char* creationSpriteName(CreationSprite sprite);
CreationSprite stageCardSprite(int stageNumber);    // 1..8

std::shared_ptr<engine::TextureAtlas> buildCreationAtlas();
// The same one picture at a time, for spreading the drawing over frames: every sprite added,
// then packed with packCreationAtlas, gives what buildCreationAtlas gives.
void addCreationPicture(engine::TextureAtlas& atlas, CreationSprite sprite);
bool packCreationAtlas(engine::TextureAtlas& atlas);
// Adds the atlas to a library once and gives it (a second call gives the first).
std::shared_ptr<const engine::TextureAtlas> registerCreationArt(engine::TextureLibrary& library);

}  // namespace Velorin::Kivuto
