/*
 * Finds changed .json files by comparing two snapshots of a folder. The constructor takes the
 * first one, and each Check takes a new one, merges it with the old and keeps it for the next
 * call. Poll only limits how often that happens.
 */
#include "tools/AssetWatcher.h"

namespace Morvane {

namespace fs = std::filesystem;

AssetWatcher::AssetWatcher(fs::path folder, double interval)
    : _folder(std::move(folder)), _interval(interval) {
    _stamps = Scan();
}

std::map<std::string, AssetWatcher::Stamp> AssetWatcher::Scan() const {
    std::map<std::string, Stamp> stamps;
    std::error_code error;
    fs::recursive_directory_iterator it(_folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        // A hidden folder is not entered either, so nothing below it is looked at.
        if (path.filename().string().starts_with(".")) {
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || path.extension() != ".json") continue;
        Stamp stamp;
        stamp.written = it->last_write_time(ignored);
        stamp.size = it->file_size(ignored);
        stamps[path.lexically_relative(_folder).generic_string()] = stamp;
    }
    return stamps;
}

std::vector<std::string> AssetWatcher::Poll(double now) {
    // The first call looks at once. With an interval of 0.5 and a look at 10.0, a call at 10.3
    // returns nothing and one at 10.5 looks again.
    if (_looked && now - _lastLook < _interval) return {};
    _looked = true;
    _lastLook = now;
    return Check();
}

std::vector<std::string> AssetWatcher::Check() {
    std::map<std::string, Stamp> stamps = Scan();
    std::vector<std::string> changed;
    // Both maps are in path order: one pass finds what is new, gone or rewritten.
    auto was = _stamps.begin();
    auto now = stamps.begin();
    while (was != _stamps.end() || now != stamps.end()) {
        // With a, b before and b, c now, a is gone, c is new, and b counts only if its stamp
        // differs.
        if (now == stamps.end() || (was != _stamps.end() && was->first < now->first)) {
            changed.push_back((was++)->first);
        } else if (was == _stamps.end() || now->first < was->first) {
            changed.push_back((now++)->first);
        } else {
            if (!(was->second == now->second)) changed.push_back(now->first);
            ++was;
            ++now;
        }
    }
    _stamps = std::move(stamps);
    return changed;
}

} // namespace Morvane
