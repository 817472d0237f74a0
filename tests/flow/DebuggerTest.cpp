/*
 * Checks which logger callers are handed and what reaches the log. By default the kinds tested
 * share one null logger that drops its lines. A live LogCapture turns pass-through on and collects
 * what is written, then turns it off when destroyed. That switch is shared by the whole process,
 * so the capture's scope decides what a test sees.
 */
#include "flow/Debugger.h"
#include "flow/LogCapture.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

using namespace Morvane;

TEST(DebuggerTest, ShippedDefaultHandsOutOneCachedNullLoggerForEveryKind) {
    // An assertion that stops the test, since a switch left on would make the checks below
    // meaningless.
    ASSERT_FALSE(Debugger::PassThrough());
    ILogger& warning = Debugger::Logger<WarningLogger>();
    EXPECT_EQ(&warning, &Debugger::Logger<WarningLogger>()) << "one instance per kind";
    EXPECT_EQ(&warning, &Debugger::Logger<DebugLogger>());
    EXPECT_NE(dynamic_cast<NullLogger*>(&warning), nullptr);

    LogCapture capture;
    Debugger::SetPassThrough(false); // keep the sink, but the shipped hand-out
    Debugger::Logger<WarningLogger>().Log("dropped", nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(DebuggerTest, PassThroughWritesTheKindsLevelWithTheContextName) {
    Engine::Scene scene;
    Engine::SceneObject& chest = scene.CreateObject("Chest");
    LogCapture capture;
    Debugger::Logger<WarningLogger>().Log("Missing visual. Must Fix.", &chest);
    Debugger::Logger<DebugLogger>().Log("Design event", nullptr);

    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, spdlog::level::warn);
    // The context's name follows the text in brackets; a null context adds nothing.
    EXPECT_EQ(capture.Lines()[0].text, "Missing visual. Must Fix. [Chest]");
    EXPECT_EQ(capture.Lines()[1].level, spdlog::level::info);
    EXPECT_EQ(capture.Lines()[1].text, "Design event");
}

TEST(DebuggerTest, CaptureRestoresTheShippedHandOut) {
    { LogCapture capture; }
    EXPECT_FALSE(Debugger::PassThrough());
    EXPECT_NE(dynamic_cast<NullLogger*>(&Debugger::Logger<DebugLogger>()), nullptr);
}
