// Thin logging wrapper for the developer lines: messages go to the engine log unchanged and
// obey its one switch, whatever their level.
//
//   MyDebug::Log("RuntimeInitializer::InitializeAfterSceneLoad() called.");
//   MyDebug::Log("pin not connected", pinNode);  // the node's path is added for context
#pragma once
#include <string_view>

namespace engine {
class Node;
}

namespace Velorin::Kivuto {

class MyDebug {
public:
    MyDebug() = delete;
    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::Node* context);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace Velorin::Kivuto
