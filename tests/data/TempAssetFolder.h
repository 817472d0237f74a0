/*
 * Puts a map of relative file names and texts on disk in its own directory under the system temp
 * path, for tests that load real asset files. The constructor fills it through Write, which tests
 * can call again later to add or replace files, and the destructor deletes the whole tree.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace Morvane::Testing {

// A scratch assets folder, filled with the given files and removed afterwards.
class TempAssetFolder {
public:
    explicit TempAssetFolder(const std::map<std::string, std::string>& files) {
        static int counter = 0;
        // The process id keeps parallel test runs apart; the counter separates folders within one
        // process.
        _path = std::filesystem::temp_directory_path() /
                ("morvane-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        for (const auto& [name, text] : files)
            Write(name, text);
    }
    ~TempAssetFolder() {
        // With the error_code overload a failed removal doesn't throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // A copy would delete the same directory a second time.
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = _path / name;
        // Names may hold subfolders, such as levels/course.json, and ofstream doesn't create them.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Morvane::Testing
