// The title scene "Title": a camera over the grass, a straight track, the two high-speed
// trains that meet under the logo, the title's interface and its controller; and what the
// program adds for it: the settings --more-apps-url and --store-url (or $KIVUTO_MORE_APPS_URL
// and $KIVUTO_STORE_URL), both empty by default.
//
//   registerTitleScene(registry);                 // in the program, with the other scenes
//   buildTitleScene(world, root, links);          // tests: the same layout without the program
#pragma once
#include <map>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "shell/title_controller.h"

namespace engine {
class AppRegistry;
}

namespace Velorin::Kivuto {

inline constexpr const char* kTitleTrainE5 = "Type202";  // green, from the left
inline constexpr const char* kTitleTrainE6 = "Type206";  // red, from the right

TitleController* buildTitleScene(engine::World& world, engine::Node& root, const TitleLinks& links = {});
// The links from the command line's extra options, else the environment.
TitleLinks titleLinksFrom(const std::map<std::string, std::string>& extra);
// Why a link setting is refused ("" when it is an http or https page, or empty).
std::string checkWebPage(const std::string& url);
void registerTitleScene(engine::AppRegistry& registry);

}  // namespace Velorin::Kivuto
