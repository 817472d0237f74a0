/*
 * Tests input scripts, given as one JSON object per line, and the trace writer's output lines. A
 * script is parsed from text, then FeedFrame passes the events of one stretch of time to an Input,
 * and BeginFrame makes them readable as that frame's state. The tests repeat that pair for each
 * frame, because a tap spreads its press and release over two of them. Faulty lines are checked
 * against the exact message they must give.
 */
#include "platform/front/ScriptedInput.h"
#include "platform/front/TraceWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

TEST(ScriptedInputTest, EventsAreFedInTheFrameTheyFallIn) {
    ScriptedInput script;
    std::string error;
    // The events are deliberately out of order, with a comment and a blank line between them, both
    // of which the parser has to skip.
    ASSERT_TRUE(script.Parse("// a drag and a key tap\n"
                             "{\"t\": 0.02, \"pointer\": \"move\", \"x\": 110, \"y\": 50}\n"
                             "{\"t\": 0, \"pointer\": \"down\", \"x\": 100, \"y\": 50}\n"
                             "\n"
                             "{\"t\": 0.05, \"key\": \"E\"}\n",
                             "drag.jsonl", error))
        << error;
    Input in;
    const double dt = 1.0 / 60.0;
    script.FeedFrame(in, 0.0, dt);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0)) << "events are sorted by time";
    EXPECT_EQ(in.MousePosition(), glm::vec2(100, 50));
    // This frame covers about 0.0167 s to 0.0333 s, so it takes the move at 0.02.
    script.FeedFrame(in, dt, dt);
    in.BeginFrame();
    EXPECT_EQ(in.MousePosition(), glm::vec2(110, 50));
    // The frame ends at 0.05 s, the very time of the key event. The end is not part of a frame, so
    // E waits for the next one, which starts there.
    script.FeedFrame(in, 2 * dt, dt);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::E));
    script.FeedFrame(in, 3 * dt, dt);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::E));
    script.FeedFrame(in, 4 * dt, dt);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::E)) << "a tap releases on the next frame";
    EXPECT_TRUE(script.Finished());
}

// The path into `depth` nested lists: "[0][0]...".
static std::string Lists(int depth) {
    std::string path;
    for (int i = 0; i < depth; ++i)
        path += "[0]";
    return path;
}

