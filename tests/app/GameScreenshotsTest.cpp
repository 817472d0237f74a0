// The game in a window: the built program, run under a virtual display, draws each moment of the
// first level as a real picture, and the moments look different from one another. The moments'
// frames come from the trace of a headless run of the same game, so a change in the level's
// timing moves the pictures along with it.
#include "platform/front/ScreenshotPicture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Morvane {
namespace {

namespace fs = std::filesystem;
using namespace ScreenshotPicture;

int RunQuietly(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One line of the run's trace: its frame and the whole line to look into.
struct TraceLine {
    int frame = 0;
    std::string text;
};

std::vector<TraceLine> ReadTrace(const fs::path& file) {
    std::vector<TraceLine> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        const std::size_t at = text.find("\"frame\":");
        if (at == std::string::npos) continue;
        lines.push_back({std::atoi(text.c_str() + at + 8), text});
    }
    return lines;
}

// The first frame whose line holds every one of `parts`, or -1.
int FirstFrame(const std::vector<TraceLine>& trace, std::initializer_list<const char*> parts, int from = 0) {
    for (const TraceLine& line : trace) {
        if (line.frame < from) continue;
        bool all = true;
        for (const char* part : parts)
            all = all && line.text.find(part) != std::string::npos;
        if (all) return line.frame;
    }
    return -1;
}

// The phase and rider-state lines up to `frame`: the course of the run, which a window run must
// share with the headless one its moments were picked from.
std::vector<std::string> Course(const std::vector<TraceLine>& trace, int frame) {
    std::vector<std::string> course;
    for (const TraceLine& line : trace)
        if (line.frame <= frame && (line.text.find("\"kind\":\"state\"") != std::string::npos ||
                                    line.text.find("\"kind\":\"phase\"") != std::string::npos))
            course.push_back(line.text);
    return course;
}

// A moment of the first level (seed 1): the frame it is seen at and whether the bot plays.
struct Moment {
    std::string name;
    int frame;
    bool autoplay;
};

const std::string kRun = " --save :memory: --seed 1 --screen 540x960 --dt 0.0166666667 ";

// The moments, picked from a headless run of the same game: the window and the headless run step
// the same fixed time and see the same screen, so they play the same frames.
std::vector<Moment> PickMoments(const fs::path& dir) {
    const fs::path trace = dir / "headless.jsonl";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(MORVANE_PROGRAM) +
                                "' --headless --autoplay --frames 2600" + kRun + "--trace '" +
                                trace.string() + "' > '" + (dir / "headless.log").string() + "' 2>&1";
    EXPECT_EQ(RunQuietly(command), 0) << "see " << (dir / "headless.log");
    const std::vector<TraceLine> lines = ReadTrace(trace);
    const int riding = FirstFrame(lines, {"\"began\"", "\"MainPhase\""});
    const int fight = FirstFrame(lines, {"\"state\":\"FightingState\""});
    const int hit = FirstFrame(lines, {"\"kind\":\"hp\"", "\"who\":\"monster\""}, fight);
    const int boss = FirstFrame(lines, {"\"began\"", "\"LevelBossPhase\""});
    // The rider celebrates a moment after the throw; three seconds before that the boss has come
    // down on the strip and the camera has pulled back to show it.
    const int celebrated = FirstFrame(lines, {"\"message\":\"Victory state\""}, boss);
    const int thrown = celebrated - 180;
    EXPECT_GT(riding, 0) << "the ride never began";
    EXPECT_GT(fight, riding) << "no fight before the boss";
    EXPECT_GT(hit, fight) << "no monster was hit";
    EXPECT_GT(boss, fight) << "the boss was never reached";
    EXPECT_GT(thrown, boss) << "the duel was never won";
    if (riding <= 0 || fight <= 0 || hit <= 0 || boss <= 0 || thrown <= 0) return {};
    return {
        {"start", 40, false},
        {"ride", riding + 290, true},
        // The shots are flying and the rider's first has hit the monster.
        {"fight", hit + 4, true},
        // The rider has walked up to the boss (a second) and the camera has settled on the duel.
        {"boss", boss + 120, true},
        {"strip", thrown, true},
    };
}

// Pixels within a band of the picture (fractions of its height, from the top) close to a colour:
// the heads-up display's bars and prompts are drawn in flat colours of their own.
std::size_t ColourIn(const Picture& picture, float top, float bottom, int r, int g, int b) {
    std::size_t count = 0;
    const int y0 = static_cast<int>(top * static_cast<float>(picture.height));
    const int y1 = static_cast<int>(bottom * static_cast<float>(picture.height));
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 40) ++count;
        }
    return count;
}

