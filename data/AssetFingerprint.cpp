/*
 * Hashes the .json files below a folder and compares two such sets of hashes. Of walks the folder
 * and fills a map from relative path to hash, which the other methods work on without touching the
 * disk again. ToJson and FromJson carry that map through a recording, where Differences and
 * DifferingFiles can set it against a fresh one.
 */
#include "data/AssetFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace Morvane {

namespace {
namespace fs = std::filesystem;

// 64-bit FNV-1a: quick, and plenty to tell edited files apart.
constexpr std::uint64_t kFingerprintBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFingerprintPrime = 0x100000001b3ull;

// Takes the hash so far and returns it extended, so a file hashed block by block gives the same
// result as one hashed whole.
std::uint64_t Mix(std::uint64_t hash, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Where plain char is signed, a byte such as 0xE9 would widen to a negative number and
        // flip the upper bits too, so the hash would depend on the platform.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kFingerprintPrime;
    }
    return hash;
}

std::string Hex(std::uint64_t hash) {
    // Sixteen hexadecimal digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string HashOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint64_t hash = kFingerprintBasis;
    char buffer[8192];
    // The last, short block makes read fail but still leaves its bytes counted: a file of 10000
    // bytes gives one full block of 8192 and then 1808 through gcount.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        hash = Mix(hash, buffer, static_cast<std::size_t>(in.gcount()));
    return in.bad() ? "unreadable" : Hex(hash);
}
} // namespace

AssetFingerprint AssetFingerprint::Of(const fs::path& folder) {
    AssetFingerprint fingerprint;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.filename().string().starts_with(".")) {
            // Skipping the entry alone would still let the iterator descend into a hidden folder.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error) || path.extension() != ".json") continue;
        // Relative paths with '/' keep the keys equal wherever the folder lies and whatever
        // separator the platform uses.
        fingerprint._files[path.lexically_relative(folder).generic_string()] = HashOfFile(path);
    }
    return fingerprint;
}

std::string AssetFingerprint::Total() const {
    std::uint64_t hash = kFingerprintBasis;
    // The map iterates in path order, so the total does not depend on the order in which the disk
    // listed the files.
    for (const auto& [path, fileHash] : _files) {
        hash = Mix(hash, path.data(), path.size() + 1); // with its terminating zero as a separator
        hash = Mix(hash, fileHash.data(), fileHash.size());
    }
    return Hex(hash);
}

std::vector<std::string> AssetFingerprint::Differences(const AssetFingerprint& recorded) const {
    std::vector<std::string> differences;
    for (const auto& [path, hash] : _files) {
        const auto then = recorded._files.find(path);
        if (then == recorded._files.end())
            differences.push_back(path + " is new");
        else if (then->second != hash)
            differences.push_back(path + " changed");
    }
    // The first pass sees only paths that exist now; this one adds those that only the record has,
    // so the "gone" texts come last.
    for (const auto& [path, hash] : recorded._files)
        if (!_files.contains(path)) differences.push_back(path + " is gone");
    return differences;
}

std::vector<std::string> AssetFingerprint::DifferingFiles(const AssetFingerprint& other) const {
    std::vector<std::string> files;
    for (const auto& [path, hash] : _files) {
        const auto then = other._files.find(path);
        if (then == other._files.end() || then->second != hash) files.push_back(path);
    }
    for (const auto& [path, hash] : other._files)
        if (!_files.contains(path)) files.push_back(path);
    // The paths that only `other` has were appended at the end, so the list needs sorting to be in
    // path order.
    std::sort(files.begin(), files.end());
    return files;
}

nlohmann::ordered_json AssetFingerprint::ToJson() const {
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    for (const auto& [path, hash] : _files)
        files[path] = hash;
    nlohmann::ordered_json json;
    json["total"] = Total();
    json["files"] = std::move(files);
    return json;
}

std::optional<AssetFingerprint> AssetFingerprint::FromJson(const nlohmann::ordered_json& json) {
    // The stored total is not read: Total works it out again from the files.
    if (!json.is_object() || !json.contains("files") || !json["files"].is_object()) return std::nullopt;
    AssetFingerprint fingerprint;
    for (const auto& [path, hash] : json["files"].items()) {
        // One hash that is not text rejects the whole record, so a fingerprint is never returned
        // half filled.
        if (!hash.is_string()) return std::nullopt;
        fingerprint._files[path] = hash.get<std::string>();
    }
    return fingerprint;
}

} // namespace Morvane
