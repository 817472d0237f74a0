/*
 * Checks that tracked events reach three places: the in-memory records, the service trace and an
 * optional log file with one JSON object per line. An event is stamped with the scene's frame and
 * time for the file, while the trace gets the bare members. The log is appended to, and tracking
 * goes on without it when it is closed or cannot be opened. The other tests cover the bounded
 * record window and names that are not valid UTF-8.
 */
#include "platform/service/Analytics.h"
#include "platform/service/ServiceTrace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine;

namespace {

// The process id in the file name keeps test processes running at the same time apart. The file is
// removed before a test as well as after it, since the log is appended to and old lines would
// spoil the counts.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path =
            std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()) + ".jsonl");
        std::filesystem::remove(path);
    }
    void TearDown() override { std::filesystem::remove(path); }

    // A file that cannot be opened gives an empty list, so a missing log shows up as a wrong line
    // count.
    std::vector<std::string> FileLines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    Scene scene;
    std::filesystem::path path;
};

TEST_F(AnalyticsTest, EveryEventIsOneJsonLineInTheLogAndTheTrace) {
    std::vector<std::string> traced;
    ServiceTrace::Of(scene).SetSink([&](std::string_view kind, std::string_view body) {
        traced.push_back(std::string(kind) + "|" + std::string(body));
    });
    Analytics& analytics = Analytics::Of(scene);
    ASSERT_TRUE(analytics.SetLogFile(path));
    // One step of 0.25 s makes the stamps in the file predictable: frame 1, time 0.25.
    scene.Step(0.25f);
    analytics.TrackDesignEvent("Level:3:Duration", 12.35f);
    analytics.TrackProgressionEvent(Analytics::ProgressionStatus::Fail, "3");
    // Closing comes before the file is read back, so the lines cannot still be sitting in a write
    // buffer.
    analytics.CloseLogFile();
    analytics.TrackDesignEvent("Rewarded::Closed", 0.0f); // after closing: trace only

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    // The value has to be written with float precision: 12.35f widened to a double would print as
    // roughly 12.35000038.
    EXPECT_EQ(lines[0], R"({"frame":1,"time":0.25,"type":"design","name":"Level:3:Duration","value":12.35})");
    EXPECT_EQ(lines[1],
              R"({"frame":1,"time":0.25,"type":"progression","status":"Fail","level":"3","score":0})");
    EXPECT_EQ(traced, (std::vector<std::string>{
                          R"(analytics|"type":"design","name":"Level:3:Duration","value":12.35)",
                          R"(analytics|"type":"progression","status":"Fail","level":"3","score":0)",
                          R"(analytics|"type":"design","name":"Rewarded::Closed","value":0.0)",
                      }));
    // The records also hold the event sent after the log was closed, so they do not depend on the
    // file.
    EXPECT_EQ(analytics.Records().size(), 3u);
}

TEST_F(AnalyticsTest, TheLogIsAppendedAcrossRunsAndSitsBesideTheSave) {
    for (int run = 0; run < 2; ++run) {
        // The scene goes out of scope at the end of each pass, standing in for a program exit: the
        // first run's line must be on disk by then and survive the second run's opening of the
        // same file.
        Scene fresh;
        ASSERT_TRUE(Analytics::Of(fresh).SetLogFile(path));
        Analytics::Of(fresh).TrackDesignEvent("Levels:Reached:" + std::to_string(run + 2), 1.0f);
    }
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Levels:Reached:3");
    // The save's last extension is replaced, not extended: save.sqlite gives save.analytics.jsonl
    // in the same directory.
    EXPECT_EQ(Analytics::LogPathBeside("/home/p/.local/share/morvane/save.sqlite"),
              std::filesystem::path("/home/p/.local/share/morvane/save.analytics.jsonl"));
}

TEST_F(AnalyticsTest, AnUnopenableLogIsReportedAndEventsGoOn) {
    Analytics& analytics = Analytics::Of(scene);
    // The parent directory does not exist, and opening the log must report that and not throw.
    EXPECT_FALSE(
        analytics.SetLogFile(std::filesystem::temp_directory_path() / "no-such-dir-morvane" / "a.jsonl"));
    analytics.TrackDesignEvent("A", 1.0f);
    ASSERT_EQ(analytics.Records().size(), 1u);
    EXPECT_EQ(analytics.Records()[0].name, "A");
}

// A long run must not keep every event in memory: only the latest stay readable, in order.
TEST_F(AnalyticsTest, OnlyTheLatestRecordsAreKept) {
    Analytics& analytics = Analytics::Of(scene);
    // The 3 extra events make the total no multiple of the window, so a buffer that overwrites in
    // a circle would wrap mid-way and still has to be read oldest first.
    const int sent = 10 * static_cast<int>(Analytics::RECORD_WINDOW) + 3;
    for (int i = 0; i < sent; ++i)
        analytics.TrackDesignEvent("Levels:Reached:" + std::to_string(i), 0.0f);
    ASSERT_EQ(analytics.Records().size(), Analytics::RECORD_WINDOW);
    EXPECT_EQ(analytics.Records().front().name,
              "Levels:Reached:" + std::to_string(sent - static_cast<int>(Analytics::RECORD_WINDOW)));
    EXPECT_EQ(analytics.Records().back().name, "Levels:Reached:" + std::to_string(sent - 1));
}

TEST_F(AnalyticsTest, NamesThatAreNotTextAreWrittenNotThrown) {
    std::vector<std::string> traced;
    ServiceTrace::Of(scene).SetSink(
        [&](std::string_view, std::string_view body) { traced.emplace_back(body); });
    // The byte 0xff cannot occur in UTF-8, and nlohmann::json throws by default when asked to
    // serialise such a string. The event must still come out as valid JSON.
    Analytics::Of(scene).TrackDesignEvent(std::string("Bad\xff"), 0.0f);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept("{" + traced[0] + "}"));
}

} // namespace
