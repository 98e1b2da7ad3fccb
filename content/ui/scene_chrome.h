// What every scene's canvas carries over its own layout: the pool of tap bursts (over
// everything, never taking touches) and the cover the scene changes behind. The cover is a
// sky of the interface's colour; for the loading scene it holds a little train and the ten
// letters "LOADING..." that the transition sets bobbing and hopping (hidden elsewhere).
// Only layout and pictures live here; the scene's controller attaches the behaviour.
//
//   TapEffects* taps = buildTapEffectPool(*canvasRoot);
//   CoverLayout cover = buildCoverLayout(*canvasRoot);     // last: it lies over everything
//   Transition* t = Transition::attach(cover);
#pragma once
#include <array>
#include <string>

#include "engine/core/node.h"

namespace engine {
class RectTransform;
class TextureLibrary;
}  // namespace engine

namespace Velorin::Kivuto {

class TapEffects;

inline constexpr int kTapEffectPool = 8;
inline constexpr int kCoverLetters = 10;
inline constexpr const char* kCoverAtlas = "CoverUI";

struct CoverLayout {
    engine::Node* root = nullptr;  // "Transition": full screen, an opacity group, opaque
    engine::RectTransform* train = nullptr;  // "Train", transparent until the loading animation
    engine::RectTransform* text = nullptr;   // "Text", the same
    std::array<engine::RectTransform*, kCoverLetters> words{};  // its letters, left to right
};

engine::Node* buildTapEffect(engine::Node& parent, const char* name = "TapEffect");
TapEffects* buildTapEffectPool(engine::Node& canvasRoot, int size = kTapEffectPool);
CoverLayout buildCoverLayout(engine::Node& canvasRoot);

// The cover's pictures ("CoverUI/LoadingTrain"), added to a library once.
void registerCoverArt(engine::TextureLibrary& library);
std::string coverTrainSprite();

}  // namespace Velorin::Kivuto
