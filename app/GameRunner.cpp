/*
 * Runs the game as the command line asks: headless, as a replay of a recording, or in a window.
 * Run goes through Prepare, one of the three loops and Finish; a caller with a loop of its own
 * uses Begin, Frame and End instead. Prepare builds the Session, which holds what the steps of a
 * run share, and Finish reports, flushes the settings and drops it. A step that fails writes its
 * reason to the error stream, and the session is dropped before the exit code is returned.
 */
#include "app/GameRunner.h"

#include "ads/DVR.h"
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/GameTrace.h"
#include "app/IAutoplay.h"
#include "app/LevelResults.h"
#include "app/LiveReload.h"
#include "app/Replay.h"
#include "app/RunRecorder.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "platform/core/Scene.h"
#include "platform/front/HeadlessRunner.h"
#include "platform/front/ScriptedInput.h"
#include "platform/front/TraceWriter.h"
#include "platform/front/Window.h"
#include "platform/service/AdService.h"
#include "platform/service/Analytics.h"
#include "platform/service/RemoteVariables.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/ui/UiCanvas.h"
#include "tester/TesterTools.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <utility>

#include <spdlog/spdlog.h>

#if defined(__EMSCRIPTEN__)
#include "platform/front/window/WindowFront.h"
#endif

namespace Morvane {

namespace {

// The names must match those the --ads option accepts. Prepare takes Complete for a name that is
// not in this table.
const std::map<std::string, Engine::AdPolicy> AD_POLICIES{
    {"complete", Engine::AdPolicy::Complete},
    {"close", Engine::AdPolicy::Close},
    {"fail", Engine::AdPolicy::Fail},
    {"unavailable", Engine::AdPolicy::Unavailable},
};

// "1080x1920" -> 1080, 1920; none for anything else.
std::optional<std::pair<int, int>> ParseScreen(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, extra = 0;
    // The last %c is there to catch trailing text: "1080x1920" converts three items, "1080x1920p"
    // four and "1080" one, and only three is accepted.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3) return std::nullopt;
    // Both sides must lie between 1 and 16384.
    if ((x != 'x' && x != 'X') || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return std::nullopt;
    return std::pair{width, height};
}

} // namespace

GameRunner::GameRunner(Options options) : _options(std::move(options)) {}
GameRunner::~GameRunner() = default;

// Takes ownership. Prepare makes its own bot only when none was given here, and uses either one
// only when the autoplay option is on.
void GameRunner::SetAutoplay(std::unique_ptr<IAutoplay> autoplay) {
    _autoplay = std::move(autoplay);
}

// The parser keeps references into o, which must therefore outlive the parsing. The defaults shown
// in the help are the values o holds at this moment.
void GameRunner::AddOptions(CLI::App& app, Options& o) {
    app.add_option("--save", o.save, "Stored settings file, or :memory: to keep nothing")
        ->capture_default_str();
    app.add_option("--seed", o.seed, "Seed of every random draw: the same seed and input give the same run")
        ->capture_default_str();
    app.add_option("--dt", o.dt, "Fixed step in seconds")
        ->check(CLI::Range(0.0001f, 1.0f))
        ->capture_default_str();
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds,
                   "Stop after this many seconds of run time (the fixed steps added up)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--levels", o.levels,
                   "Stop once this many levels have ended (won or lost); alone, after at most 600 s of run "
                   "time per level")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--autoplay", o.autoplay,
                 "Let the autoplay bot play: it drags to start, steers toward pickups and away from "
                 "obstacles, and taps in tap battles and the boss duel");
    app.add_option("--skill", o.skill,
                   "The autoplay bot's skill, from 0 (a first-time player: slow reactions, loose steering, "
                   "slow taps) to 1 (the full bot)")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    app.add_option("--input", o.input,
                   "Scripted input, JSON lines: {\"t\":S,\"pointer\":\"down|move|up\",\"x\":X,\"y\":Y} or "
                   "{\"t\":S,\"key\":\"E\"} or "
                   "{\"t\":S,\"touch\":\"began|moved|ended\",\"finger\":0,\"x\":X,\"y\":Y} or "
                   "{\"t\":S,\"press\":\"Name\"} (a tap on the interface element of that name); "
                   "t in seconds of run time, x and y in screen pixels");
    app.add_option("--ads", o.ads, "How the advertising stand-in answers: complete, close, fail, unavailable")
        ->check(CLI::IsMember({"complete", "close", "fail", "unavailable"}))
        ->capture_default_str();
    app.add_option("--remote", o.remote, "Remote variables, a JSON object of name -> value");
    app.add_option("--screenshot", o.screenshot,
                   "In a window: write frame N of --frames (1 when not given) to this PNG file and exit");
    app.add_option("--trace", o.trace,
                   "Write the run's trace here, JSON lines: phase and rider state changes, analytics, "
                   "advertisements, level ends, engine log lines, and the stored settings at the end");
    app.add_option_function<std::string>(
           "--screen",
           [&o](const std::string& text) {
               // Read without a test because CLI11 runs an option's checks before its callback,
               // and the check below goes through the same ParseScreen. Removing that check would
               // leave an empty optional to be read here.
               const auto size = ParseScreen(text);
               o.screenWidth = size->first;
               o.screenHeight = size->second;
           },
           "Screen size in pixels, WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // For a CLI11 validator an empty string means accepted; other text is the error
                // the user sees.
                return ParseScreen(text) ? std::string()
                                         : "expected WIDTHxHEIGHT in pixels, such as 1080x1920";
            },
            "WxH"))
        ->default_str("1080x1920");
    app.add_flag("--benchmark", o.benchmark,
                 "At the end, print the run's speed: its start-up (to the first frame), and its frames, "
                 "game time, wall time and speed-up over real time");
    // Comes last because --replay excludes options by name, and CLI11 throws when a named option
    // has not been added yet.
    AddRecordingOptions(app, o);
}

