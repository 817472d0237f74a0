// A run's input recorded and played back: frame by frame, the played scene's input must read as
// the recorded one did, with frames of uneven steps (a window's) and a screen that changes size.
#include "platform/front/InputRecording.h"
#include "platform/core/Scene.h"
#include "platform/front/InputPlayback.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace Engine;

namespace {

// What the game can read of one frame's input.
struct Snapshot {
    double time = 0.0;
    // Three entries per key in the order of Key, so key k starts at index 3 * k.
    std::vector<bool> keys; // held, down, up of every key
    glm::vec2 pointer{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 screen{0.0f};
    std::vector<std::tuple<int, int, float, float, float, float>> touches;

    // Compares floats and doubles exactly, so playback has to give back the same values, not
    // merely close ones.
    bool operator==(const Snapshot&) const = default;
};

// Reads the scene after its step, when the pressed and released states belong to the frame just
// run.
Snapshot Take(Scene& scene) {
    const Input& in = scene.GetInput();
    Snapshot s;
    s.time = scene.GetTime().RealTimeSinceStart();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        s.keys.push_back(in.GetKey(key));
        s.keys.push_back(in.GetKeyDown(key));
        s.keys.push_back(in.GetKeyUp(key));
    }
    s.pointer = in.MousePosition();
    s.delta = in.PointerDelta();
    s.screen = in.ScreenSize();
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        s.touches.emplace_back(t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y,
                               t.deltaPosition.x, t.deltaPosition.y);
    }
    return s;
}

// Serves as the recording's fixed step and as the step playback falls back to for a frame with
// none of its own.
constexpr float kFixed = 1.0f / 60.0f;

// The step of frame f of the recorded run: mostly uneven, as a window's, some frames the fixed one.
float RecordedStep(int f) {
    // Frames 7, 14 and so on up to 42 take the fixed step. The others range from 0.012 s to 0.0244
    // s: frame 1 gives 0.0151, frame 4 gives 0.0244.
    if (f % 7 == 0) return kFixed;
    return 0.012f + 0.0031f * static_cast<float>(f % 5);
}

// Feeds frame f's input, as devices, a script or a bot would between frames.
void Feed(Input& in, int f) {
    // The point drifts right and down with the frame number, so each frame has its own position:
    // frame 2 is at (106.6, 396.6).
    const glm::vec2 at(100.0f + 3.3f * static_cast<float>(f), 400.0f - 1.7f * static_cast<float>(f));
    if (f == 2) in.FeedPointerButton(0, true, at);
    if (f > 2 && f < 30) {
        in.FeedPointer(at - glm::vec2(1.0f)); // kept only as the last move before the frame
        in.FeedPointer(at);
    }
    if (f == 30) in.FeedPointerButton(0, false, at);
    if (f == 12) {
        in.FeedKey(Key::E, true); // pressed and let go before one frame
        in.FeedKey(Key::E, false);
    }
    if (f == 14) in.FeedKey(Key::Space, true);
    if (f == 20) in.FeedKey(Key::Space, false);
    // A second button goes down and up while button 0 is still held from frame 2 to frame 30.
    if (f == 16) in.FeedPointerButton(1, true, at);
    if (f == 17) in.FeedPointerButton(1, false, at);
    if (f == 33) in.FeedTouch(0, TouchPhase::Began, at);
    if (f > 33 && f < 40) in.FeedTouch(0, TouchPhase::Moved, at + glm::vec2(0.5f));
    // Finger 1 comes and is canceled while finger 0 is still down, so frames 36 to 38 carry two
    // touches.
    if (f == 36) in.FeedTouch(1, TouchPhase::Began, {700.0f, 900.0f});
    if (f == 38) in.FeedTouch(1, TouchPhase::Canceled, {700.0f, 900.0f});
    if (f == 40) in.FeedTouch(0, TouchPhase::Ended, at);
    // The size changes in the middle of the drag, so playback must apply it in the same frame for
    // the snapshots to agree.
    if (f == 25) in.SetScreenSize({540.0f, 960.0f});
}

// The last input comes in frame 40. The five quiet frames after it check that playback knows how
// long the run was, not just when its last event fell.
constexpr int kFrames = 45;

