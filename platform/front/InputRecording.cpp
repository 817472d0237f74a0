/*
 * Collects the input fed to a scene, frame by frame, and writes it out as JSON lines. The On...Fed
 * callbacks stamp an event with the scene's real time and pass it to Add, while OnFrame,
 * subscribed to BeforeTicks, notes odd steps and screen changes. The three vectors keep what was
 * noted for the whole run, so Save can write a full recording from memory. When a file is open
 * through Stream, OnFrame also appends what is new, with _streamedEvents and _streamedSteps
 * marking how far the file has got. Attach must come before input is recorded, since the callbacks
 * drop events while there is no scene.
 */
#include "platform/front/InputRecording.h"

#include "platform/compat/CharConv.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// Appends text, or as much of it as fits.
void Put(char*& at, char* end, std::string_view text) {
    // Clamped to the room left, so the cursor cannot pass the end and a text that is too long is
    // cut short.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end - at));
    std::memcpy(at, text.data(), n);
    at += n;
}

// Appends a number in its shortest form that reads back as the same double (a float is widened
// first, so it reads back as the same float too).
void PutNumber(char*& at, char* end, double value) {
    // JSON has no way to write infinity or NaN, so such a value is written as 0 to keep the line
    // parseable.
    if (!std::isfinite(value)) value = 0.0;
    const auto result = Compat::to_chars(at, end, value);
    // When the digits do not fit, the cursor stays where it was and the number is left out.
    if (result.ec == std::errc()) at = result.ptr;
}

void PutPosition(char*& at, char* end, glm::vec2 position) {
    Put(at, end, ",\"x\":");
    PutNumber(at, end, static_cast<double>(position.x));
    Put(at, end, ",\"y\":");
    PutNumber(at, end, static_cast<double>(position.y));
}

// These names must match the phase table in ScriptedInput.cpp, which reads them back.
const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "canceled";
    }
    // Reached by a value that has no case above, so that the line still carries a phase the reader
    // knows.
    return "moved";
}

// A line as long as any event's.
constexpr std::size_t kRecordingLine = 192;
} // namespace

InputRecording::InputRecording(nlohmann::ordered_json header, float fixedStep)
    : _header(std::move(header)), _fixedStep(fixedStep) {
    // Room is taken up front so that the vectors seldom have to grow while the run is going.
    _events.reserve(4096);
    _steps.reserve(4096);
    _screens.reserve(8);
}

// Detaching comes first, so nothing more can be added while Finish writes the tail. Detach reaches
// through the scene pointer, which is why the scene must still exist here.
InputRecording::~InputRecording() {
    Detach();
    Finish();
}

void InputRecording::Attach(Scene& scene) {
    // Leaves an earlier scene first, so a second call moves the recording instead of leaving a
    // subscription behind.
    Detach();
    _scene = &scene;
    scene.GetInput().SetListener(this);
    _frameSubscription = scene.BeforeTicks().Add([this] { OnFrame(); }, this);
}

void InputRecording::Detach() {
    if (!_scene) return;
    // The input's listener is cleared only if it is still this object: another listener set since
    // then stays in place.
    if (_scene->GetInput().Listener() == this) _scene->GetInput().SetListener(nullptr);
    _scene->BeforeTicks().Remove(_frameSubscription);
    _scene = nullptr;
}

// Builds the line piece by piece with a cursor that the Put helpers move forward. No terminating
// zero is written, so the caller must use the returned length.
std::size_t InputRecording::FormatEvent(const Event& e, char* out, std::size_t size) {
    char* at = out;
    char* const end = out + size;
    Put(at, end, "{\"t\":");
    PutNumber(at, end, e.t);
    switch (e.kind) {
    case Event::Kind::Key:
        Put(at, end, ",\"key\":\"");
        Put(at, end, KeyName(e.key));
        Put(at, end, e.pressed ? "\",\"action\":\"down\"}" : "\",\"action\":\"up\"}");
        break;
    case Event::Kind::Pointer:
        Put(at, end, ",\"pointer\":\"move\"");
        PutPosition(at, end, e.position);
        Put(at, end, "}");
        break;
    case Event::Kind::PointerButton:
        if (e.index == 0) {
            Put(at, end, e.pressed ? ",\"pointer\":\"down\"" : ",\"pointer\":\"up\"");
            PutPosition(at, end, e.position);
            Put(at, end, "}");
        } else {
            // The scripted format presses the first button only: the others are their keys.
            Put(at, end, ",\"pointer\":\"move\"");
            PutPosition(at, end, e.position);
            Put(at, end, "}\n{\"t\":");
            // The key line repeats the time of the move. Button 1 pressed at 1.25 s at (540, 900)
            // gives {"t":1.25,"pointer":"move","x":540,"y":900} and then
            // {"t":1.25,"key":"Mouse1","action":"down"}. The script reader sorts stably by time,
            // so the pointer is in place before the key goes down.
            PutNumber(at, end, e.t);
            Put(at, end, ",\"key\":\"");
            Put(at, end, e.index == 1 ? "Mouse1" : "Mouse2");
            Put(at, end, e.pressed ? "\",\"action\":\"down\"}" : "\",\"action\":\"up\"}");
        }
        break;
    case Event::Kind::Touch:
        Put(at, end, ",\"touch\":\"");
        Put(at, end, TouchPhaseName(e.phase));
        Put(at, end, "\",\"finger\":");
        PutNumber(at, end, e.index);
        PutPosition(at, end, e.position);
        Put(at, end, "}");
        break;
    }
    return static_cast<std::size_t>(at - out);
}

