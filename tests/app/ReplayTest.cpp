// Recording a run and playing it again: the replay writes the recorded run's trace line for line,
// and a recording made with other assets is refused.
#include "app/GameRunner.h"
#include "data/AssetCheck.h"
#include "platform/settings/MemorySettings.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, named by process id and test name, so tests running at
// the same time do not overwrite each other's recordings. The constructor makes the folder and the
// destructor removes it with all its files.
class ReplayTest : public ::testing::Test {
protected:
    fs::path folder =
        fs::temp_directory_path() / ("morvane-replay-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

    ReplayTest() { fs::create_directories(folder); }
    ~ReplayTest() override { fs::remove_all(folder); }

    // The common ground of a recording and its replay; each test sets only the fields it is about.
    GameRunner::Options Options() const {
        GameRunner::Options options;
        options.assets = AssetCheck::DefaultFolder().string();
        options.save = ":memory:";
        return options;
    }
    // The name may hold subfolders, since the parents are made first. The unnamed stream is
    // destroyed at the end of its statement, so the text is flushed and the file closed before a
    // run opens it.
    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Reads in binary, so comparisons are byte for byte. A file that cannot be opened reads as an
    // empty string, so a test comparing two files also has to check that one of them holds
    // something.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    struct Outcome {
        int code;
        std::string out;
        std::string err;
    };
    // Each call makes a new runner with its own streams, so a replay gets the recorded run through
    // its files and not through a shared runner. The store is borrowed and must outlive the call;
    // with null the runner is left as its options set it up.
    static Outcome Run(const GameRunner::Options& options, Engine::SettingsStore* settings = nullptr) {
        std::ostringstream out, err;
        GameRunner game(options);
        if (settings) game.SetSettings(settings);
        const int code = game.Run(out, err);
        return {code, out.str(), err.str()};
    }
};

// A scripted run with every kind of input the script reads (pointer drags, key taps, held keys,
// touches; K adds three keys), on a store that already holds progress and with remote
// variables: its recording plays again to the same trace, line for line, and the same report.
TEST_F(ReplayTest, ARecordedScriptedRunReplaysToTheIdenticalTrace) {
    GameRunner::Options options = Options();
    options.frames = 900;
    options.input =
        Write("script.jsonl", "{\"t\": 0.5, \"pointer\": \"down\", \"x\": 540, \"y\": 900}\n"
                              "{\"t\": 0.55, \"pointer\": \"move\", \"x\": 600, \"y\": 960}\n"
                              "{\"t\": 0.7, \"pointer\": \"up\", \"x\": 600, \"y\": 960}\n"
                              "{\"t\": 1.0, \"key\": \"M\"}\n"
                              "{\"t\": 1.5, \"key\": \"K\", \"action\": \"down\"}\n"
                              "{\"t\": 1.6, \"key\": \"K\", \"action\": \"up\"}\n"
                              "{\"t\": 2.0, \"touch\": \"began\", \"finger\": 0, \"x\": 500, \"y\": 800}\n"
                              "{\"t\": 2.2, \"touch\": \"moved\", \"finger\": 0, \"x\": 420, \"y\": 820}\n"
                              "{\"t\": 3.5, \"touch\": \"moved\", \"finger\": 0, \"x\": 660, \"y\": 820}\n"
                              "{\"t\": 6.0, \"touch\": \"ended\", \"finger\": 0, \"x\": 660, \"y\": 820}\n")
            .string();
    options.remote = Write("remote.json", "{\"I_IS_INTERVAL\": 5}").string();
    options.record = (folder / "run.jsonl").string();
    options.trace = (folder / "recorded.jsonl").string();
    options.seed = 5;
    options.screenWidth = 720;
    options.screenHeight = 1280;
    Engine::MemorySettings progress;
    progress.SetInt("LevelIndex", 1); // the second level
    progress.SetInt("/Gems.currency", 250);
    const Outcome recorded = Run(options, &progress);
    ASSERT_EQ(recorded.code, 0) << recorded.err;

    // Only the assets, the save setting and the recording are handed over: no script, remote
    // values, seed, screen size or progress. An identical trace therefore shows that the recording
    // brings all of these itself.
    GameRunner::Options again = Options();
    again.replay = options.record;
    again.trace = (folder / "replayed.jsonl").string();
    const Outcome replayed = Run(again);
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const std::string trace = Read(options.trace);
    EXPECT_EQ(Read(again.trace), trace);
    EXPECT_EQ(replayed.out, recorded.out);
    // The store was given gems and a level but no keys, so the three keys from K show as a value
    // of exactly 3. Finding it also proves that the equal traces above are not both empty.
    EXPECT_NE(trace.find("\"key\":\"/Keys.currency\",\"type\":\"int\",\"value\":3"), std::string::npos)
        << "the script's K key reached the run";
    EXPECT_NE(trace.find("\"key\":\"LevelIndex\",\"type\":\"int\",\"value\":1"), std::string::npos);

    // The recording is the --input format after its header: a replay of it, recorded again,
    // holds the same input lines.
    again.record = (folder / "again.jsonl").string();
    ASSERT_EQ(Run(again).code, 0);
    // Keeps only the lines that begin with a time. The header is dropped by the first getline, and
    // other lines, such as the closing one that begins with frames, are passed over by the prefix
    // test.
    const auto inputLines = [](const std::string& text) {
        std::istringstream in(text);
        std::string line, lines;
        std::getline(in, line); // the header
        while (std::getline(in, line))
            if (line.starts_with("{\"t\":")) lines += line + "\n";
        return lines;
    };
    const std::string recordedInput = inputLines(Read(options.record));
    // The last touch move of the script, at x 660, must be among the kept lines; without this
    // check the comparison below would also pass on two empty strings.
    EXPECT_NE(recordedInput.find("\"touch\":\"moved\",\"finger\":0,\"x\":660"), std::string::npos)
        << recordedInput;
    EXPECT_EQ(inputLines(Read(again.record)), recordedInput);
}

