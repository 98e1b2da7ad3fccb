// Our own advertising, drawn by our code: the layouts of the house ads backend as templates.
//   "HouseAdBanner"        a strip for the bottom of the screen: rails and a little train
//   "HouseAdInterstitial"  a full-screen card: a train of the collection with its stars and
//                          "New trains are waiting", and a big close button
//   "HouseAdRewardedFilm"  a short film: sky, hills, a train that rolls in on its rails while
//                          a bar fills, the star of the reward, a close button
// Only layout and pictures live here; the ads backend puts a view on the root that moves
// "Train", "Film/Train", "Film/Smoke1..3", "Progress/Fill" and "Star" and answers "Close".
//
//   registerHouseAdTemplates(world);   // before start-up; the train is chosen on each show
#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Node;
class TextureLibrary;
class World;
}  // namespace engine

namespace Velorin::Kivuto {

inline constexpr const char* kHouseAdAtlas = "HouseAdUI";              // the banner's pictures
inline constexpr const char* kHouseAdScreenAtlas = "HouseAdScreens";  // the full-screen ads' own

// The three templates; the pictures are added to the world's renderer on first use.
void registerHouseAdTemplates(engine::World& world);
void registerHouseAdBannerArt(engine::TextureLibrary& library);
void registerHouseAdArt(engine::TextureLibrary& library);  // both pages

// The layouts on a root node, as the templates build them. trainIndex is a catalogue row.
void buildHouseAdBanner(engine::Node& root);
void buildHouseAdInterstitial(engine::Node& root, int trainIndex, bool japanese);
void buildHouseAdRewardedFilm(engine::Node& root, int trainIndex);

// The colours a catalogue row is painted in: body and stripe.
struct HouseTrainColours {
    glm::vec4 body;
    glm::vec4 stripe;
};
HouseTrainColours houseTrainColours(int trainIndex);

std::string houseAdSprite(const char* name);  // "<its page>/<name>"

}  // namespace Velorin::Kivuto
