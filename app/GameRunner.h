#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace Engine {
class Scene;
class ScriptedInput;
class SettingsStore;
} // namespace Engine

namespace Morvane {

class GameScene;
class IAutoplay;
class LevelResults;
class Replay;

// One run of the game: builds the game scene from the assets, then steps it headless at a fixed
// step as fast as the machine goes (the default), or in a window in real time (`window`), fed by
// scripted input and/or the autoplay, until a frame count, a span of game time or a number of
// ended levels (headless), or until the window is closed. Prints one line per level as it ends
// and the totals at the end; optionally writes the run's trace.
class GameRunner {
public:
    // The exit code for anything given that cannot be used: faulty assets, a malformed input or
    // remote-variables file, a trace that cannot be written, faulty scene wiring.
    static constexpr int FAULT_EXIT_CODE = 2;
    // Game time allowed per level asked for with --levels when no other limit is given, so a run
    // that never ends a level still stops.
    static constexpr double SECONDS_PER_LEVEL_LIMIT = 600.0;

    struct Options {
        std::string save = ":memory:";
        std::string assets;
        std::uint64_t seed = 1;
        float dt = 1.0f / 60.0f;
        std::int64_t frames = 0;
        double seconds = 0.0;
        int levels = 0;
        bool autoplay = false;
        float skill = 1.0f; // the autoplay bot's, from 0 (a first-time player) to 1 (the full bot)
        std::string input;
        std::string ads = "complete";
        std::string remote;
        std::string remoteText; // the remote variables' JSON itself, in place of a file (a replay's)
        std::string trace;
        int screenWidth = 1080;
        int screenHeight = 1920;
        bool window = false;    // play in a window instead of headless
        std::string screenshot; // with window: write frame `frames` (1 when 0) to this PNG and stop
        std::string record;     // write the run's recording here (RunRecorder)
        std::string replay;     // play this recording again, headless (Replay)
        bool benchmark = false; // print the run's start-up and its frames' wall time against game time
    };

    // Adds the run's options to the program; `options` holds the defaults shown and receives the
    // values. The assets folder option belongs to the validate command and is not added here.
    static void AddOptions(CLI::App& app, Options& options);
    // --record and --replay, which AddOptions adds too.
    static void AddRecordingOptions(CLI::App& app, Options& options);

    explicit GameRunner(Options options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // A store to use instead of the one the save option names (tests hand one over to run twice on
    // the same stored settings).
    void SetSettings(Engine::SettingsStore* settings) { _settings = settings; }
    // The driver used with the autoplay option; the autoplay bot when none is set.
    void SetAutoplay(std::unique_ptr<IAutoplay> autoplay);

    // Runs the game; returns the process exit code.
    int Run(std::ostream& out, std::ostream& err);

    // The window run in steps, for a host that calls every frame itself (the browser): Begin loads
    // and builds everything Run does and opens the window (it returns false with `code` set when
    // the run cannot start); Frame runs one frame and returns false once the run is over; End
    // prints the totals, writes the trace's settings and returns the exit code. The streams must
    // outlive the run.
    bool Begin(std::ostream& out, std::ostream& err, int& code);
    bool Frame();
    int End();
    // While a run is under way: the stored settings it uses, its game, and the window's frames.
    const Engine::SettingsStore* RunningSettings() const;
    const GameScene* RunningGame() const;
    std::int64_t FramesRun() const;

private:
    struct Session;

    // Everything before the first frame; the exit code of a run that cannot start, else 0.
    int Prepare(std::ostream& out, std::ostream& err);
    std::int64_t RunHeadless(Session& session) const;
    static std::int64_t RunReplay(Engine::Scene& scene, Replay& replay);
    // Opens the window front (false, said on the error stream, when its module cannot be loaded).
    bool PrepareWindow(Session& session);
    int Finish(std::int64_t frames);

    // The run's own figures for --benchmark: from Run's start to the first frame, and the frames'.
    struct Timing {
        double startSeconds = 0.0;
        double framesSeconds = 0.0;
    };
    static void PrintBenchmark(std::ostream& out, const Timing& timing, std::int64_t frames,
                               double gameSeconds);

    Options _options;
    Timing _timing;
    Engine::SettingsStore* _settings = nullptr;
    std::unique_ptr<IAutoplay> _autoplay;
    std::unique_ptr<Session> _session;
};

} // namespace Morvane
