// The program's headless run: options, scripted input, faults that stop it, and its trace.
#include "app/GameRunner.h"
#include "app/GameScene.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "meta/MetaAssets.h"
#include "meta/Unlockable.h"
#include "platform/settings/MemorySettings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

// Runs the whole program in-process, with its report and error streams caught in strings, and
// judges a run by its exit code, those two texts, the settings it stored and its trace file. A
// test takes the base options, adds a frame, time or level limit, writes input or remote files
// into its scratch folder when it needs them, and calls the runner. The trace is one JSON object
// per line; tests pick out the lines of one kind and read them in order. Autoplay stands in for
// the player where a test needs a real ride, while scripted input is used to test single gestures.
class GameRunnerTest : public ::testing::Test {
protected:
    // The process id and the test's name keep test processes running side by side out of each
    // other's files. As a member initializer this is set before the constructor's body creates the
    // folder.
    fs::path folder =
        fs::temp_directory_path() / ("morvane-headless-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

    GameRunnerTest() { fs::create_directories(folder); }
    ~GameRunnerTest() override { fs::remove_all(folder); }

    GameRunner::Options Options() const {
        GameRunner::Options options;
        options.assets = AssetCheck::DefaultFolder().string();
        options.save = ":memory:";
        return options;
    }

    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path path = folder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a run opens it.
        std::ofstream(path) << text;
        return path;
    }

