/*
 * Checks named settings that can be overridden from a JSON file. Reads take a default and return
 * it when the name is absent or the stored value does not fit the asked type. Loading checks the
 * whole text against an optional list of expectations and returns a list of faults; on a fault the
 * values loaded earlier stay in force. Names outside the expectations load with a logged warning.
 */
#include "platform/service/RemoteVariables.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Engine;

namespace {

using Type = RemoteVariables::Type;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. The caller removes the file.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto path =
        std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path;
}

TEST(RemoteVariablesTest, WithoutAFileEveryReadAnswersItsDefault) {
    Scene scene;
    const RemoteVariables& remote = RemoteVariables::Of(scene);
    EXPECT_EQ(remote.GetInt("I_X", 7), 7);
    // 1LL << 40 needs more than 32 bits, so a default passed through a plain int would be caught.
    EXPECT_EQ(remote.GetInt64("I_X", 1LL << 40), 1LL << 40);
    EXPECT_EQ(remote.GetFloat("F_X", 0.25f), 0.25f);
    EXPECT_TRUE(remote.GetBool("B_X", true));
    EXPECT_EQ(remote.GetString("S_X", "none"), "none");
    EXPECT_FALSE(remote.Has("I_X"));
}

TEST(RemoteVariablesTest, AFileOverridesByNameAndWrongTypesReadAsTheDefault) {
    Scene scene;
    RemoteVariables& remote = RemoteVariables::Of(scene);
    const auto path = WriteTemp("remote-ok", R"({"I": 30, "L": 5000000000, "N": -4, "F": 1.5, "B": false,
                                                 "S": "blue", "I_AS_TEXT": "30"})");
    EXPECT_TRUE(remote.LoadFile(path).empty());
    // The file is deleted before anything is read, which shows that the values were taken into
    // memory at load time.
    std::filesystem::remove(path);

    EXPECT_EQ(remote.GetInt("I", 0), 30);
    EXPECT_EQ(remote.GetInt("N", 0), -4);
    EXPECT_EQ(remote.GetInt64("L", 0), 5000000000LL);
    // 5000000000 is above the 32-bit limit of 2147483647. The read gives the default instead of a
    // truncated number, while the 64-bit read above succeeds.
    EXPECT_EQ(remote.GetInt("L", 9), 9) << "does not fit 32 bits";
    EXPECT_EQ(remote.GetFloat("F", 0.0f), 1.5f);
    EXPECT_EQ(remote.GetFloat("I", 0.0f), 30.0f) << "an integer is a number";
    EXPECT_EQ(remote.GetInt("F", 2), 2) << "a fraction is not an integer";
    EXPECT_FALSE(remote.GetBool("B", true));
    EXPECT_EQ(remote.GetString("S", ""), "blue");
    // Text is not converted: "30" in quotes stays a string, so the integer read gives its default.
    EXPECT_EQ(remote.GetInt("I_AS_TEXT", 20), 20);
    EXPECT_TRUE(remote.GetBool("S", true));
}

// One rejected text and the two parts of its fault that vary: the path of the offending field,
// left empty when the fault concerns the document as a whole, and a description of what was
// expected there.
struct BadFile {
    std::string text;
    std::string field;
    std::string expected;
};

// A field path into `depth` lists: "X[0][0]...".
std::string Nested(const std::string& field, int depth) {
    std::string path = field;
    for (int i = 0; i < depth; ++i)
        path += "[0]";
    return path;
}