struct HudPart {
    const char* moment;
    const char* part;
    float top, bottom; // the band it stands in
    int r, g, b;
};

// What a player must see: in a fight the rider's green and the enemy's red bar at the top, in the
// duel both fighters' bars at the top and the yellow prompt and tap meter low on the screen.
const HudPart kHudParts[] = {
    {"fight", "the rider's health bar", 0.05f, 0.12f, 0x4a, 0xde, 0x6b},
    {"fight", "the enemy's health bar", 0.10f, 0.16f, 0xff, 0x5a, 0x4e},
    {"boss", "the rider's duel bar", 0.10f, 0.16f, 0x4a, 0xde, 0x6b},
    {"boss", "the boss's duel bar", 0.10f, 0.16f, 0xff, 0x5a, 0x4e},
    {"boss", "the tap prompt and meter", 0.75f, 0.92f, 0xff, 0xd8, 0x4a},
};

TEST(GameScreenshots, EachMomentOfTheFirstLevelIsARealAndDistinctPicture) {
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path dir = fs::temp_directory_path() / ("morvane-shots-" + std::to_string(getpid()));
    fs::create_directories(dir);

    const std::vector<Moment> moments = PickMoments(dir);
    ASSERT_EQ(moments.size(), 5u);
    const std::vector<TraceLine> headless = ReadTrace(dir / "headless.jsonl");

    // The runs go side by side to keep the test short; each looks for a free display number from
    // its own start, so two runs never race for the same one.
    std::vector<std::future<int>> runs;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const Moment& moment = moments[i];
        // The display libraries keep allocations to the end of the process; the leak checker of a
        // sanitizer build would fail the run over them.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 " + XvfbRun(200, static_cast<int>(i)) + "'" +
            std::string(MORVANE_PROGRAM) + "'" + kRun + (moment.autoplay ? "--autoplay " : "") + "--frames " +
            std::to_string(moment.frame) + " --screenshot '" + (dir / (moment.name + ".png")).string() +
            "' --trace '" + (dir / (moment.name + ".jsonl")).string() + "' > '" +
            (dir / (moment.name + ".log")).string() + "' 2>&1";
        const std::filesystem::path log = dir / (moment.name + ".log");
        runs.push_back(
            std::async(std::launch::async, [command, log] { return RunWithVirtualDisplay(command, log); }));
    }

    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const std::string& name = moments[i].name;
        EXPECT_EQ(runs[i].get(), 0) << name << ", see " << (dir / (name + ".log"));
        if (moments[i].autoplay) {
            EXPECT_EQ(Course(ReadTrace(dir / (name + ".jsonl")), moments[i].frame),
                      Course(headless, moments[i].frame))
                << name << ": the window played other frames than the headless run";
        }
        pictures.push_back(Load(dir / (name + ".png")));
        const Picture& picture = pictures.back();
        EXPECT_EQ(picture.width, 540) << name;
        EXPECT_EQ(picture.height, 960) << name;
        // Shading, fog, the road's stripes and the HUD's text edges give a real frame hundreds of
        // colours; a blank or single-colour frame has one or two.
        EXPECT_GT(DistinctColours(picture), 100u) << name;
    }
    for (const HudPart& part : kHudParts)
        for (std::size_t i = 0; i < moments.size(); ++i)
            if (moments[i].name == part.moment) {
                EXPECT_GT(ColourIn(pictures[i], part.top, part.bottom, part.r, part.g, part.b), 400u)
                    << part.moment << ": " << part.part << " is not on screen";
            }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(DifferingShare(pictures[a], pictures[b]), 0.05)
                << moments[a].name << " and " << moments[b].name << " look the same";

    std::error_code ec;
    // A failed run keeps its pictures and logs to look at.
    if (!HasFailure()) fs::remove_all(dir, ec);
}

// The window's front is a module loaded when a window opens; without it the run says which file
// it looked for and why, and ends with the no-window code instead of starting.
TEST(GameWindowModuleTest, AMissingModuleIsSaidAndTheRunDoesNotStart) {
    const fs::path log =
        fs::temp_directory_path() / ("morvane-module-" + std::to_string(::getpid()) + ".log");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 MORVANE_WINDOW_MODULE=/nonexistent/module.so "
                                "DISPLAY=:1 '" +
                                std::string(MORVANE_PROGRAM) + "' --frames 1 --save :memory: > '" +
                                log.string() + "' 2>&1";
    EXPECT_EQ(RunQuietly(command), 1);
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("the window's module /nonexistent/module.so cannot be loaded"), std::string::npos)
        << text;
    EXPECT_NE(text.find("the window could not be opened"), std::string::npos) << text;
    fs::remove(log);
}

} // namespace
} // namespace Morvane
