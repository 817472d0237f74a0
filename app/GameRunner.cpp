#include "app/GameRunner.h"

#include "ads/DVR.h"
#include "app/AutoplayBot.h"
#include "app/GameOverlay.h"
#include "app/GameScene.h"
#include "app/GameTrace.h"
#include "app/IAutoplay.h"
#include "app/LevelResults.h"
#include "app/LiveReload.h"
#include "app/Replay.h"
#include "app/RunRecorder.h"
#include "data/AssetCheck.h"
#include "platform/core/Scene.h"
#include "platform/front/HeadlessRunner.h"
#include "platform/front/ScriptedInput.h"
#include "platform/front/TraceWriter.h"
#include "platform/front/window/WindowFront.h"
#include "platform/service/AdService.h"
#include "platform/service/Analytics.h"
#include "platform/service/RemoteVariables.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"
#include "tester/TesterTools.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <utility>

#include <spdlog/spdlog.h>

namespace Morvane {

namespace {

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
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3) return std::nullopt;
    if ((x != 'x' && x != 'X') || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return std::nullopt;
    return std::pair{width, height};
}

} // namespace

GameRunner::GameRunner(Options options) : _options(std::move(options)) {}
GameRunner::~GameRunner() = default;

void GameRunner::SetAutoplay(std::unique_ptr<IAutoplay> autoplay) {
    _autoplay = std::move(autoplay);
}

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
    app.add_option(
        "--input", o.input,
        "Scripted input, JSON lines: {\"t\":S,\"pointer\":\"down|move|up\",\"x\":X,\"y\":Y} or "
        "{\"t\":S,\"key\":\"E\"} or {\"t\":S,\"touch\":\"began|moved|ended\",\"finger\":0,\"x\":X,\"y\":Y}; "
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
               const auto size = ParseScreen(text);
               o.screenWidth = size->first;
               o.screenHeight = size->second;
           },
           "Screen size in pixels, WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return ParseScreen(text) ? std::string()
                                         : "expected WIDTHxHEIGHT in pixels, such as 1080x1920";
            },
            "WxH"))
        ->default_str("1080x1920");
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

std::int64_t GameRunner::RunHeadless(Engine::Scene& scene, Engine::ScriptedInput& script, bool scripted,
                                     IAutoplay* autoplay, LevelResults& results) const {
    const Options& o = _options;
    Engine::HeadlessRunner::Options run;
    run.dt = o.dt;
    run.frames = o.frames;
    run.seconds = o.seconds;
    if (o.levels > 0 && o.frames <= 0 && o.seconds <= 0.0) run.seconds = o.levels * SECONDS_PER_LEVEL_LIMIT;
    Engine::HeadlessRunner runner(run);
    runner.SetBeforeFrame([&](Engine::Scene& s) {
        if (scripted) script.FeedFrame(s.GetInput(), s.GetTime().RealTimeSinceStart(), o.dt);
        if (autoplay) autoplay->BeforeFrame(s);
    });
    if (o.levels > 0) runner.SetStopWhen([&](const Engine::Scene&) { return results.Ended() >= o.levels; });
    return runner.Run(scene);
}

std::int64_t GameRunner::RunReplay(Engine::Scene& scene, Replay& replay) {
    Engine::HeadlessRunner runner(Engine::HeadlessRunner::Options{});
    runner.SetSteps([&replay](std::int64_t frame) { return replay.StepOf(frame); });
    runner.SetBeforeFrame([&replay](Engine::Scene& s) { replay.BeforeFrame(s); });
    runner.SetAfterFrame([&replay](Engine::Scene& s) { replay.AfterFrame(s); });
    runner.SetStopWhen([&replay](const Engine::Scene& s) { return replay.Done(s); });
    replay.BeforeStart(scene);
    return runner.Run(scene);
}