    static std::string Read(const fs::path& path) {
        // A file that cannot be opened reads as an empty string, so a missing trace shows up as a
        // lack of lines in the checks that follow.
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    struct Outcome {
        int code;
        std::string out;
        std::string err;
    };
    // A caller that passes its own store can read it after the run, since the runner is gone by
    // the time this returns. With null, the run uses the save named in its options.
    static Outcome Run(const GameRunner::Options& options, Engine::SettingsStore* settings = nullptr) {
        std::ostringstream out, err;
        GameRunner game(options);
        if (settings) game.SetSettings(settings);
        const int code = game.Run(out, err);
        return {code, out.str(), err.str()};
    }

    // Matches the raw text "kind":"..." without spaces, so it depends on the trace being written
    // compactly. The closing quote keeps a kind from matching a longer one that begins the same
    // way.
    static std::vector<std::string> LinesOfKind(const std::string& trace, const std::string& kind) {
        std::vector<std::string> lines;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_F(GameRunnerTest, OptionsReachTheRun) {
    GameRunner::Options options;
    CLI::App app;
    GameRunner::AddOptions(app, options);
    std::vector<std::string> args{"--seed", "9",     "--frames", "30",       "--levels", "2",   "--autoplay",
                                  "--ads",  "close", "--screen", "720x1280", "--dt",     "0.02"};
    std::reverse(args.begin(), args.end()); // CLI11 takes the arguments last first
    app.parse(args);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.levels, 2);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.ads, "close");
    EXPECT_EQ(options.screenWidth, 720);
    EXPECT_EQ(options.screenHeight, 1280);
    EXPECT_FLOAT_EQ(options.dt, 0.02f);

    // In turn: no separator, no height, no width, a width of zero that also looks like a
    // hexadecimal number, a third number, and no digits at all.
    for (const char* bad : {"720", "720x", "x1280", "0x100", "720x1280x3", "wide"}) {
        GameRunner::Options other;
        CLI::App again;
        GameRunner::AddOptions(again, other);
        // These short lists are already in reverse order: the value first, then its option.
        EXPECT_THROW(again.parse(std::vector<std::string>{bad, "--screen"}), CLI::ParseError) << bad;
    }
    GameRunner::Options other;
    CLI::App again;
    GameRunner::AddOptions(again, other);
    EXPECT_THROW(again.parse(std::vector<std::string>{"sometimes", "--ads"}), CLI::ParseError);
}

// --benchmark adds the run's own figures to its report: the start-up, and the frames against
// game and wall time.
TEST_F(GameRunnerTest, TheBenchmarkFigureSaysFramesGameTimeWallTimeAndSpeedUp) {
    GameRunner::Options options = Options();
    options.frames = 30;
    options.benchmark = true;
    const Outcome run = Run(options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("benchmark: start-up "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ms to the first frame\n"), std::string::npos) << run.out;
    // No frame length is set here, so this also pins the default: 30 frames of 1/60 s make 0.500
    // s.
    EXPECT_NE(run.out.find("benchmark: 30 frames, 0.500 s of game time in "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("x real time, "), std::string::npos) << run.out;
    options.benchmark = false;
    EXPECT_EQ(Run(options).out.find("benchmark:"), std::string::npos) << "only when asked for";
}

TEST_F(GameRunnerTest, ScriptedDragBeginsTheRide) {
    GameRunner::Options options = Options();
    // Two seconds of game time, well past the last scripted event at 0.6 s. The finger moves 60
    // pixels, from y 900 to 960, and the script's first line checks that a comment line is
    // accepted.
    options.frames = 120;
    options.input = Write("drag.jsonl", "// press, drag up, let go\n"
                                        "{\"t\": 0.5, \"pointer\": \"down\", \"x\": 540, \"y\": 900}\n"
                                        "{\"t\": 0.55, \"pointer\": \"move\", \"x\": 540, \"y\": 960}\n"
                                        "{\"t\": 0.6, \"pointer\": \"up\", \"x\": 540, \"y\": 960}\n")
                        .string();
    options.trace = (folder / "trace.jsonl").string();
    const Outcome run = Run(options);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto phases = LinesOfKind(Read(options.trace), "phase");
    ASSERT_FALSE(phases.empty());
    // Looks at the last phase line, so the ride must still be going on when the frames run out.
    EXPECT_NE(phases.back().find("\"phase\":\"MainPhase\",\"index\":4"), std::string::npos) << phases.back();
    EXPECT_NE(run.out.find("ran 120 frames"), std::string::npos) << run.out;
}

TEST_F(GameRunnerTest, FaultyFilesStopTheStartWithTheirMessage) {
    struct Case {
        const char* name;
        const char* input;
        const char* remote;
        const char* message;
    };
    // Each case gives either an input file or a remote file, and null for the other. The expected
    // message is searched for as a part of the error text; 1e999 is far beyond the largest double,
    // about 1.8e308.
    const Case cases[] = {
        {"input", "{\"t\": 0.5, \"pointer\": \"sideways\"}\n", nullptr, "bad-input.jsonl"},
        {"remote", nullptr, "{\"I_IS_INTERVAL\": \"soon\"}", "I_IS_INTERVAL"},
        {"remote number too large", nullptr, "{\"I_IS_INTERVAL\": 1e999}",
         "bad-remote.json | I_IS_INTERVAL | a number within the range of a double (1e999 is too large)"},
        {"input off the screen", "{\"t\": 0.5, \"pointer\": \"down\", \"x\": 540, \"y\": 90000}\n", nullptr,
         "bad-input.jsonl:1: y: expected a screen position in pixels, from 0 to 1920 (the screen's height)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRunner::Options options = Options();
        options.frames = 10;
        if (c.input) options.input = Write("bad-input.jsonl", c.input).string();
        if (c.remote) options.remote = Write("bad-remote.json", c.remote).string();
        const Outcome run = Run(options);
        EXPECT_EQ(run.code, GameRunner::FAULT_EXIT_CODE);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The empty report shows that the fault was found before the run, not at the moment the
        // bad line came due.
        EXPECT_TRUE(run.out.empty()) << "nothing ran";
    }
    GameRunner::Options missing = Options();
    missing.input = (folder / "no-such-input.jsonl").string();
    const Outcome run = Run(missing);
    EXPECT_EQ(run.code, GameRunner::FAULT_EXIT_CODE);
    EXPECT_NE(run.err.find("no-such-input.jsonl: cannot be read"), std::string::npos) << run.err;
    GameRunner::Options options = Options();
    options.assets = (folder / "no-such-assets").string();
    // A missing asset folder is answered with the asset check's exit code, not compared with the
    // runner's as above.
    EXPECT_EQ(Run(options).code, AssetCheck::FAULT_EXIT_CODE);
}

TEST_F(GameRunnerTest, TheSameSeedGivesTheSameTrace) {
    // The two runs differ in nothing but the trace's file name, so that name must not appear
    // inside the trace.
    auto traced = [this](const char* name) {
        GameRunner::Options options = Options();
        options.seed = 7;
        options.frames = 360;
        options.autoplay = true;
        options.trace = (folder / name).string();
        const Outcome run = Run(options);
        EXPECT_EQ(run.code, 0) << run.err;
        return Read(options.trace);
    };
    const std::string first = traced("first.jsonl");
    const std::string second = traced("second.jsonl");
    // Compares the whole text, so a single changed number or a reordered line fails. Two
    // unreadable traces would be equal too; the checks for lines below rule that out.
    EXPECT_EQ(first, second);

    // The trace holds the run's changes and, at the end, the stored settings.
    EXPECT_FALSE(LinesOfKind(first, "state").empty()) << "no rider state change traced";
    EXPECT_FALSE(LinesOfKind(first, "analytics").empty()) << "the ride's progression start is not traced";
    const auto phases = LinesOfKind(first, "phase");
    ASSERT_FALSE(phases.empty());
    EXPECT_TRUE(std::any_of(phases.begin(), phases.end(), [](const std::string& l) {
        return l.find("MainPhase") != std::string::npos;
    })) << "the autoplay never began the ride";
    const auto settings = LinesOfKind(first, "setting");
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(), [](const std::string& l) {
        return l.find("\"key\":\"LoadedPhaseIndex\",\"type\":\"int\",\"value\":4") != std::string::npos;
    })) << first;
}

// A key the collection stores: an unlockable's, a random-unlock cost or the player save's.
bool CollectionKey(const std::string& key) {
    // Built once, on the first call, because it loads the whole asset library. The stems are
    // copied strings, so the library can go when the lambda returns.
    static const std::vector<std::string> names = [] {
        AssetFaults faults;
        const auto library = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        std::vector<std::string> stems{"Unlock_Random_Cost_", "NextUnlockableCharacter", "Selected",
                                       "GalleryGetMoreGemsValue"};
        for (const auto& unlockable : library->Collection()->Characters()) {
            stems.push_back(unlockable->AssetName() + "_");
            stems.push_back(unlockable->Name);
        }
        return stems;
    }();
    // A stem matches as a prefix: "kraken_" covers kraken_Unlocked. A key that merely contains a
    // stem further on is not taken for the collection's.
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& stem) { return key.starts_with(stem); });
}

TEST_F(GameRunnerTest, TheAutoplayWinsTheFirstLevel) {
    Engine::MemorySettings settings;
    GameRunner::Options options = Options();
    options.autoplay = true;
    options.levels = 1;
    // This is only the upper limit; the run is meant to end sooner, with its first level.
    options.seconds = 120; // a won first level takes well under a minute of play
    const Outcome run = Run(options, &settings);
    ASSERT_EQ(run.code, 0) << run.err;
    // Searching backwards from position 0 can match only at the start, so the level line must be
    // the first thing in the report.
    EXPECT_EQ(run.out.rfind("level 1 land normal won gems +", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("1 levels ended: 1 won, 0 lost"), std::string::npos) << run.out;
    // The victory saved the balances and led on to the chest room or the progress screen.
    EXPECT_GT(settings.GetInt("/Gems.currency", 0), 0) << "the won level's gems were not saved";
    const int phase = settings.GetInt("LoadedPhaseIndex", -1);
    EXPECT_TRUE(phase == GameScene::Rewards || phase == GameScene::Progress) << phase;

    // Exactly the stored keys the moments played so far write: the victory saved both balances
    // (what the level line reports), the progress screen registered its two claims unclaimed, and
    // the sequence stored the phase it went to. The catalogue's keys come when the level advances;
    // the collection's (its own tests check them) are left out here.
    int gems = -1, keys = -1;
    // The number in brackets is read but not stored, and sscanf counts only stored values, hence
    // 2. A line that breaks off after the gems would give 1.
    ASSERT_EQ(std::sscanf(run.out.c_str(), "level 1 land normal won gems +%d (%*d) keys +%d", &gems, &keys),
              2)
        << run.out;
    std::vector<std::string> stored;
    for (const auto& entry : settings.Entries())
        if (!CollectionKey(entry.key)) stored.push_back(entry.key + "=" + entry.text);
    // Listed in byte order of the keys, as the comparison is by position: "/" sorts before the
    // letters. The last entry depends on the keys won: 3 or more lead to the chest room, fewer to
    // the progress screen.
    const std::vector<std::string> expected = {
        "/Gems.currency=" + std::to_string(gems),
        "/Keys.currency=" + std::to_string(keys),
        "Has_Claimed_Monster_Progress_Phase=0",
        "Has_Claimed_Progress_Phase=0",
        "LoadedPhaseIndex=" + std::to_string(keys >= 3 ? GameScene::Rewards : GameScene::Progress),
    };
    EXPECT_EQ(stored, expected);
}

// A duel can be followed, and compared between runs, from the trace alone: every attack, every
// blow with its damage and both duel healths after it, and the outcome; and every change of a
// fighter's hit points in the fights before it.
TEST_F(GameRunnerTest, TheTraceTellsEveryBlowOfTheDuelAndEveryHitPointLostInFights) {
    GameRunner::Options options = Options();
    options.autoplay = true;
    options.levels = 1;
    options.seconds = 120;
    options.trace = (folder / "duel.jsonl").string();
    const Outcome run = Run(options);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string trace = Read(options.trace);

    // Both healths are kept here independently of the trace, from 100 down. If the rider strikes
    // for 25, the boss goes to 75, and the line must say so while the rider's health is unchanged.
    int rider = 100, boss = 100, riderAttacks = 0, bossAttacks = 0, blows = 0;
    std::string winner;
    for (const std::string& text : LinesOfKind(trace, "duel")) {
        const nlohmann::json line = nlohmann::json::parse(text);
        const std::string event = line.at("event");
        // Taken first because this event carries the winner and is not a move by either side.
        if (event == "end") {
            winner = line.at("winner");
            continue;
        }
        const bool byRider = line.at("by") == "rider";
        if (event == "attack") {
            ++(byRider ? riderAttacks : bossAttacks);
            continue;
        }
        ASSERT_EQ(event, "blow") << text;
        ++blows;
        const int damage = line.at("damage");
        EXPECT_GE(damage, 20) << text;
        EXPECT_LT(damage, 30) << text;
        (byRider ? boss : rider) = std::max((byRider ? boss : rider) - damage, 0);
        EXPECT_EQ(line.at("riderHp").get<int>(), rider) << text;
        EXPECT_EQ(line.at("bossHp").get<int>(), boss) << text;
        // An attack must have been traced earlier for the side that strikes; attacks and blows are
        // not paired one to one.
        EXPECT_GE(byRider ? riderAttacks : bossAttacks, 1) << "a blow without an attack: " << text;
    }
    // A blow deals at most 29, so three take no more than 87 of the 100 points and a fourth is
    // needed.
    EXPECT_GE(blows, 4) << "a duel needs four blows at least";
    EXPECT_EQ(winner, "rider");
    EXPECT_EQ(boss, 0);

    // The first monster's hit points run down to 0, each line going on from the one before.
    int previous = -1;
    // The lines say "monster" without telling which one, so reading stops counting once the first
    // has reached 0; a later monster would start again from its own full health.
    bool down = false;
    for (const std::string& text : LinesOfKind(trace, "hp")) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line.at("who") != "monster" || down) continue;
        // The first line has no forerunner, marked by -1. After a fall from 30 to 20, say, the
        // next line must start from 20.
        if (previous >= 0) {
            EXPECT_EQ(line.at("previous").get<int>(), previous) << text;
        }
        EXPECT_LT(line.at("hp").get<int>(), line.at("previous").get<int>()) << text;
        previous = line.at("hp");
        down = previous == 0;
    }
    EXPECT_TRUE(down) << "the first monster's fall is not traced";
}

TEST_F(GameRunnerTest, AScriptedPressByNameWorksTheSoundSwitch) {
    GameRunner::Options options = Options();
    // One and a half seconds, so both presses, at 0.5 s and 1.0 s, fall within the run.
    options.frames = 90;
    // A tap on the sound switch by its name; a name no screen has is skipped with a warning.
    options.input = Write("press.jsonl", "{\"t\": 0.5, \"press\": \"Sound\"}\n"
                                         "{\"t\": 1.0, \"press\": \"NoSuchButton\"}\n")
                        .string();
    options.trace = (folder / "trace.jsonl").string();
    Engine::MemorySettings settings;
    const Outcome run = Run(options, &settings);
    // The unknown name at 1.0 s must not turn into a fault: the run still ends with code 0.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(settings.GetInt("Volume_Muted", -1), 1) << "the press muted the game";
    const auto phases = LinesOfKind(Read(options.trace), "phase");
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back().find("MainPhase"), std::string::npos)
        << "a tap on a button does not start the ride";
}

} // namespace
} // namespace Morvane
