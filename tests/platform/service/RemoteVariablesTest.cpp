#include "platform/service/RemoteVariables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {

using Type = RemoteVariables::Type;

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
    std::filesystem::remove(path);

    EXPECT_EQ(remote.GetInt("I", 0), 30);
    EXPECT_EQ(remote.GetInt("N", 0), -4);
    EXPECT_EQ(remote.GetInt64("L", 0), 5000000000LL);
    EXPECT_EQ(remote.GetInt("L", 9), 9) << "does not fit 32 bits";
    EXPECT_EQ(remote.GetFloat("F", 0.0f), 1.5f);
    EXPECT_EQ(remote.GetFloat("I", 0.0f), 30.0f) << "an integer is a number";
    EXPECT_EQ(remote.GetInt("F", 2), 2) << "a fraction is not an integer";
    EXPECT_FALSE(remote.GetBool("B", true));
    EXPECT_EQ(remote.GetString("S", ""), "blue");
    EXPECT_EQ(remote.GetInt("I_AS_TEXT", 20), 20);
    EXPECT_TRUE(remote.GetBool("S", true));
}

struct BadFile {
    const char* text;
    const char* field;
    const char* expected;
};

TEST(RemoteVariablesTest, AMalformedFileNamesTheFieldAndTakesNothing) {
    const RemoteVariables::Expectation expected[]{
        {"I_AMOUNT", Type::Int, 0, 1000},
        {"I_TIME", Type::Int64, 0},
        {"B_SWITCH", Type::Bool},
    };
    const BadFile cases[]{
        {R"({"I_AMOUNT": 3,)", "", "JSON text (parse error at byte 16)"},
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
        ASSERT_TRUE(remote.LoadJson(R"({"I_AMOUNT": 3})", "earlier.json").empty());
        const auto faults = remote.LoadJson(c.text, "remote.json", expected);
        ASSERT_EQ(faults.size(), 1u) << c.text;
        EXPECT_EQ(faults[0], (RemoteVariables::Fault{"remote.json", c.field, c.expected})) << c.text;
        EXPECT_EQ(remote.GetInt("I_AMOUNT", 0), 3) << "the earlier values stay: " << c.text;
        EXPECT_FALSE(remote.Has("X"));
    }
}

TEST(RemoteVariablesTest, AMissingFileIsAFault) {
    Scene scene;
    const auto path = std::filesystem::temp_directory_path() / "morvane-no-such-remote.json";
    const auto faults = RemoteVariables::Of(scene).LoadFile(path);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], (RemoteVariables::Fault{path.string(), "", "a readable file"}));
    EXPECT_EQ(RemoteVariables::Format(faults[0]), path.string() + " |  | a readable file");
}

} // namespace