// Runs the scene with the recording attached and returns what each frame read. With a null stream
// nothing is written during the run; the caller can still save the recording afterwards.
std::vector<Snapshot> Record(InputRecording& recording, const std::filesystem::path* stream) {
    Scene scene;
    // Play sets no starting size of its own, so this one has to come back out of the recording.
    scene.GetInput().SetScreenSize({1080.0f, 1920.0f});
    recording.Attach(scene);
    std::string error;
    if (stream) {
        EXPECT_TRUE(recording.Stream(*stream, error)) << error;
    }
    scene.Start();
    std::vector<Snapshot> frames;
    for (int f = 1; f <= kFrames; ++f) {
        // Input goes in before the step that consumes it, and the snapshot is taken after. Play
        // keeps the same order.
        Feed(scene.GetInput(), f);
        scene.Step(RecordedStep(f));
        frames.push_back(Take(scene));
    }
    // The scene is local and ends with this function while the recording belongs to the caller, so
    // they are parted here.
    recording.Detach();
    recording.Finish();
    return frames;
}

// Runs a fresh scene from the file alone, taking screen size, step and events from the playback,
// and returns snapshots to set beside those of Record.
std::vector<Snapshot> Play(const std::filesystem::path& file) {
    InputPlayback playback;
    std::string error;
    EXPECT_TRUE(playback.Load(file, error)) << error;
    EXPECT_EQ(playback.Frames(), std::optional<std::int64_t>(kFrames));
    Scene scene;
    scene.Start();
    std::vector<Snapshot> frames;
    // Frames are numbered from 1. A file that failed to load or has no frame count gives no
    // snapshots, and the caller's size check then fails instead of an empty optional being read.
    for (std::int64_t f = 1; playback.Frames() && f <= *playback.Frames(); ++f) {
        if (const auto screen = playback.ScreenOf(f)) scene.GetInput().SetScreenSize(glm::vec2(*screen));
        const float dt = playback.StepOf(f, kFixed);
        // Feeds the events of the stretch of dt seconds that starts at the scene's present time.
        // It has to run before Step, which moves that time on.
        playback.Script().FeedFrame(scene.GetInput(), scene.GetTime().RealTimeSinceStart(), dt);
        scene.Step(dt);
        frames.push_back(Take(scene));
    }
    return frames;
}

std::filesystem::path TempFile(const std::string& name) {
    // The process id keeps test processes running side by side from writing the same file.
    return std::filesystem::temp_directory_path() / ("morvane-" + std::to_string(::getpid()) + "-" + name);
}

} // namespace

TEST(InputRecordingTest, PlaysBackTheSameInputFrameByFrame) {
    const auto streamed = TempFile("streamed.jsonl");
    const auto saved = TempFile("saved.jsonl");
    InputRecording recording(nlohmann::ordered_json{{"recording", 1}, {"note", "a test"}}, kFixed);
    // One run fills both the streamed file and the events that Save writes below.
    const std::vector<Snapshot> recorded = Record(recording, &streamed);
    std::string error;
    ASSERT_TRUE(recording.Save(saved, error)) << error;

    // Written as the run went, and written at once afterwards: both play the run again.
    for (const auto& file : {streamed, saved}) {
        SCOPED_TRACE(file.string());
        const std::vector<Snapshot> played = Play(file);
        // Stops here on a mismatch, as the loop indexes both lists by the same frame.
        ASSERT_EQ(played.size(), recorded.size());
        for (std::size_t f = 0; f < recorded.size(); ++f)
            EXPECT_TRUE(played[f] == recorded[f]) << "frame " << f + 1;
    }
    InputPlayback playback;
    ASSERT_TRUE(playback.Load(saved, error));
    EXPECT_EQ(playback.Header()["note"], "a test");
    // By hand: 2 events for button 0, 27 drag moves (frames 3 to 29), 2 each for E, Space and
    // button 1, 8 for finger 0 and 2 for finger 1 make 45. The screen change is not among them,
    // and the match with kFrames is chance.
    EXPECT_EQ(recording.Events().size(), 45u) << "the pointer's two moves before a frame are kept as one";
    std::filesystem::remove(streamed);
    std::filesystem::remove(saved);
}

