// The four scenes, loaded by name. The names are a contract between the scenes that hand
// over to one another and the program that registers them.
#pragma once

namespace Velorin::Kivuto::SceneName {

inline constexpr const char* Title = "Title";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Creation = "Creation";
inline constexpr const char* Game = "Game";

}  // namespace Velorin::Kivuto::SceneName