void GameRunner::AddRecordingOptions(CLI::App& app, Options& o) {
    app.add_option(
        "--record", o.record,
        "Record the run in this file, in a window or headless: a header line (seed, screen, step, "
        "options, stored settings, the assets' fingerprint), then every input in the --input format");
    CLI::Option* replay = app.add_option(
        "--replay", o.replay,
        "Play a recording again, headless at full speed, to the same trace; refused when the assets differ");
    // The recording sets up the run itself.
    for (const char* shaping : {"--seed", "--dt", "--frames", "--seconds", "--levels", "--autoplay",
                                "--input", "--ads", "--remote", "--screen", "--save", "--screenshot"})
        replay->excludes(shaping);
}

// What one run holds from its start to its end, in the order it is made (and so undone).
struct GameRunner::Session {
    // Both streams belong to the caller and must outlive the session, since Finish and End still
    // write to them.
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // Holds the settings a replayed run uses, so it is declared before the scene and destroyed
    // after it.
    std::unique_ptr<Replay> replay;
    std::unique_ptr<AssetLibrary> assets; // until a window's live reload takes them over
    Engine::ScriptedInput script;
    bool scripted = false;
    // Empty when the settings come from outside or from a replay; the pointer below is the one to
    // use in either case.
    std::unique_ptr<Engine::SettingsStore> ownSettings;
    Engine::SettingsStore* settings = nullptr;
    // Declared before the trace, which writes through it, so the trace is destroyed first.
    Engine::TraceWriter writer;
    Engine::Scene scene;
    // Filled late in Prepare, once the scene has its settings, seed and remote variables.
    std::optional<GameScene> game;
    LevelResults* results = nullptr;
    std::optional<GameTrace> trace;
    std::optional<RunRecorder> recorder;
    // Borrowed from the runner, which owns it; null when nobody plays automatically.
    IAutoplay* autoplay = nullptr;
    std::unique_ptr<Engine::Window> front;
    // Works on the scene and the game above, so it stands last and goes first.
    std::optional<LiveReload> reload;
};

