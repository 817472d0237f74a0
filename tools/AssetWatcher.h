#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Morvane {

// Notices edits to the files of an assets folder by looking at their modification times and
// sizes now and then: no threads and no system watch, so the same code serves every build (the
// browser's too). Only .json files count, hidden names are left out; paths are relative to the
// folder with '/' separators.
class AssetWatcher {
public:
    static constexpr double DEFAULT_INTERVAL = 0.5; // seconds between looks

    explicit AssetWatcher(std::filesystem::path folder, double interval = DEFAULT_INTERVAL);

    const std::filesystem::path& Folder() const { return _folder; }

    // Looks at the folder when `interval` has passed since the last look (`now` in seconds, any
    // clock that only goes forward); returns the files written, made or removed since the last
    // look (or since the watcher was made), in path order.
    std::vector<std::string> Poll(double now);
    // Looks at once, whatever the time.
    std::vector<std::string> Check();

private:
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Scan() const;

    std::filesystem::path _folder;
    double _interval;
    double _lastLook = 0.0;
    bool _looked = false;
    std::map<std::string, Stamp> _stamps;
};

} // namespace Morvane
