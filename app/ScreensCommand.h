#pragma once
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace Morvane {

// `morvane screens --out DIR [--only NAME] [--assets DIR]`: every screen of the assets, in its first look and
// in each of its states, drawn in a window at three phone and tablet sizes and written as
// DIR/<screen>-<state>-<size>.png:
//   1080x1920        a 9:16 phone
//   1080x2400-notch  a taller phone with a notch (120 px) and a home bar (60 px) kept free
//   1536x2048        a 3:4 tablet
// Needs a display (under xvfb-run, one at least 1600x2500 large). Exit 0 when every picture was
// written, 2 for faulty assets, 1 without a window, 3 when a picture could not be written.
class ScreensCommand {
public:
    struct Size {
        const char* name;
        int width, height;
        float top, bottom; // safe insets in pixels
    };
    static constexpr Size kSizes[] = {
        {"1080x1920", 1080, 1920, 0.0f, 0.0f},
        {"1080x2400-notch", 1080, 2400, 120.0f, 60.0f},
        {"1536x2048", 1536, 2048, 0.0f, 0.0f},
    };

    // `only`: draw just the screen of that name (every screen when empty).
    static CLI::App* Add(CLI::App& app, std::string& out, std::string& only);
    static int Run(const std::string& assets, const std::filesystem::path& out, const std::string& only,
                   std::ostream& log);
};

} // namespace Morvane