std::int64_t GameRunner::RunHeadless(Session& session) const {
    const Options& o = _options;
    Engine::HeadlessRunner::Options run;
    run.dt = o.dt;
    run.frames = o.frames;
    run.seconds = o.seconds;
    // With --levels 3 and no other limit the run may take three times the per-level limit. Without
    // this, a level that never ends would keep the run going, since the stop condition below
    // counts ended levels.
    if (o.levels > 0 && o.frames <= 0 && o.seconds <= 0.0) run.seconds = o.levels * SECONDS_PER_LEVEL_LIMIT;
    Engine::HeadlessRunner runner(run);
    // The script feeds its input first and the bot second, both before the frame is simulated, so
    // the frame sees what was fed for it.
    runner.SetBeforeFrame([&](Engine::Scene& s) {
        if (session.scripted) session.script.FeedFrame(s.GetInput(), s.GetTime().RealTimeSinceStart(), o.dt);
        if (session.autoplay) session.autoplay->BeforeFrame(s);
    });
    if (o.levels > 0)
        runner.SetStopWhen([&](const Engine::Scene&) { return session.results->Ended() >= o.levels; });
    return runner.Run(session.scene);
}

// The step of each frame, its input and the end of the run come from the recording instead of the
// options. BeforeStart must be called before the runner takes its first frame.
std::int64_t GameRunner::RunReplay(Engine::Scene& scene, Replay& replay) {
    Engine::HeadlessRunner runner(Engine::HeadlessRunner::Options{});
    runner.SetSteps([&replay](std::int64_t frame) { return replay.StepOf(frame); });
    runner.SetBeforeFrame([&replay](Engine::Scene& s) { replay.BeforeFrame(s); });
    runner.SetAfterFrame([&replay](Engine::Scene& s) { replay.AfterFrame(s); });
    runner.SetStopWhen([&replay](const Engine::Scene& s) { return replay.Done(s); });
    replay.BeforeStart(scene);
    return runner.Run(scene);
}