void InputRecording::Add(const Event& event) {
    // What the input keeps of a run of moves before one frame is the last of them.
    if (!_events.empty()) {
        Event& last = _events.back();
        // An event already written to the stream must not be changed, or the file and the vector
        // would differ; hence the check against _streamedEvents.
        const bool sameFrame = last.t == event.t && _events.size() > _streamedEvents;
        const bool pointerMoves = event.kind == Event::Kind::Pointer && last.kind == Event::Kind::Pointer;
        // Just the Moved phase merges, since losing a Began or Ended would change the touch. Only
        // the last event is compared, so moves of two fingers that alternate are kept separately.
        const bool fingerMoves = event.kind == Event::Kind::Touch && last.kind == Event::Kind::Touch &&
                                 event.phase == TouchPhase::Moved && last.phase == TouchPhase::Moved &&
                                 event.index == last.index;
        if (sameFrame && (pointerMoves || fingerMoves)) {
            // Pointer moves to x 10, 20 and 30 before one frame leave a single event at 30. A key
            // between them would end the run and keep the moves on both sides of it.
            last = event;
            return;
        }
    }
    _events.push_back(event);
}

void InputRecording::OnKeyFed(Key key, bool pressed) {
    if (!_scene) return;
    Event e;
    e.t = _scene->GetTime().RealTimeSinceStart();
    e.kind = Event::Kind::Key;
    e.key = key;
    e.pressed = pressed;
    Add(e);
}

void InputRecording::OnPointerFed(glm::vec2 position) {
    if (!_scene) return;
    Event e;
    e.t = _scene->GetTime().RealTimeSinceStart();
    e.kind = Event::Kind::Pointer;
    e.position = position;
    Add(e);
}

void InputRecording::OnPointerButtonFed(int button, bool pressed, glm::vec2 position) {
    // Buttons past 2 are dropped, because FormatEvent has key names for just buttons 1 and 2 and
    // would write a higher one as Mouse2.
    if (!_scene || button < 0 || button > 2) return;
    Event e;
    e.t = _scene->GetTime().RealTimeSinceStart();
    e.kind = Event::Kind::PointerButton;
    e.index = button;
    e.pressed = pressed;
    e.position = position;
    Add(e);
}

void InputRecording::OnTouchFed(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (!_scene) return;
    Event e;
    e.t = _scene->GetTime().RealTimeSinceStart();
    e.kind = Event::Kind::Touch;
    e.index = fingerId;
    e.phase = phase;
    e.position = position;
    Add(e);
}

