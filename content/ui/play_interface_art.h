// The pictures of the play-scene interface, drawn by our own code into one atlas: big round
// picture buttons for small hands (accelerator, brake, zoom, camera target, vibration,
// return), the orbit joystick, the speed gauge and its needle, the return dialog with its
// yes / no pictures, the tap burst's star and sparks, and the notice that saving failed
// (the toy box crossed out). Nothing needs reading.
//
//   renderer.textures().addAtlas(kPlayInterfaceAtlas, buildPlayInterfaceAtlas());
//   image->sprite = playSprite(PlaySprite::Accel);   // "PlayUI/BtnAccel"
#pragma once
#include <memory>
#include <string>

#include "engine/render/texture_atlas.h"

namespace engine {
class TextureLibrary;
}

namespace Velorin::Kivuto {

inline constexpr const char* kPlayInterfaceAtlas = "PlayUI";

enum class PlaySprite {
    Accel, Brake, ZoomIn, ZoomOut, CameraForward, CameraBack, Vibrate, Return,
    JoystickBase, JoystickKnob, GaugeFace, GaugeNeedle,
    DialogFrame, DialogHome, Yes, No,
    TapStar, SparkWhite, SparkBlue,
    SaveFailed,
    Count
};

// "PlayUI/<name>": the name an Image takes.
std::string playSprite(PlaySprite sprite);
const char* playSpriteName(PlaySprite sprite);

std::shared_ptr<engine::TextureAtlas> buildPlayInterfaceAtlas();
// Adds the atlas to a library once (a second call keeps the first).
void registerPlayInterfaceArt(engine::TextureLibrary& library);

}  // namespace Velorin::Kivuto