// Returns 0 with a session ready for its first frame, or an exit code. A failure leaves the
// session half built, and Run and Begin then drop it. The order matters: options, assets and
// settings come first, then the scene's services, then the game, then what watches or plays it.
int GameRunner::Prepare(std::ostream& out, std::ostream& err) {
    _session = std::make_unique<Session>();
    Session& session = *_session;
    session.out = &out;
    session.err = &err;
    // A replay sets up the recorded run: its options and the stored settings it found.
    if (!_options.replay.empty()) {
        std::string error;
        session.replay = Replay::Load(_options.replay, _options.assets, error);
        if (!session.replay) {
            err << error << '\n';
            return FAULT_EXIT_CODE;
        }
        // Comes before the options are read below, so the rest of this method sees the recorded
        // values.
        session.replay->Apply(_options);
        // From here the replay's store takes the place of the saved file: no store is opened at
        // the --save path, and analytics gets no log file.
        _settings = &session.replay->Settings();
        if (!session.replay->HasEnd())
            err << _options.replay << ": the recording was cut off; it plays to its last input\n";
    }
    const Options& o = _options;
    // Designer data is checked before anything runs: a faulty asset stops start-up.
    session.assets = AssetCheck::LoadOrReport(o.assets, err);
    if (!session.assets) return AssetCheck::FAULT_EXIT_CODE;

    session.script.SetScreen({static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});
    if (!o.input.empty()) {
        std::string error;
        if (!session.script.Load(o.input, error)) {
            err << error << '\n';
            return FAULT_EXIT_CODE;
        }
    }

    // Settings given from outside win over --save and are not owned by the session.
    session.settings = _settings;
    if (!session.settings) {
        if (o.save == ":memory:")
            session.ownSettings = std::make_unique<Engine::MemorySettings>();
        else
            session.ownSettings = std::make_unique<Engine::SqliteSettings>(o.save);
        session.settings = session.ownSettings.get();
    }
    Engine::SettingsStore& settings = *session.settings;

    // The recording's header takes the stored settings as the run finds them. A window run always
    // records, for the testers' "save replay".
    nlohmann::ordered_json recordingHeader;
    const bool recording = !o.record.empty() || o.window;
    // The last argument stays true when a recording made in a window is replayed and recorded
    // again.
    if (recording)
        recordingHeader =
            RunRecorder::Header(o, settings, o.window || (session.replay && session.replay->FromWindow()));

    // Opened before the game is built, so a path that cannot be written stops the run early. The
    // trace itself needs the finished game and follows further down.
    if (!o.trace.empty() && !session.writer.Open(o.trace)) {
        err << o.trace << ": the trace file cannot be written\n";
        return FAULT_EXIT_CODE;
    }

    Engine::Scene& scene = session.scene;
    scene.SetSettings(&settings);
    // A scripted press names an element; its position is looked up in the scene when the script
    // asks for it, not when the script is loaded.
    session.script.SetPressResolver([&scene](std::string_view name, glm::vec2& at) {
        return Engine::UiCanvas::FindPressPoint(scene, name, at);
    });
    // Seeded before the game is built, so that draws made while building follow the seed as well.
    scene.GetRandom().Seed(o.seed);
    const auto policy = AD_POLICIES.find(o.ads);
    Engine::AdService::Of(scene).SetPolicy(policy != AD_POLICIES.end() ? policy->second
                                                                       : Engine::AdPolicy::Complete);
    if (!o.remote.empty() || !o.remoteText.empty()) {
        Engine::RemoteVariables& remote = Engine::RemoteVariables::Of(scene);
        // Recorded text goes before a file path when both are set, which lets a replay run without
        // the original file.
        const auto faults =
            o.remoteText.empty()
                ? remote.LoadFile(o.remote, DVR::Variables())
                : remote.LoadJson(o.remoteText, "the recorded remote variables", DVR::Variables());
        if (!faults.empty()) {
            // The faults are all printed before the run stops, so they can be mended in one go.
            for (const auto& fault : faults)
                err << Engine::RemoteVariables::Format(fault) << '\n';
            return FAULT_EXIT_CODE;
        }
    }

    // Analytics events also go, as JSON lines, to a log beside the stored settings.
    if (o.save != ":memory:" && !_settings)
        Engine::Analytics::Of(scene).SetLogFile(Engine::Analytics::LogPathBeside(o.save));

    GameScene::InitializeAtGameStart(settings);
    GameScene::Options sceneOptions;
    sceneOptions.screenWidth = o.screenWidth;
    sceneOptions.screenHeight = o.screenHeight;
    // The game is moved into the session and game refers to it there, so the pointers taken below
    // last as long as the session does.
    const GameScene& game = session.game.emplace(GameScene::Build(scene, *session.assets, sceneOptions));
    if (const auto faults = game.Faults(); !faults.empty()) {
        for (const std::string& fault : faults)
            err << fault << '\n';
        return FAULT_EXIT_CODE;
    }

    session.results = game.Results();
    // Made before the first frame and before the other listeners, so the trace can follow the run
    // from its start.
    if (session.writer.IsOpen()) session.trace.emplace(session.writer, scene, game);
    // Prints a line as soon as a level ends, not only at the end of the run.
    session.results->OnLevelEnded().Add(
        [&out](const LevelResults::Result& r) { out << LevelResults::Line(r) << '\n'; });

    if (recording) {
        RunRecorder& recorder = session.recorder.emplace(std::move(recordingHeader), o.dt);
        recorder.Attach(scene);
        std::string error;
        // A window run without --record still has a recorder, which the testers' "save replay"
        // writes out on demand.
        if (!o.record.empty() && !recorder.Stream(o.record, error)) {
            err << error << '\n';
            return FAULT_EXIT_CODE;
        }
    }

    if (o.autoplay && !_autoplay)
        _autoplay = std::make_unique<AutoplayBot>(AutoplayBot::Skill::Level(o.skill), o.seed);
    session.autoplay = o.autoplay ? _autoplay.get() : nullptr;
    session.scripted = !o.input.empty();
    return 0;
}