void InputRecording::OnFrame() {
    const Time& time = _scene->GetTime();
    _frames = time.FrameCount();
    const float dt = time.UnscaledDeltaTime();
    // The comparison is exact on purpose: the smallest difference is noted, and a frame missing
    // from _steps is one that took the fixed step.
    if (dt != _fixedStep) _steps.push_back({_frames, dt});
    const glm::vec2 screen = _scene->GetInput().ScreenSize();
    // Rounded to whole pixels, so a shift from 540.0 to 540.2 does not count as a new screen.
    const glm::ivec2 size(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    const bool screenChanged = _screens.empty() || _screens.back().size != size;
    if (screenChanged) _screens.push_back({_frames, size});

    // Without an open file the frame ends here, and what was noted waits in memory for Save or
    // Stream.
    if (!_stream.is_open()) return;
    WriteEvents(_stream, _streamedEvents);
    _streamedEvents = _events.size();
    if (screenChanged) WriteScreen(_stream, _screens.back());
    // A line of steps is written once it is full, or once a frame takes the fixed step again.
    const std::size_t pending = _steps.size() - _streamedSteps;
    // If frames 10 to 12 took odd steps and frame 13 takes the fixed one, the last noted frame is
    // 12, not 13, so the three pending steps are written now. An unbroken run of odd steps is
    // written when 60 are pending.
    if (pending > 0 && (pending >= kStepsPerLine || _steps.back().frame != _frames)) FlushStreamedSteps();
    // Hands the lines over at each frame, so they do not sit in the stream's buffer if the run
    // stops abruptly.
    _stream.flush();
}

void InputRecording::FlushStreamedSteps() {
    // With nothing pending, the index would be one past the last step, so the element must not be
    // touched.
    if (_steps.size() > _streamedSteps)
        WriteSteps(_stream, &_steps[_streamedSteps], _steps.size() - _streamedSteps);
    _streamedSteps = _steps.size();
}

void InputRecording::WriteEvents(std::ostream& out, std::size_t from) const {
    // Twice the line length, because a press of button 1 or 2 takes two lines. One byte is held
    // back from FormatEvent for the closing line break.
    char line[kRecordingLine * 2];
    for (std::size_t i = from; i < _events.size(); ++i) {
        const std::size_t n = FormatEvent(_events[i], line, sizeof line - 1);
        line[n] = '\n';
        out.write(line, static_cast<std::streamsize>(n + 1));
    }
}

void InputRecording::WriteSteps(std::ostream& out, const Step* steps, std::size_t count) {
    // Runs of consecutive frames, at most a line's worth each.
    std::size_t i = 0;
    while (i < count) {
        std::size_t n = 1;
        // Only the first frame of a line is written, so a gap must start a new line. Frames 5, 6,
        // 7 and 10 give one line from frame 5 with three steps and one from frame 10 with a single
        // step.
        while (i + n < count && n < kStepsPerLine &&
               steps[i + n].frame == steps[i].frame + static_cast<std::int64_t>(n))
            ++n;
        // A double in shortest form takes at most 24 characters, so 26 a step covers it with its
        // comma; the rest holds the frame number and the brackets.
        char line[kRecordingLine + kStepsPerLine * 26];
        char* at = line;
        char* const end = line + sizeof line;
        Put(at, end, "{\"frame\":");
        PutNumber(at, end, static_cast<double>(steps[i].frame));
        Put(at, end, ",\"steps\":[");
        for (std::size_t k = 0; k < n; ++k) {
            if (k) Put(at, end, ",");
            PutNumber(at, end, static_cast<double>(steps[i + k].dt));
        }
        Put(at, end, "]}\n");
        out.write(line, at - line);
        i += n;
    }
}

void InputRecording::WriteScreen(std::ostream& out, const Screen& screen) {
    char line[kRecordingLine];
    char* at = line;
    char* const end = line + sizeof line;
    Put(at, end, "{\"frame\":");
    PutNumber(at, end, static_cast<double>(screen.frame));
    Put(at, end, ",\"screen\":\"");
    PutNumber(at, end, screen.size.x);
    Put(at, end, "x");
    PutNumber(at, end, screen.size.y);
    Put(at, end, "\"}\n");
    out.write(line, at - line);
}

bool InputRecording::Stream(const std::filesystem::path& file, std::string& error) {
    _stream.close();
    // Closing a stream that was not open sets its fail bit, so the state is reset before the new
    // file is opened.
    _stream.clear();
    _stream.open(file, std::ios::binary | std::ios::trunc);
    if (!_stream) {
        error = file.string() + ": the recording cannot be written";
        return false;
    }
    _stream << _header.dump() << '\n';
    // Recording may have begun before the file was opened, so the events noted until now are
    // caught up first, and OnFrame goes on from there.
    WriteEvents(_stream, 0);
    _streamedEvents = _events.size();
    for (const Screen& screen : _screens)
        WriteScreen(_stream, screen);
    FlushStreamedSteps();
    _stream.flush();
    return true;
}

void InputRecording::Finish() {
    // Makes a second call harmless, such as the destructor's after the caller has already finished
    // the stream.
    if (!_stream.is_open()) return;
    // Picks up input fed after the last frame began, which no OnFrame has written.
    WriteEvents(_stream, _streamedEvents);
    _streamedEvents = _events.size();
    FlushStreamedSteps();
    _stream << "{\"frames\":" << _frames << "}\n";
    _stream.close();
}

// Writes from the vectors into a file of its own and leaves the streaming marks alone, so it can
// be called while a stream is open.
bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file.string() + ": the recording cannot be written";
        return false;
    }
    out << _header.dump() << '\n';
    WriteEvents(out, 0);
    for (const Screen& screen : _screens)
        WriteScreen(out, screen);
    if (!_steps.empty()) WriteSteps(out, _steps.data(), _steps.size());
    out << "{\"frames\":" << _frames << "}\n";
    // Flushed before the check, so that a failure to write the buffered tail is reported too.
    out.flush();
    if (!out) {
        error = file.string() + ": the recording cannot be written";
        return false;
    }
    return true;
}

} // namespace Engine