TEST_F(ReplayTest, ARecordingMadeWithOtherAssetsIsRefusedWithWhatDiffers) {
    const fs::path assets = folder / "assets";
    // The test edits and deletes assets, so it works on a copy and leaves the shipped folder
    // alone.
    fs::copy(AssetCheck::DefaultFolder(), assets, fs::copy_options::recursive);
    GameRunner::Options options = Options();
    options.assets = assets.string();
    options.frames = 30;
    options.record = (folder / "run.jsonl").string();
    ASSERT_EQ(Run(options).code, 0);

    // Appending a comment is enough to count as a change. The stream closes at the end of the
    // statement, so the new text is on disk before the replay looks at it.
    std::ofstream(assets / "levels" / "meadow.json", std::ios::app) << "\n// tuned\n";
    // A second kind of difference in the same replay: the refusal has to name both the changed
    // file and the missing one, not stop at the first.
    fs::remove(assets / "sounds" / "click.json");
    GameRunner::Options again = Options();
    again.assets = assets.string();
    again.replay = options.record;
    const Outcome refused = Run(again);
    EXPECT_EQ(refused.code, GameRunner::FAULT_EXIT_CODE);
    EXPECT_NE(refused.err.find("recorded with other assets than " + assets.string()), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("levels/meadow.json changed"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("sounds/click.json is gone"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty()) << "nothing was played";
}

TEST_F(ReplayTest, ACutOffRecordingPlaysToItsLastInputAndAFaultyOneStopsTheStart) {
    GameRunner::Options options = Options();
    options.frames = 120;
    options.input = Write("tap.jsonl", "{\"t\": 1.0, \"key\": \"M\"}\n").string();
    options.record = (folder / "run.jsonl").string();
    ASSERT_EQ(Run(options).code, 0);
    std::string text = Read(options.record);
    // Cuts from the start of the closing line to the end of the text, which leaves a recording
    // like that of a run that stopped before finishing. If the line were not there, rfind would
    // return npos and erase would throw, failing the test.
    text.erase(text.rfind("{\"frames\""));
    GameRunner::Options again = Options();
    again.replay = Write("cut.jsonl", text).string();
    const Outcome cut = Run(again);
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_NE(cut.err.find("cut off"), std::string::npos) << cut.err;
    // The recorded run had 120 frames. Without its closing line that length is lost, so the replay
    // ends with the last input: the tap at 1.0 seconds, let go in frame 61.
    EXPECT_NE(cut.out.find("ran 61 frames"), std::string::npos)
        << "up to the frame the tap lets go in" << cut.out;

    // The header lacks its seed, and the message must point at the file, the line and the field.
    again.replay = Write("faulty.jsonl", "{\"recording\": 1, \"front\": \"headless\"}\n").string();
    const Outcome faulty = Run(again);
    EXPECT_EQ(faulty.code, GameRunner::FAULT_EXIT_CODE);
    EXPECT_NE(faulty.err.find("faulty.jsonl:1: seed: expected"), std::string::npos) << faulty.err;

    // The recording sets up the run: the options that shape one cannot come with it.
    GameRunner::Options parsed;
    CLI::App app;
    GameRunner::AddOptions(app, parsed);
    // CLI11 takes a vector of arguments in reverse order, so this list reads as --replay r.jsonl
    // --seed 4.
    EXPECT_THROW(app.parse(std::vector<std::string>{"4", "--seed", "r.jsonl", "--replay"}), CLI::ParseError);
}

} // namespace
} // namespace Morvane