// Sets up the window on a prepared session and returns false when the window cannot be made. It
// moves the assets out of the session into the live reload, so it can be called once for a
// session. The hooks hold references to the session, which stays at one address until it is reset.
bool GameRunner::PrepareWindow(Session& session) {
    const Options& o = _options;
    Engine::Window::Options window;
    window.screenshot = o.screenshot;
    window.frames = o.frames;
    // A screenshot run takes the fixed step instead of measured time, so frame N falls at the same
    // game time on every run: frame 60 at steps of 1/60 s is one second in.
    if (!o.screenshot.empty()) window.fixedDelta = o.dt;
#if defined(__EMSCRIPTEN__)
    session.front = std::make_unique<Engine::WindowFront>(window);
#else
    // The window's module is loaded only now: a headless run never maps its libraries.
    std::string error;
    session.front = Engine::Window::Make(window, error);
    if (!session.front) {
        *session.err << error << '\n';
        return false;
    }
#endif
    Engine::Window& front = *session.front;
    // The designer's edits to the assets reach the window's game as it runs; a taken edit ends
    // the recording, which the changed run would no longer follow.
    LiveReload& reload =
        session.reload.emplace(session.scene, *session.game, o.assets, std::move(session.assets));
    reload.SetOnTaken([&session](const std::vector<std::string>&) {
        if (session.recorder) session.recorder->Stop();
    });
    // Edits to the assets are taken first, so the script and the bot act on the game as the edit
    // left it. The script gets the window's measured frame time here, where the headless loop
    // passes the fixed step.
    front.SetBeforeFrame([&session](Engine::Scene& s) {
        session.reload->Poll();
        if (session.scripted)
            session.script.FeedFrame(s.GetInput(), s.GetTime().RealTimeSinceStart(),
                                     s.GetTime().UnscaledDeltaTime());
        if (session.autoplay) session.autoplay->BeforeFrame(s);
    });
    // The screens draw themselves on the interface canvas; the live reload's faults go over them.
    front.SetOverlay([&reload](Engine::Scene&, Engine::CanvasDraw& canvas) { reload.Draw(canvas); });
    if (TesterTools* tools = session.scene.FindObjectOfType<TesterTools>(true))
        tools->SetReplaySaver([&session, &o] {
            std::filesystem::path saved;
            std::string error;
            // The recorder is used without a test because Prepare makes one for every window run.
            // The text returned is either the saved path or the reason it failed.
            return session.recorder->SaveNamedByTime(RunRecorder::ReplayFolder(o), saved, error)
                       ? "Replay saved: " + saved.string()
                       : error;
        });
    // The road is drawn as wide as the rider may steer (the levels' sides reach 4 units out)
    // plus the rider's own breadth, so a rider at the edge still rides on it.
    front.Style().pathWidth = 10.0f;
    // A player in the window has no time limit per level; --levels and --seconds still end the run.
    if (o.levels > 0 || o.seconds > 0.0)
        front.SetStopWhen([&o, &session](const Engine::Scene& s) {
            // The small allowance covers rounding: sixty steps of 1/60 s can add up to just under
            // one second, and the run would otherwise take one frame more.
            return (o.levels > 0 && session.results->Ended() >= o.levels) ||
                   (o.seconds > 0.0 && s.GetTime().RealTimeSinceStart() + 1e-6 >= o.seconds);
        });
    return true;
}

int GameRunner::Run(std::ostream& out, std::ostream& err) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    if (const int code = Prepare(out, err); code != 0) {
        _session.reset();
        return code;
    }
    Session& session = *_session;
    const Clock::time_point firstFrame = Clock::now();
    // The clock is split here: what Prepare did counts as start-up, and what follows, the opening
    // of a window included, counts as frame time.
    _timing.startSeconds = std::chrono::duration<double>(firstFrame - started).count();
    std::int64_t frames = 0;
    if (_options.window) {
        if (!PrepareWindow(session)) {
            err << "the window could not be opened\n";
            _session.reset();
            return Engine::Window::kNoWindow;
        }
        const int code = session.front->Run(session.scene);
        // A failed screenshot has its own message; other failing codes are reported as a window
        // that did not open. This path skips Finish, so no totals are printed.
        if (code != Engine::Window::kOk) {
            err << (code == Engine::Window::kScreenshotFailed ? "the screenshot could not be written"
                                                              : "the window could not be opened")
                << '\n';
            _session.reset();
            return code;
        }
        // The count is read while the window still exists. The reload and then the window are
        // released before Finish, and no frame runs after this that could call their hooks.
        frames = session.front->FramesRun();
        session.reload.reset();
        session.front.reset();
    } else if (session.replay) {
        frames = RunReplay(session.scene, *session.replay);
    } else {
        frames = RunHeadless(session);
    }
    _timing.framesSeconds = std::chrono::duration<double>(Clock::now() - firstFrame).count();
    return Finish(frames);
}