int GameRunner::Run(std::ostream& out, std::ostream& err) {
    // A replay sets up the recorded run: its options and the stored settings it found.
    std::unique_ptr<Replay> replay;
    if (!_options.replay.empty()) {
        std::string error;
        replay = Replay::Load(_options.replay, _options.assets, error);
        if (!replay) {
            err << error << '\n';
            return FAULT_EXIT_CODE;
        }
        replay->Apply(_options);
        _settings = &replay->Settings();
        if (!replay->HasEnd())
            err << _options.replay << ": the recording was cut off; it plays to its last input\n";
    }
    const Options& o = _options;
    // Designer data is checked before anything runs: a faulty asset stops start-up.
    auto assets = AssetCheck::LoadOrReport(o.assets, err);
    if (!assets) return AssetCheck::FAULT_EXIT_CODE;

    Engine::ScriptedInput script;
    script.SetScreen({static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});
    if (!o.input.empty()) {
        std::string error;
        if (!script.Load(o.input, error)) {
            err << error << '\n';
            return FAULT_EXIT_CODE;
        }
    }

    std::unique_ptr<Engine::SettingsStore> ownSettings;
    Engine::SettingsStore* settings = _settings;
    if (!settings) {
        if (o.save == ":memory:")
            ownSettings = std::make_unique<Engine::MemorySettings>();
        else
            ownSettings = std::make_unique<Engine::SqliteSettings>(o.save);
        settings = ownSettings.get();
    }

    // The recording's header takes the stored settings as the run finds them. A window run always
    // records, for the testers' "save replay".
    nlohmann::ordered_json recordingHeader;
    const bool recording = !o.record.empty() || o.window;
    if (recording)
        recordingHeader = RunRecorder::Header(o, *settings, o.window || (replay && replay->FromWindow()));

    Engine::TraceWriter writer;
    if (!o.trace.empty() && !writer.Open(o.trace)) {
        err << o.trace << ": the trace file cannot be written\n";
        return FAULT_EXIT_CODE;
    }

    Engine::Scene scene;
    scene.SetSettings(settings);
    scene.GetRandom().Seed(o.seed);
    const auto policy = AD_POLICIES.find(o.ads);
    Engine::AdService::Of(scene).SetPolicy(policy != AD_POLICIES.end() ? policy->second
                                                                       : Engine::AdPolicy::Complete);
    if (!o.remote.empty() || !o.remoteText.empty()) {
        Engine::RemoteVariables& remote = Engine::RemoteVariables::Of(scene);
        const auto faults =
            o.remoteText.empty()
                ? remote.LoadFile(o.remote, DVR::Variables())
                : remote.LoadJson(o.remoteText, "the recorded remote variables", DVR::Variables());
        if (!faults.empty()) {
            for (const auto& fault : faults)
                err << Engine::RemoteVariables::Format(fault) << '\n';
            return FAULT_EXIT_CODE;
        }
    }

    // Analytics events also go, as JSON lines, to a log beside the stored settings.
    if (o.save != ":memory:" && !_settings)
        Engine::Analytics::Of(scene).SetLogFile(Engine::Analytics::LogPathBeside(o.save));

    GameScene::InitializeAtGameStart(*settings);
    GameScene::Options sceneOptions;
    sceneOptions.screenWidth = o.screenWidth;
    sceneOptions.screenHeight = o.screenHeight;
    const GameScene game = GameScene::Build(scene, *assets, sceneOptions);
    if (const auto faults = game.Faults(); !faults.empty()) {
        for (const std::string& fault : faults)
            err << fault << '\n';
        return FAULT_EXIT_CODE;
    }

    LevelResults* results = game.Results();
    std::optional<GameTrace> trace;
    if (writer.IsOpen()) trace.emplace(writer, scene, game);
    results->OnLevelEnded().Add(
        [&out](const LevelResults::Result& r) { out << LevelResults::Line(r) << '\n'; });

    std::optional<RunRecorder> recorder;
    if (recording) {
        recorder.emplace(std::move(recordingHeader), o.dt);
        recorder->Attach(scene);
        std::string error;
        if (!o.record.empty() && !recorder->Stream(o.record, error)) {
            err << error << '\n';
            return FAULT_EXIT_CODE;
        }
    }

    if (o.autoplay && !_autoplay)
        _autoplay = std::make_unique<AutoplayBot>(AutoplayBot::Skill::Level(o.skill), o.seed);
    IAutoplay* autoplay = o.autoplay ? _autoplay.get() : nullptr;

    const bool scripted = !o.input.empty();
    std::int64_t frames = 0;
    if (o.window) {
        Engine::WindowFront::Options window;
        window.screenshot = o.screenshot;
        window.frames = o.frames;
        if (!o.screenshot.empty()) window.fixedDelta = o.dt;
        Engine::WindowFront front(window);
        // The designer's edits to the assets reach the window's game as it runs; a taken edit ends
        // the recording, which the changed run would no longer follow.
        LiveReload reload(scene, game, o.assets, std::move(assets));
        reload.SetOnTaken([&recorder](const std::vector<std::string>&) {
            if (recorder) recorder->Stop();
        });
        front.SetBeforeFrame([&](Engine::Scene& s) {
            reload.Poll();
            if (scripted)
                script.FeedFrame(s.GetInput(), s.GetTime().RealTimeSinceStart(),
                                 s.GetTime().UnscaledDeltaTime());
            if (autoplay) autoplay->BeforeFrame(s);
        });
        front.SetOverlay([&reload](Engine::Scene& s, Engine::CanvasDraw& canvas) {
            DrawGameOverlay(s, canvas);
            reload.Draw(canvas);
        });
        if (TesterTools* tools = scene.FindObjectOfType<TesterTools>(true))
            tools->SetReplaySaver([&recorder, &o] {
                std::filesystem::path saved;
                std::string error;
                return recorder->SaveNamedByTime(RunRecorder::ReplayFolder(o), saved, error)
                           ? "Replay saved: " + saved.string()
                           : error;
            });
        // The road is drawn as wide as the rider may steer (the levels' sides reach 4 units out)
        // plus the rider's own breadth, so a rider at the edge still rides on it.
        front.Style().pathWidth = 10.0f;
        // A player in the window has no time limit per level; --levels and --seconds still end the run.
        if (o.levels > 0 || o.seconds > 0.0)
            front.SetStopWhen([&](const Engine::Scene& s) {
                return (o.levels > 0 && results->Ended() >= o.levels) ||
                       (o.seconds > 0.0 && s.GetTime().RealTimeSinceStart() + 1e-6 >= o.seconds);
            });
        const int code = front.Run(scene);
        if (code != Engine::WindowFront::kOk) {
            err << (code == Engine::WindowFront::kScreenshotFailed ? "the screenshot could not be written"
                                                                   : "the window could not be opened")
                << '\n';
            return code;
        }
        frames = front.FramesRun();
    } else if (replay) {
        replay->SetWindowOverlay(DrawGameOverlay);
        frames = RunReplay(scene, *replay);
    } else {
        frames = RunHeadless(scene, script, scripted, autoplay, *results);
    }
    if (recorder) recorder->Finish();

    // A run that ends before its levels did is said in the engine's log, so the trace has it too.
    if (o.levels > 0 && results->Ended() < o.levels)
        spdlog::warn("The run stopped after {} of {} levels: a level did not end within the run's time",
                     results->Ended(), o.levels);
    out << LevelResults::Totals(results->Results()) << '\n';
    char line[96];
    std::snprintf(line, sizeof line, "ran %lld frames, %.3f s of game time", static_cast<long long>(frames),
                  scene.GetTime().TimeSinceStart());
    out << line << '\n';

    if (trace) trace->WriteSettings(*settings);
    trace.reset();
    settings->Flush();
    return 0;
}

} // namespace Morvane
