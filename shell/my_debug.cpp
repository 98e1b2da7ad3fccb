#include "shell/my_debug.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Velorin::Kivuto {

void MyDebug::Log(std::string_view message) { engine::Log::info(message); }

void MyDebug::Log(std::string_view message, const engine::Node* context) {
    if (!context) {
        engine::Log::info(message);
        return;
    }
    // The engine log has no object field: name the object after the untouched message.
    engine::Log::info(message, " [", context->path(), "]");
}

void MyDebug::LogWarning(std::string_view message) { engine::Log::developer(engine::LogLevel::Warning, message); }
void MyDebug::LogError(std::string_view message) { engine::Log::developer(engine::LogLevel::Error, message); }

}  // namespace Velorin::Kivuto