TEST(RemoteVariablesTest, AMalformedFileNamesTheFieldAndTakesNothing) {
    // The numbers are the lowest and highest accepted values. Without an upper one the limit is
    // that of the type, which is why faults for I_TIME mention 9223372036854775807.
    const RemoteVariables::Expectation expected[]{
        {"I_AMOUNT", Type::Int, 0, 1000},
        {"I_TIME", Type::Int64, 0},
        {"B_SWITCH", Type::Bool},
    };
    // The deep nesting row names X followed by 63 indices: the outer object is level 1 and X holds
    // level 2, so that path is the list at level 65, the first past the limit. The value
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were cast to a signed
    // integer.
    const BadFile cases[]{
        {R"({"I_AMOUNT": 3,)", "",
         "well-formed JSON (parse error at line 1, column 16: syntax error while parsing object key - "
         "unexpected end of input; expected string literal)"},
        {R"({"I_AMOUNT": 1e999})", "I_AMOUNT", "a number within the range of a double (1e999 is too large)"},
        {R"({"I_TIME": -1e999})", "I_TIME", "a number within the range of a double (-1e999 is too large)"},
        {R"({"I_AMOUNT": 3, "I_AMOUNT": 4})", "I_AMOUNT",
         R"(each key once in an object ("I_AMOUNT" is given twice))"},
        {"{\"X\": " + std::string(100000, '[') + std::string(100000, ']') + "}", Nested("X", 63),
         "at most 64 levels of nested lists and objects"},
        {R"([1, 2])", "", "an object of remote variables by name"},
        {R"({"I_AMOUNT": 3, "X": [1]})", "X", "a number, true/false or a string"},
        {R"({"X": null})", "X", "a number, true/false or a string"},
        {R"({"X": {"a": 1}})", "X", "a number, true/false or a string"},
        {R"({"": 1})", "", "a variable name for every value"},
        {R"({"I_AMOUNT": 1001})", "I_AMOUNT", "an integer from 0 to 1000"},
        {R"({"I_AMOUNT": 2.5})", "I_AMOUNT", "an integer from 0 to 1000"},
        {R"({"I_TIME": -1})", "I_TIME", "an integer from 0 to 9223372036854775807"},
        {R"({"I_TIME": 18446744073709551615})", "I_TIME", "an integer from 0 to 9223372036854775807"},
        {R"({"B_SWITCH": 1})", "B_SWITCH", "true or false"},
    };
    for (const BadFile& c : cases) {
        Scene scene;
        RemoteVariables& remote = RemoteVariables::Of(scene);
        // A good load comes first so that there is something to lose. Several bad texts also carry
        // a valid I_AMOUNT or a new X, and neither may get in when the load fails.
        ASSERT_TRUE(remote.LoadJson(R"({"I_AMOUNT": 3})", "earlier.json").empty());
        const auto faults = remote.LoadJson(c.text, "remote.json", expected);
        // The assertion is fatal because the next line indexes the list. One fault per text also
        // means that a single mistake is not reported twice.
        ASSERT_EQ(faults.size(), 1u) << c.text;
        EXPECT_EQ(faults[0], (RemoteVariables::Fault{"remote.json", c.field, c.expected})) << c.text;
        EXPECT_EQ(remote.GetInt("I_AMOUNT", 0), 3) << "the earlier values stay: " << c.text;
        EXPECT_FALSE(remote.Has("X"));
    }
}

// A name the game does not read is most likely a typo of one it does: the run goes on, with a word.
TEST(RemoteVariablesTest, AnUnknownNameIsWarnedAboutByName) {
    std::ostringstream log;
    const auto previous = spdlog::default_logger();
    // The default logger is swapped for one that writes into a local string stream, so the warning
    // can be searched as text.
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    Scene scene;
    const RemoteVariables::Expectation expected[]{{"I_IS_INTERVAL", Type::Int64, 0}};
    const auto faults = RemoteVariables::Of(scene).LoadJson(R"({"I_IS_INTERVAL": 30, "I_IS_INTREVAL": 5})",
                                                            "remote.json", expected);
    // The old logger goes back before the checks: the capturing sink refers to the local stream
    // and must not stay installed after the test returns.
    spdlog::set_default_logger(previous);
    EXPECT_TRUE(faults.empty());
    // The misspelt neighbour does not stop the load, so the correct name takes effect with 30 and
    // not the default 20.
    EXPECT_EQ(RemoteVariables::Of(scene).GetInt64("I_IS_INTERVAL", 20), 30);
    EXPECT_NE(log.str().find("[warning] Remote variables: remote.json names I_IS_INTREVAL"),
              std::string::npos)
        << log.str();
    EXPECT_EQ(log.str().find("I_IS_INTERVAL,"), std::string::npos) << "a known name is not warned about";
}

TEST(RemoteVariablesTest, AMissingFileIsAFault) {
    Scene scene;
    const auto path = std::filesystem::temp_directory_path() / "morvane-no-such-remote.json";
    const auto faults = RemoteVariables::Of(scene).LoadFile(path);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], (RemoteVariables::Fault{path.string(), "", "a readable file"}));
    // The three parts are joined with " | ". The field is empty for a whole-file fault, which
    // leaves two separators with nothing between them.
    EXPECT_EQ(RemoteVariables::Format(faults[0]), path.string() + " |  | a readable file");
}

} // namespace
