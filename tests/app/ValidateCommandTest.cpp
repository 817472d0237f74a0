/*
 * Checks that the assets folder option can stand before or after the validate subcommand, by
 * parsing short argument lists and reading back whether the subcommand was met and which folder
 * came out.
 */
#include "app/ValidateCommand.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane {
namespace {

struct Parsed {
    bool validate;
    std::string folder;
};

Parsed Parse(std::vector<std::string> args) {
    CLI::App app;
    // Parsing overwrites this only when --assets is given, so the rows without the option expect
    // "default" back.
    std::string folder = "default";
    CLI::App* validate = ValidateCommand::Add(app, folder);
    std::reverse(args.begin(), args.end()); // CLI11 takes the arguments last first
    app.parse(args);
    return {validate->parsed(), folder};
}

TEST(ValidateCommand, AssetsFolderOptionOnTheGameAndOnValidate) {
    struct Row {
        std::vector<std::string> args;
        bool validate;
        std::string folder;
    };
    const std::vector<Row> rows{
        {{}, false, "default"},
        {{"--assets", "here"}, false, "here"},
        {{"validate"}, true, "default"},
        {{"validate", "--assets", "there"}, true, "there"},
        {{"--assets", "first", "validate"}, true, "first"},
    };
    for (const Row& row : rows) {
        const Parsed parsed = Parse(row.args);
        // The folder is printed with a mismatch to tell which row failed.
        EXPECT_EQ(parsed.validate, row.validate) << row.folder;
        EXPECT_EQ(parsed.folder, row.folder);
    }
}

} // namespace
} // namespace Morvane
