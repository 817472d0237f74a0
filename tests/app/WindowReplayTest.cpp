// A window run, recorded: its frames take the real time that passed, and its screens (the HUD's
// sound switch, the testers' panel) answer the pointer. Played again headless, the recording
// gives the window run's trace line for line (but for the window's own log lines), and the
// replay the panel saved part-way plays the run up to that moment.
#include "platform/front/ScreenshotPicture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The trace's lines up to `lastFrame`, leaving out the engine's log lines (a window logs its own)
// and the stored settings written at the end.
std::vector<std::string> Course(const fs::path& file, long lastFrame = -1) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"kind\":\"log\"") != std::string::npos ||
            line.find("\"kind\":\"setting\"") != std::string::npos)
            continue;
        const std::size_t at = line.find("\"frame\":");
        if (lastFrame >= 0 && at != std::string::npos && std::atol(line.c_str() + at + 8) > lastFrame)
            continue;
        lines.push_back(line);
    }
    return lines;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowReplay, AWindowRecordingReplaysHeadlessToTheSameTrace) {
    using ScreenshotPicture::OnPath;
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path folder =
        fs::temp_directory_path() / ("morvane-window-replay-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The window is 540x960: a drag begins the ride, a tap on the HUD's sound switch (by its name)
    // mutes, the
    // back-quote key opens the testers' panel and a tap on its "Save replay" saves the run so far.
    std::ofstream(folder / "script.jsonl") << "{\"t\": 0.3, \"pointer\": \"down\", \"x\": 270, \"y\": 300}\n"
                                              "{\"t\": 0.35, \"pointer\": \"move\", \"x\": 300, \"y\": 330}\n"
                                              "{\"t\": 0.5, \"pointer\": \"up\", \"x\": 300, \"y\": 330}\n"
                                              "{\"t\": 0.8, \"press\": \"Sound\"}\n"
                                              "{\"t\": 1.0, \"key\": \"BackQuote\"}\n"
                                              "{\"t\": 1.3, \"pointer\": \"down\", \"x\": 375, \"y\": 344}\n"
                                              "{\"t\": 1.35, \"pointer\": \"up\", \"x\": 375, \"y\": 344}\n";
    const std::string program = MORVANE_PROGRAM;
    const std::string window =
        "ASAN_OPTIONS=detect_leaks=0 " + ScreenshotPicture::XvfbRun(2400, 0) + "'" + program +
        "' --seed 3 --frames 90 --save '" + (folder / "settings.sqlite").string() + "' --input '" +
        (folder / "script.jsonl").string() + "' --record '" + (folder / "window.jsonl").string() +
        "' --trace '" + (folder / "window-trace.jsonl").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(RunCommand(window), 0) << window;
    const std::string recording = Read(folder / "window.jsonl");
    EXPECT_NE(recording.find("\"front\":\"window\""), std::string::npos);
    EXPECT_NE(recording.find("\"steps\":["), std::string::npos) << "the window's frames took their own time";

    const auto replay = [&](const fs::path& file, const fs::path& trace) {
        const std::string command = "'" + program + "' --headless --replay '" + file.string() +
                                    "' --trace '" + trace.string() + "' >/dev/null 2>&1";
        return RunCommand(command);
    };
    ASSERT_EQ(replay(folder / "window.jsonl", folder / "replay-trace.jsonl"), 0);
    const std::vector<std::string> played = Course(folder / "window-trace.jsonl");
    EXPECT_EQ(Course(folder / "replay-trace.jsonl"), played);
    const std::string muted = "\"key\":\"Volume_Muted\",\"type\":\"int\",\"value\":1";
    EXPECT_NE(Read(folder / "window-trace.jsonl").find(muted), std::string::npos)
        << "the HUD's switch was tapped";
    EXPECT_NE(Read(folder / "replay-trace.jsonl").find(muted), std::string::npos)
        << "and is tapped in the replay";

    // The panel's replay, beside the stored settings, holds the run up to the tap that saved it.
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(folder / "replays"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].filename().string().starts_with("replay-")) << saved[0];
    const std::string text = Read(saved[0]);
    const std::size_t end = text.rfind("{\"frames\":");
    ASSERT_NE(end, std::string::npos);
    const long frames = std::atol(text.c_str() + end + 10);
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 90);
    ASSERT_EQ(replay(saved[0], folder / "saved-trace.jsonl"), 0);
    EXPECT_EQ(Course(folder / "saved-trace.jsonl"), Course(folder / "window-trace.jsonl", frames));
    fs::remove_all(folder);
}

} // namespace
} // namespace Morvane