TEST(InputRecordingTest, EveryEventIsALineTheScriptedInputReads) {
    // Each event fills in the fields its kind uses; the rest hold neutral values that must not
    // show up in the line.
    const InputRecording::Event events[] = {
        {0.25, InputRecording::Event::Kind::Key, Key::Alpha1, true, TouchPhase::Began, 0, {}},
        {0.5, InputRecording::Event::Kind::Pointer, Key::None, false, TouchPhase::Began, 0, {1.5f, 2.25f}},
        {0.75,
         InputRecording::Event::Kind::PointerButton,
         Key::None,
         true,
         TouchPhase::Began,
         0,
         {3.0f, 4.0f}},
        {1.0,
         InputRecording::Event::Kind::PointerButton,
         Key::None,
         false,
         TouchPhase::Began,
         2,
         {5.0f, 6.0f}},
        {1.25, InputRecording::Event::Kind::Touch, Key::None, false, TouchPhase::Stationary, 3, {7.0f, 8.0f}},
    };
    // The fourth event becomes two lines: a release of button 2 is written as a key, which has no
    // position, so a move to the point comes first.
    const char* expected[] = {
        "{\"t\":0.25,\"key\":\"Alpha1\",\"action\":\"down\"}",
        "{\"t\":0.5,\"pointer\":\"move\",\"x\":1.5,\"y\":2.25}",
        "{\"t\":0.75,\"pointer\":\"down\",\"x\":3,\"y\":4}",
        "{\"t\":1,\"pointer\":\"move\",\"x\":5,\"y\":6}\n{\"t\":1,\"key\":\"Mouse2\",\"action\":\"up\"}",
        "{\"t\":1.25,\"touch\":\"stationary\",\"finger\":3,\"x\":7,\"y\":8}",
    };
    std::string all;
    for (std::size_t i = 0; i < std::size(events); ++i) {
        char line[256];
        const std::size_t n = InputRecording::FormatEvent(events[i], line, sizeof line);
        // The text is taken by the returned length, so the check does not depend on a terminator
        // in the buffer.
        EXPECT_EQ(std::string(line, n), expected[i]);
        all += std::string(line, n) + "\n";
    }
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse(all, "r.jsonl", error)) << error;
    // Five events give six, because the release of button 2 was written as two lines. The touch is
    // therefore at index 5.
    ASSERT_EQ(script.Events().size(), 6u);
    EXPECT_EQ(script.Events()[5].kind, ScriptedInput::Event::Kind::Touch);
    EXPECT_EQ(script.Events()[5].phase, TouchPhase::Stationary);
    EXPECT_EQ(script.Events()[5].finger, 3);
}

TEST(InputPlaybackTest, FaultsNameTheLineTheFieldAndWhatWasExpected) {
    const std::string header = "{\"recording\": 1}\n";
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"", "r.jsonl:1: header: expected a recording, whose first line is an object with \"recording\""},
        {"{\"t\": 0, \"key\": \"E\"}\n",
         "r.jsonl:1: header: expected a recording, whose first line is an object with \"recording\""},
        {"{\"recording\": 2}\n", "r.jsonl:1: recording: expected version 1"},
        {header + "{\"frame\": 0, \"steps\": [0.01]}\n", "r.jsonl:2: frame: expected a frame number from 1"},
        {header + "{\"frame\": 3, \"steps\": [0.01, -1]}\n",
         "r.jsonl:2: steps: expected steps of more than 0 and at most 1 s"},
        {header + "{\"frame\": 3, \"screen\": \"wide\"}\n",
         "r.jsonl:2: screen: expected WIDTHxHEIGHT in pixels"},
        {header + "{\"frames\": -4}\n", "r.jsonl:2: frames: expected the number of frames run"},
        {header +
             "{\"frame\": 2, \"steps\": [0.02]}\n{\"t\": 1, \"touch\": \"began\", \"finger\": 12, \"x\": 1, "
             "\"y\": 1}\n",
         "r.jsonl:3: finger: expected a finger number from 0 to 9"},
        // A recording is outside input like any script: read as strictly.
        {header + "{\"frame\": 2, \"frame\": 3, \"steps\": [0.01]}\n",
         "r.jsonl:2: frame: expected each key once in an object (\"frame\" is given twice)"},
        {header + "{\"frames\": 1e999}\n",
         "r.jsonl:2: frames: expected a number within the range of a double (1e999 is too large)"},
        {"{\"recording\": 1, \"options\": " + std::string(100000, '[') + std::string(100000, ']') + "}\n",
         "r.jsonl:1: header: expected a recording, whose first line is an object with \"recording\""},
    };
    for (const auto& c : cases) {
        InputPlayback playback;
        std::string error;
        EXPECT_FALSE(playback.Parse(c.text, "r.jsonl", error)) << c.text;
        EXPECT_EQ(error, c.expected) << c.text;
    }
    InputPlayback cut;
    std::string error;
    // The steps list starts at the named frame: 0.02 belongs to frame 5 and 0.03 to frame 6. So 6
    // is the last frame named, and frame 7 gets the fallback step.
    ASSERT_TRUE(cut.Parse(header + "{\"frame\": 5, \"steps\": [0.02, 0.03]}\n{\"t\": 1, \"key\": \"E\"}\n",
                          "r.jsonl", error))
        << error;
    EXPECT_FALSE(cut.Frames()) << "no end line: the run was cut off";
    EXPECT_EQ(cut.LastFrameNamed(), 6);
    EXPECT_FLOAT_EQ(cut.StepOf(6, kFixed), 0.03f);
    EXPECT_FLOAT_EQ(cut.StepOf(7, kFixed), kFixed);
}
