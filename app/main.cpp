/*
 * Reads the command line and passes control to one sub-command or, when none was given, to the
 * game itself. The sub-commands and the game share one options object, whose defaults are filled
 * in before parsing. Each branch returns its own exit code, and reports go to the standard output.
 */
#include "app/BalanceReport.h"
#include "app/GameRunner.h"
#include "app/MapCommand.h"
#include "app/SavePath.h"
#include "app/ScreensCommand.h"
#include "app/ValidateCommand.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
// A variable that is set but empty counts as no display; either X or Wayland is enough.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Morvane: ride the course, shoot it out with monsters, tap the boss down the gem strip."};
    bool headless = false;
    app.add_flag("--headless", headless,
                 "Run without a window at a fixed step, as fast as possible (the default without a display)");
    Morvane::GameRunner::Options options;
    options.save = Morvane::DefaultSavePath().string();
    Morvane::GameRunner::AddOptions(app, options);
    // Must come before the Add calls below: they capture the current value as the default shown in
    // the help, and parsing replaces it when the option is given.
    options.assets = Morvane::AssetCheck::DefaultFolder().string();
    CLI::App* validate = Morvane::ValidateCommand::Add(app, options.assets);
    Morvane::MapCommand::Options mapOptions;
    CLI::App* map = Morvane::MapCommand::Add(app, mapOptions, options.assets);
    Morvane::BalanceReport::Options balanceOptions;
    balanceOptions.assets = options.assets;
    CLI::App* balance = Morvane::BalanceReport::Add(app, balanceOptions);
    std::string screensOut, screensOnly;
    CLI::App* screens = Morvane::ScreensCommand::Add(app, screensOut, screensOnly);
    screens->add_option("--assets", options.assets, "Assets folder")->capture_default_str();
    // Returns from main by itself on a faulty command line or a help request, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);
    // The engine's log goes to the error stream, so that the standard output carries the run's
    // report alone (one line per level, then the totals).
    spdlog::set_default_logger(spdlog::stderr_color_mt("morvane"));
    // The sub-commands are handled before the display check, so that check affects just the game.
    if (validate->parsed()) return Morvane::AssetCheck::Validate(options.assets, std::cout);
    if (map->parsed()) return Morvane::MapCommand::Run(mapOptions, options.assets, std::cout, std::cerr);
    if (balance->parsed()) {
        // The program-wide --assets counts for the report too, unless the sub-command gave its own.
        if (balance->count("--assets") == 0) balanceOptions.assets = options.assets;
        return Morvane::BalanceReport::Run(balanceOptions, std::cout, std::cerr);
    }
    if (screens->parsed())
        return Morvane::ScreensCommand::Run(options.assets, screensOut, screensOnly, std::cout);

    // Without a display the run falls back to headless even when the flag was not given.
    if (!headless && !HasDisplay()) headless = true;
    options.window = !headless;
    Morvane::GameRunner game(options);
    return game.Run(std::cout, std::cerr);
}
