#pragma once
#include "data/AssetCheck.h"

#include <CLI/CLI.hpp>
#include <string>

namespace Morvane {

// The `--assets DIR` option and the `validate` sub-command of the morvane program. Header-only,
// so the program's source list stays as it is.
//
//   morvane validate [--assets DIR]   loads every asset, checks the rules of the game without
//                                     playing; exit 0 when sound, 2 with the list of faults.
//   morvane [--assets DIR] ...        the game refuses to start (exit 2) on any asset fault.
class ValidateCommand {
public:
    // `folder` starts as the default folder and receives the option's value.
    static CLI::App* Add(CLI::App& app, std::string& folder) {
        const char* help = "Assets folder (default: the assets/ folder of the source tree the program was "
                           "built in, found from the program's folder upward)";
        app.add_option("--assets", folder, help)->capture_default_str();
        CLI::App* validate = app.add_subcommand(
            "validate", "Check every asset and the game's configuration rules without playing; "
                        "exit 0 when sound, 2 with the list of faults");
        validate->add_option("--assets", folder, help)->capture_default_str();
        return validate;
    }
};

} // namespace Morvane
