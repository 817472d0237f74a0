#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

// What an assets folder holds, file by file: a hash of every asset file's bytes by its path in the
// folder. A recording carries the fingerprint of the assets it was played with, so a replay can
// tell whether it would play the same designer data.
class AssetFingerprint {
public:
    // Every .json file below `folder` (hidden names left out), by its path with '/' separators.
    static AssetFingerprint Of(const std::filesystem::path& folder);

    const std::map<std::string, std::string>& Files() const { return _files; }
    // One hash of all the files and their paths, in hexadecimal.
    std::string Total() const;

    // What differs in this fingerprint from `recorded`, one text per file ("levels/meadow.json
    // changed", "... is new", "... is gone"); empty when both hold the same files.
    std::vector<std::string> Differences(const AssetFingerprint& recorded) const;
    // The paths of the files that are new, gone or changed against `other`, in path order.
    std::vector<std::string> DifferingFiles(const AssetFingerprint& other) const;

    // As a recording's header holds it: {"total": "...", "files": {"path": "hash", ...}}.
    nlohmann::ordered_json ToJson() const;
    static std::optional<AssetFingerprint> FromJson(const nlohmann::ordered_json& json);

private:
    std::map<std::string, std::string> _files;
};

} // namespace Morvane