// On success the code is 0 and the session stays open for Frame and End. When it returns false the
// session is gone and code holds the reason.
bool GameRunner::Begin(std::ostream& out, std::ostream& err, int& code) {
    code = Prepare(out, err);
    if (code == 0) {
        if (PrepareWindow(*_session) && _session->front->Begin(_session->scene)) return true;
        err << "the window could not be opened\n";
        code = Engine::Window::kNoWindow;
    }
    _session.reset();
    return false;
}

bool GameRunner::Frame() {
    // False also when no window session is open, so a caller's loop ends by itself after a failed
    // Begin.
    return _session && _session->front && _session->front->Frame(_session->scene);
}

int GameRunner::End() {
    // Nothing to end after a failed Begin or a second call, so both return 0.
    if (!_session) return 0;
    Session& session = *_session;
    // The exit code and the frame count must both be taken before the window is released below.
    const int code = session.front ? session.front->End(session.scene) : Engine::Window::kOk;
    const std::int64_t frames = session.front ? session.front->FramesRun() : 0;
    session.reload.reset();
    session.front.reset();
    if (code != Engine::Window::kOk) {
        *session.err << "the screenshot could not be written\n";
        _session.reset();
        return code;
    }
    return Finish(frames);
}

// Closes a run that went through and drops the session, so pointers from RunningSettings and
// RunningGame must not be used after it. The recorder ends first, while the scene it is attached
// to still exists.
int GameRunner::Finish(std::int64_t frames) {
    const Options& o = _options;
    Session& session = *_session;
    if (session.recorder) session.recorder->Finish();

    std::ostream& out = *session.out;
    LevelResults& results = *session.results;
    // A run that ends before its levels did is said in the engine's log, so the trace has it too.
    if (o.levels > 0 && results.Ended() < o.levels)
        spdlog::warn("The run stopped after {} of {} levels: a level did not end within the run's time",
                     results.Ended(), o.levels);
    out << LevelResults::Totals(results.Results()) << '\n';
    char line[96];
    // The cast matches %lld on platforms where the 64-bit type is a plain long.
    std::snprintf(line, sizeof line, "ran %lld frames, %.3f s of game time", static_cast<long long>(frames),
                  session.scene.GetTime().TimeSinceStart());
    out << line << '\n';
    if (o.benchmark) PrintBenchmark(out, _timing, frames, session.scene.GetTime().TimeSinceStart());

    // The settings are written to the trace before it closes, and the trace closes while its
    // writer and scene are still there. Flush comes before the reset, which may destroy the store.
    if (session.trace) session.trace->WriteSettings(*session.settings);
    session.trace.reset();
    session.settings->Flush();
    _session.reset();
    return 0;
}

void GameRunner::PrintBenchmark(std::ostream& out, const Timing& timing, std::int64_t frames,
                                double gameSeconds) {
    const double wall = timing.framesSeconds;
    char line[160];
    std::snprintf(line, sizeof line, "benchmark: start-up %.1f ms to the first frame",
                  timing.startSeconds * 1000.0);
    out << line << '\n';
    // 3600 frames of 1/60 s run in half a second of wall time print 60 s of game time, 120x real
    // time and 138.9 us a frame. With no wall time or no frames the quotients print as 0.
    std::snprintf(line, sizeof line,
                  "benchmark: %lld frames, %.3f s of game time in %.3f s of wall time: %.0fx real time, "
                  "%.1f us a frame",
                  static_cast<long long>(frames), gameSeconds, wall, wall > 0.0 ? gameSeconds / wall : 0.0,
                  frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0);
    out << line << '\n';
}

// Null outside a run; otherwise borrowed from the session and valid until it ends.
const Engine::SettingsStore* GameRunner::RunningSettings() const {
    return _session ? _session->settings : nullptr;
}

const GameScene* GameRunner::RunningGame() const {
    // The session exists before its game does, so both are tested.
    return _session && _session->game ? &*_session->game : nullptr;
}

std::int64_t GameRunner::FramesRun() const {
    // Counts a window's frames only: it is 0 in headless and replayed runs, and again once the
    // window has been released.
    return _session && _session->front ? _session->front->FramesRun() : 0;
}

} // namespace Morvane
