#pragma once
#include "platform/core/Event.h"
#include "platform/input/InputListener.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// A run's input as it was fed, to play the run again exactly: every feed of the scene's input
// (keys, the pointer, touches), stamped with the run time of the frame it went into; the step of
// every frame that did not take the run's fixed step (a window's frames take the real time that
// passed); and the input's screen size at the first frame and whenever it changed.
//
// Written as JSON lines: first the header object the caller gives (what else shapes the run), then
// the events in the scripted-input format, frame lines and, at the end, the number of frames run:
//   {"t": 1.25, "pointer": "down", "x": 540, "y": 900}
//   {"frame": 76, "steps": [0.0171, 0.0163]}      the steps of frames 76 and 77
//   {"frame": 1, "screen": "540x960"}             the screen from frame 1 on
//   {"frames": 1968}
// Consecutive moves of the pointer (or of one finger) before the same frame are kept as the last,
// which is all the input takes from them.
//
// Attach it to the scene after the scene's own set-up and destroy it before the scene.
class InputRecording final : public InputListener {
public:
    struct Event {
        enum class Kind : std::uint8_t { Key, Pointer, PointerButton, Touch };
        double t = 0.0;
        Kind kind = Kind::Key;
        Key key = Key::None;
        bool pressed = false;
        TouchPhase phase = TouchPhase::Began;
        int index = 0; // the pointer button, or the finger
        glm::vec2 position{0.0f};
    };
    struct Step {
        std::int64_t frame = 0;
        float dt = 0.0f;
    };
    struct Screen {
        std::int64_t frame = 0;
        glm::ivec2 size{0};
    };

    // Steps within this many frames share a line.
    static constexpr std::size_t kStepsPerLine = 60;

    InputRecording(nlohmann::ordered_json header, float fixedStep);
    ~InputRecording() override;
    InputRecording(const InputRecording&) = delete;
    InputRecording& operator=(const InputRecording&) = delete;

    // Starts listening to the scene's input and noting each of its frames.
    void Attach(Scene& scene);
    void Detach();

    // Writes the header now and every line as the run goes (each frame's lines when it begins);
    // false and `error` when the file cannot be written.
    bool Stream(const std::filesystem::path& file, std::string& error);
    // Ends the stream with what is pending and the frame count.
    void Finish();

    // Writes everything recorded so far as a whole recording, ending with the frames run so far
    // (the frame under way included: its input and step are in).
    bool Save(const std::filesystem::path& file, std::string& error) const;

    const nlohmann::ordered_json& Header() const { return _header; }
    const std::vector<Event>& Events() const { return _events; }
    const std::vector<Step>& Steps() const { return _steps; }
    const std::vector<Screen>& Screens() const { return _screens; }
    std::int64_t Frames() const { return _frames; }

    // One event as its scripted-input line (without the line break); a pointer button other than
    // the first is written as a move and its key. Returns the length written into `out`.
    static std::size_t FormatEvent(const Event& event, char* out, std::size_t size);

    void OnKeyFed(Key key, bool pressed) override;
    void OnPointerFed(glm::vec2 position) override;
    void OnPointerButtonFed(int button, bool pressed, glm::vec2 position) override;
    void OnTouchFed(int fingerId, TouchPhase phase, glm::vec2 position) override;

private:
    void Add(const Event& event);
    void OnFrame();
    void WriteEvents(std::ostream& out, std::size_t from) const;
    static void WriteSteps(std::ostream& out, const Step* steps, std::size_t count);
    static void WriteScreen(std::ostream& out, const Screen& screen);
    void FlushStreamedSteps();

    nlohmann::ordered_json _header;
    float _fixedStep;
    Scene* _scene = nullptr;
    Subscription _frameSubscription;
    std::vector<Event> _events;
    std::vector<Step> _steps;
    std::vector<Screen> _screens;
    std::int64_t _frames = 0;

    std::ofstream _stream;
    std::size_t _streamedEvents = 0;
    std::size_t _streamedSteps = 0; // steps already written; the rest wait to fill a line
};

} // namespace Engine
