#pragma once
#include "platform/front/ScriptedInput.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A recording (see InputRecording) read back to play it: the header as written, the input as a
// scripted input, the step of each frame and the screen size from each frame on.
class InputPlayback {
public:
    // The key every recording's header carries, with the format's version.
    static constexpr const char* kHeaderKey = "recording";
    static constexpr int kVersion = 1;

    // Reads a whole recording. On a fault returns false and fills `error` with the file, the line,
    // the field and what was expected.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

    const nlohmann::ordered_json& Header() const { return _header; }
    ScriptedInput& Script() { return _script; }
    const ScriptedInput& Script() const { return _script; }

    // The step frame `frame` (counting from 1) took: its own, or the fixed one.
    float StepOf(std::int64_t frame, float fixedStep) const;
    // The screen size in force at `frame`; none before the first one recorded.
    std::optional<glm::ivec2> ScreenOf(std::int64_t frame) const;
    // The frames the run took; none when the recording stops short of its end line (the run was
    // cut off), and then the last frame that any line of it names.
    std::optional<std::int64_t> Frames() const { return _frames; }
    std::int64_t LastFrameNamed() const { return _lastFrame; }

private:
    struct Step {
        std::int64_t frame;
        float dt;
    };
    struct Screen {
        std::int64_t frame;
        glm::ivec2 size;
    };

    nlohmann::ordered_json _header;
    ScriptedInput _script;
    std::vector<Step> _steps;     // by frame
    std::vector<Screen> _screens; // by frame
    std::optional<std::int64_t> _frames;
    std::int64_t _lastFrame = 0;
};

} // namespace Engine
