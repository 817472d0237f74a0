#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace Morvane {

// `morvane map LEVEL --out FILE.png [--seed N] [--scale PX] [--assets DIR]`: draws a level from
// above, as generation fills it for that seed, into a PNG, without a window or a GPU. Faulty
// assets, an unknown level or a file that cannot be written exit 2.
class MapCommand {
public:
    struct Options {
        std::string level;
        std::string out;
        std::uint64_t seed = 1;
        float scale = 0.0f; // pixels per world unit; 0 fits the course into 1800 pixels
    };

    // `folder` is the assets folder option shared with the program and its other commands.
    static CLI::App* Add(CLI::App& app, Options& options, std::string& folder);
    static int Run(const Options& options, const std::string& folder, std::ostream& out, std::ostream& err);
};

} // namespace Morvane
