#pragma once
// What the screenshot tests share: finding the virtual display's programs, and reading back and
// comparing the pictures the game writes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stb/stb_image.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ScreenshotPicture {

// The start of a command that runs a program under a fresh virtual display. Runs side by side
// (ctest runs tests in parallel, a test may run several) would race for the same display number
// if all searched from one; each searches from its own: `range` keeps test programs apart, the
// process id the processes, `slot` the runs of one process.
inline std::string XvfbRun(int range, int slot) {
    const int first = range + static_cast<int>(getpid() % 50) * 20 + slot * 4;
    return "xvfb-run -a -n " + std::to_string(first) + " -s '-screen 0 1280x1024x24' ";
}

// Runs a command built on XvfbRun whose output goes to `log`, and returns the program's exit
// status. On a busy machine xvfb-run itself now and then fails around the program (no free display
// in time, or its own temporary folder not cleaned up): it says so in the log, and the run is
// tried again rather than failing the test over the display.
inline int RunWithVirtualDisplay(const std::string& command, const std::filesystem::path& log) {
    int code = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int status = std::system(command.c_str());
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("xvfb-run: error") == std::string::npos) break;
    }
    return code;
}

inline bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string rest = path;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(rest.substr(start, end - start)) / program,
                                             ec))
            return true;
        start = end + 1;
    }
    return false;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // (x, y) from the top-left, as a PNG stores it.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3];
    }
};

// An empty picture when the file cannot be read.
inline Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return {};
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) *
                                        static_cast<std::size_t>(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

// Shading, fog, textures and text edges give a real frame hundreds of colours; a blank or
// single-colour frame has one or two.
inline std::size_t DistinctColours(const Picture& picture) {
    std::set<unsigned> seen;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        seen.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    return seen.size();
}

// The share of pixels that differ; 1 for pictures of different sizes or none.
inline double DifferingShare(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++differing;
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

} // namespace ScreenshotPicture
