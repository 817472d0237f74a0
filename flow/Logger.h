#pragma once
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Something that takes a message about a scene object (the context, or none).
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(std::string_view message, const Engine::SceneObject* context) = 0;
};

// Writes to the engine's log as information, naming the context object.
class DebugLogger final : public ILogger {
public:
    void Log(std::string_view message, const Engine::SceneObject* context) override;
};

// Writes to the engine's log as a warning, naming the context object.
class WarningLogger final : public ILogger {
public:
    void Log(std::string_view message, const Engine::SceneObject* context) override;
};

// Discards every message.
class NullLogger final : public ILogger {
public:
    void Log(std::string_view, const Engine::SceneObject*) override {}
};

} // namespace Morvane
