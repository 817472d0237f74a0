#include "flow/Logger.h"

#include "platform/core/SceneObject.h"

#include <spdlog/spdlog.h>

namespace Morvane {

namespace {
// "message [context name]"; a message without context is written as it stands.
void Write(spdlog::level::level_enum level, std::string_view message, const Engine::SceneObject* context) {
    if (context)
        spdlog::log(level, "{} [{}]", message, context->Name());
    else
        spdlog::log(level, "{}", message);
}
} // namespace

void DebugLogger::Log(std::string_view message, const Engine::SceneObject* context) {
    Write(spdlog::level::info, message, context);
}

void WarningLogger::Log(std::string_view message, const Engine::SceneObject* context) {
    Write(spdlog::level::warn, message, context);
}

} // namespace Morvane
