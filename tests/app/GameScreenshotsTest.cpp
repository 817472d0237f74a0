// The game in a window: the built program, run under a virtual display, draws each moment of the
// first level as a real picture, and the moments look different from one another.
#include <cstdlib>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <stb/stb_image.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string rest = path;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        std::error_code ec;
        if (fs::is_regular_file(fs::path(rest.substr(start, end - start)) / program, ec)) return true;
        start = end + 1;
    }
    return false;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Picture Load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return {};
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) *
                                        static_cast<std::size_t>(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

std::size_t DistinctColours(const Picture& picture) {
    std::set<unsigned> seen;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        seen.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    return seen.size();
}

double DifferingShare(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++differing;
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

// A moment of the first level (seed 1): the frame it is seen at and whether the bot plays.
struct Moment {
    const char* name;
    int frame;
    bool autoplay;
};

constexpr Moment kMoments[] = {
    {"start", 40, false}, {"ride", 300, true},   {"fight", 700, true},
    {"boss", 1650, true}, {"strip", 1900, true},
};

TEST(GameScreenshots, EachMomentOfTheFirstLevelIsARealAndDistinctPicture) {
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path dir = fs::temp_directory_path() / ("morvane-shots-" + std::to_string(getpid()));
    fs::create_directories(dir);

    // The runs go side by side to keep the test short; each looks for a free display number from
    // its own start, so two runs never race for the same one.
    std::vector<std::future<int>> runs;
    for (std::size_t i = 0; i < std::size(kMoments); ++i) {
        const Moment& moment = kMoments[i];
        const int firstDisplay = 200 + static_cast<int>(getpid() % 50) * 20 + static_cast<int>(i) * 4;
        // The display libraries keep allocations to the end of the process; the leak checker of a
        // sanitizer build would fail the run over them.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + std::to_string(firstDisplay) +
            " -s '-screen 0 1280x1024x24' '" + std::string(MORVANE_PROGRAM) + "' --save :memory: --seed 1 " +
            (moment.autoplay ? "--autoplay " : "") + "--frames " + std::to_string(moment.frame) +
            " --screenshot '" + (dir / (std::string(moment.name) + ".png")).string() + "' > '" +
            (dir / (std::string(moment.name) + ".log")).string() + "' 2>&1";
        runs.push_back(std::async(std::launch::async, [command] {
            const int status = std::system(command.c_str());
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }));
    }

    std::vector<Picture> pictures;
    for (std::size_t i = 0; i < std::size(kMoments); ++i) {
        const std::string name = kMoments[i].name;
        EXPECT_EQ(runs[i].get(), 0) << name << ", see " << (dir / (name + ".log"));
        pictures.push_back(Load(dir / (name + ".png")));
        const Picture& picture = pictures.back();
        EXPECT_EQ(picture.width, 540) << name;
        EXPECT_EQ(picture.height, 960) << name;
        // Shading, fog, the road's stripes and the HUD's text edges give a real frame hundreds of
        // colours; a blank or single-colour frame has one or two.
        EXPECT_GT(DistinctColours(picture), 100u) << name;
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(DifferingShare(pictures[a], pictures[b]), 0.05)
                << kMoments[a].name << " and " << kMoments[b].name << " look the same";

    std::error_code ec;
    // A failed run keeps its pictures and logs to look at.
    if (!HasFailure()) fs::remove_all(dir, ec);
}

} // namespace
} // namespace Morvane
