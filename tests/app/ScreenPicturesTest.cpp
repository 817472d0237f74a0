// The screens drawn by `morvane screens` under a virtual display: a picture per state and size,
// and the defeat screen's first look the same as the stored one (software GL draws the same
// pixels run after run, so a change shows as a difference to look at and, if meant, to store).
#include "platform/front/ScreenshotPicture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Morvane {
namespace {

namespace fs = std::filesystem;
using namespace ScreenshotPicture;

TEST(ScreenPictures, TheDefeatScreenAtEverySizeAndAsStored) {
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path out = fs::temp_directory_path() / ("morvane-screens-" + std::to_string(getpid()));
    fs::remove_all(out);
    const int first = 600 + static_cast<int>(getpid() % 50) * 4;
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + std::to_string(first) +
                                " -s '-screen 0 1600x2600x24' '" + std::string(MORVANE_PROGRAM) +
                                "' screens --only defeat --out '" + out.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    for (const char* size : {"1080x1920", "1080x2400-notch", "1536x2048"}) {
        const Picture picture = Load(out / ("defeat-default-" + std::string(size) + ".png"));
        EXPECT_GT(DistinctColours(picture), 200u) << size << ": a real picture, not a flat colour";
    }
    const Picture shown = Load(out / "defeat-default-1080x1920.png");
    const Picture stored =
        Load(fs::path(MORVANE_SOURCE_DIR) / "tests/app/reference/defeat-default-1080x1920.png");
    EXPECT_LT(DifferingShare(shown, stored), 0.01)
        << "the defeat screen looks different from the stored picture";
    fs::remove_all(out);
}

} // namespace
} // namespace Morvane