TEST(ScriptedInputTest, FaultsNameTheLineTheFieldAndWhatWasExpected) {
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"not json", "s.jsonl:1: line: expected one JSON object per line"},
        {"{\"pointer\": \"down\", \"x\": 1, \"y\": 1}",
         "s.jsonl:1: t: expected a time in seconds, 0 or more"},
        {"{\"t\": -1, \"key\": \"E\"}", "s.jsonl:1: t: expected a time in seconds, 0 or more"},
        {"{\"t\": 1}", "s.jsonl:1: pointer: expected one of \"pointer\", \"key\", \"touch\" or \"press\""},
        {"{\"t\": 1, \"touch\": \"pressed\", \"finger\": 0, \"x\": 1, \"y\": 1}",
         "s.jsonl:1: touch: expected \"began\", \"moved\", \"stationary\", \"ended\" or \"canceled\""},
        {"{\"t\": 1, \"touch\": \"began\", \"finger\": 0.5, \"x\": 1, \"y\": 1}",
         "s.jsonl:1: finger: expected a finger number from 0 to 9"},
        {"{\"t\": 1, \"key\": \"E\", \"press\": \"Claim\"}",
         "s.jsonl:1: pointer: expected one of \"pointer\", \"key\", \"touch\" or \"press\""},
        {"{\"t\": 1, \"press\": 3}",
         "s.jsonl:1: press: expected the name of an interface element, such as \"Claim\""},
        {"{\"t\": 1, \"pointer\": \"press\", \"x\": 1, \"y\": 1}",
         "s.jsonl:1: pointer: expected \"down\", \"move\" or \"up\""},
        {"{\"t\": 1, \"pointer\": \"down\", \"y\": 1}", "s.jsonl:1: x: expected a screen position in pixels"},
        {"{\"t\": 1, \"key\": \"Hyper\"}",
         "s.jsonl:1: key: expected a key name such as \"E\", \"Space\" or \"Alpha1\""},
        {"{\"t\": 1, \"key\": \"E\", \"action\": \"hold\"}",
         "s.jsonl:1: action: expected \"tap\", \"down\" or \"up\""},
        {"{\"t\": 1, \"key\": \"E\", \"tt\": 2}",
         "s.jsonl:1: tt: expected one of t, pointer, x, y, key, action, touch, finger, press"},
        {"{\"t\": 1e999, \"key\": \"E\"}",
         "s.jsonl:1: t: expected a number within the range of a double (1e999 is too large)"},
        {"{\"t\": 1, \"t\": 2, \"key\": \"E\"}",
         "s.jsonl:1: t: expected each key once in an object (\"t\" is given twice)"},
        {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1e6, \"y\": 1}",
         "s.jsonl:1: x: expected a screen position in pixels, from 0 to 1080 (the screen's width)"},
        {"{\"t\": 1, \"pointer\": \"move\", \"x\": 10, \"y\": -5000}",
         "s.jsonl:1: y: expected a screen position in pixels, from 0 to 1920 (the screen's height)"},
        {"{\"t\": 1, \"touch\": \"moved\", \"finger\": 1, \"x\": 10, \"y\": 2000}",
         "s.jsonl:1: y: expected a screen position in pixels, from 0 to 1920 (the screen's height)"},
        {"{\"t\": 1, \"key\": \"E\", \"action\": " + std::string(100000, '[') + std::string(100000, ']') +
             "}",
         "s.jsonl:1: action" + Lists(63) + ": expected at most 64 levels of nested lists and objects"},
    };
    for (const auto& c : cases) {
        ScriptedInput script;
        // Set before parsing, since the position rows expect the limits 1080 and 1920 in their
        // messages.
        script.SetScreen({1080.0f, 1920.0f});
        std::string error;
        EXPECT_FALSE(script.Parse(c.line, "s.jsonl", error)) << c.line;
        // For the deep nesting row, the object is level 1 and the list of "action" level 2. The
        // first list past 64 levels is then the 64th list, reached through 63 steps of "[0]".
        EXPECT_EQ(error, c.expected) << c.line;
    }
}

TEST(ScriptedInputTest, APressByNameTapsWhereTheResolverSaysAndSkipsAnUnknownName) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("{\"t\": 0, \"press\": \"Claim\"}\n{\"t\": 0.05, \"press\": \"Gone\"}", "s", error))
        << error;
    // The resolver is set after parsing and before the first frame, so names are looked up when
    // the press is fed, not when the script is read.
    script.SetPressResolver([](std::string_view name, glm::vec2& at) {
        // The point is written for unknown names too, so the test shows that the returned bool
        // decides whether a tap happens.
        at = {300.0f, 400.0f};
        return name == "Claim";
    });
    Input in;
    const double dt = 1.0 / 60.0;
    script.FeedFrame(in, 0.0, dt);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Mouse0));
    EXPECT_EQ(in.MousePosition(), glm::vec2(300.0f, 400.0f));
    script.FeedFrame(in, dt, dt);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::Mouse0)) << "released the frame after";
    // "Gone" is due at 0.05 s, in frame 3 of this loop. It must press nothing at the point the
    // resolver wrote, yet still count as dealt with, so that the script finishes.
    for (int frame = 2; frame < 6; ++frame) {
        script.FeedFrame(in, frame * dt, dt);
        in.BeginFrame();
        EXPECT_FALSE(in.GetKeyDown(Key::Mouse0));
    }
    EXPECT_EQ(script.MissedPresses(), std::vector<std::string>{"Gone"});
    EXPECT_TRUE(script.Finished());
}

TEST(TraceWriterTest, LinesAreStampedJsonObjects) {
    const auto file = std::filesystem::temp_directory_path() / "morvane-trace-test.jsonl";
    {
        // The inner scope destroys the writer before the file is read, so its output is complete
        // by then.
        TraceWriter trace;
        ASSERT_TRUE(trace.Open(file));
        // The last argument is raw JSON put into the line as it stands, so text values have to go
        // through Quote, which escapes the inner quotation marks.
        trace.Write("phase", "\"phase\":" + TraceWriter::Quote("Main \"Phase\""));
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "{\"frame\":0,\"t\":0.0000,\"kind\":\"phase\",\"phase\":\"Main \\\"Phase\\\"\"}");
    std::filesystem::remove(file);
}
