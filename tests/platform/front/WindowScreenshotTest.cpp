#include "WindowScreenshotScene.h"

#include "platform/front/ScreenshotPicture.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ScreenshotPicture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class WindowScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        // One folder per process and test: ctest runs the tests side by side.
        _dir = fs::temp_directory_path() / ("morvane-window-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // A failed run keeps its pictures and logs to look at.
        if (!_dir.empty() && !HasFailure()) fs::remove_all(_dir, ec);
    }

    // Runs the scene program under a fresh virtual display; returns its exit status.
    int Run(const std::string& name, const fs::path& file, const std::string& arguments) {
        // The display libraries keep allocations to the end of the process; the leak checker of a
        // sanitizer build would fail the run over them.
        const fs::path log = _dir / (name + ".log");
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + XvfbRun(1300, _runs++) + "'" +
                                    std::string(MORVANE_SCREENSHOT_SCENE) + "' --screenshot '" +
                                    file.string() + "' " + arguments + " > '" + log.string() + "' 2>&1";
        return RunWithVirtualDisplay(command, log);
    }

    // Runs the program and loads the frame it wrote.
    Picture Shoot(const std::string& name, const std::string& arguments) {
        const fs::path file = _dir / (name + ".png");
        EXPECT_EQ(Run(name, file, arguments), 0) << name << ", see " << (_dir / (name + ".log"));
        EXPECT_TRUE(fs::exists(file)) << name << " wrote no picture";
        return Load(file);
    }

    fs::path _dir;
    int _runs = 0;
};

TEST_F(WindowScreenshot, TwoCameraPosesAndACanvasPanelGiveDistinctPictures) {
    const Picture ahead = Shoot("ahead", "--pose 0 --frames 10");
    const Picture side = Shoot("side", "--pose 1 --frames 10");
    const Picture ad = Shoot("panel", "--pose 0 --frames 10 --panel");

    for (const Picture* picture : {&ahead, &side, &ad}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
        // Shading, fog, the road's stripes and text edges give a real frame hundreds of colours;
        // a blank or single-colour frame has one or two.
        EXPECT_GT(DistinctColours(*picture), 100u);
    }
    EXPECT_GT(DifferingShare(ahead, side), 0.2) << "the camera pose must change the picture";
    EXPECT_GT(DifferingShare(ahead, ad), 0.5) << "the canvas panel covers the screen";
    EXPECT_GT(DifferingShare(side, ad), 0.5);

    // The red box is where the game camera says it is: the projection, the depth test and the
    // face winding all agree with the picture.
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    const ScreenshotScene::Built built = ScreenshotScene::Build(scene, 0);
    built.camera->SetScreenSize(kWidth, kHeight);
    const glm::vec3 screen = built.camera->WorldToScreenPoint(ScreenshotScene::kRedBoxAt);
    const int x = static_cast<int>(screen.x);
    const int y = kHeight - 1 - static_cast<int>(screen.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    const unsigned char* red = ahead.At(x, y);
    EXPECT_GT(red[0], 100);
    EXPECT_GT(red[0], 2 * red[1]);
    EXPECT_GT(red[0], 2 * red[2]);

    // The sky: the horizon colour at and below the camera's horizon line (where no ground reaches),
    // turning steadily toward the top colour up the screen.
    const glm::vec3 eye = built.camera->Object().Position();
    const int horizon =
        kHeight - 1 - static_cast<int>(built.camera->WorldToScreenPoint(eye + glm::vec3(0, 0, 1000)).y);
    ASSERT_TRUE(horizon > 100 && horizon < kHeight / 2) << horizon;
    const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    const unsigned char* low = ahead.At(kWidth - 4, horizon + 4);
    EXPECT_NEAR(low[0], channel(ScreenshotScene::kSkyHorizon.r), 3);
    EXPECT_NEAR(low[1], channel(ScreenshotScene::kSkyHorizon.g), 3);
    EXPECT_NEAR(low[2], channel(ScreenshotScene::kSkyHorizon.b), 3);
    int previousBlue = low[2];
    for (int y = horizon - 2; y >= 4; y -= 16) {
        const unsigned char* sky = ahead.At(kWidth - 4, y);
        EXPECT_GE(sky[2] + 1, previousBlue) << "bluer up the screen, row " << y;
        previousBlue = sky[2];
    }
    const unsigned char* high = ahead.At(kWidth - 4, 4);
    EXPECT_GT(high[2], low[2] + 25) << "toward the top colour";
    EXPECT_LT(high[0], low[0] - 25);

    // The world label stands over the road against the sky: white text on a dark outline, which
    // the sky there never is.
    const glm::vec3 sign = built.camera->WorldToScreenPoint(ScreenshotScene::kLabelAt);
    const int signX = static_cast<int>(sign.x);
    const int signY = kHeight - 1 - static_cast<int>(sign.y);
    int white = 0, dark = 0;
    for (int y = std::max(signY - 16, 0); y <= std::min(signY + 16, kHeight - 1); ++y)
        for (int x = std::max(signX - 50, 0); x <= std::min(signX + 50, kWidth - 1); ++x) {
            const unsigned char* p = ahead.At(x, y);
            if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++white;
            if (p[0] + p[1] + p[2] < 120) ++dark;
        }
    EXPECT_GT(white, 20) << "the label's text at " << signX << ", " << signY;
    EXPECT_GT(dark, 20) << "the label's outline";

    // The textured ground near the camera shows both squares of its checker, not one flat shade.
    int lowest = 255, highest = 0;
    for (int y = kHeight - 60; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            lowest = std::min<int>(lowest, ahead.At(x, y)[1]);
            highest = std::max<int>(highest, ahead.At(x, y)[1]);
        }
    EXPECT_GT(highest - lowest, 60);
    const int middle = (lowest + highest) / 2;
    int lightSquares = 0, darkSquares = 0;
    for (int y = kHeight - 60; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ++(ahead.At(x, y)[1] > middle ? lightSquares : darkSquares);
    EXPECT_GT(lightSquares, kWidth * 60 / 10) << "at least a tenth of the strip in each shade";
    EXPECT_GT(darkSquares, kWidth * 60 / 10);

    // The canvas panel's backdrop is nearly black at the screen's edge.
    const unsigned char* backdrop = ad.At(4, kHeight / 2);
    EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 60);
}

// Water caustics light the ground near the camera with a moving net: brighter than the plain
// ground, and different a second later, where the plain ground stays as it was.
TEST_F(WindowScreenshot, WaterCausticsLightTheGroundAndMove) {
    const Picture plain = Shoot("plain", "--pose 0 --frames 10");
    const Picture plainLater = Shoot("plainLater", "--pose 0 --frames 70");
    const Picture lit = Shoot("lit", "--pose 0 --frames 10 --caustics");
    const Picture litLater = Shoot("litLater", "--pose 0 --frames 70 --caustics");
    // The bottom rows show only the ground just ahead of the camera.
    const auto groundRows = [](const Picture& a, const Picture& b, long& brighter) {
        int differing = 0;
        brighter = 0;
        for (int y = kHeight - 80; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = a.At(x, y);
                const unsigned char* q = b.At(x, y);
                if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
                brighter += (q[0] + q[1] + q[2]) - (p[0] + p[1] + p[2]);
            }
        return static_cast<double>(differing) / (80.0 * kWidth);
    };
    long brighter = 0;
    EXPECT_EQ(groundRows(plain, plainLater, brighter), 0.0) << "plain ground does not move";
    EXPECT_GT(groundRows(plain, lit, brighter), 0.1) << "the light falls on the ground";
    EXPECT_GT(brighter, 0) << "and brightens it";
    EXPECT_GT(groundRows(lit, litLater, brighter), 0.05) << "the net ripples";
}

// A caster over the road darkens it beneath: darkest right under the caster, softly less toward
// its rim, and the road a little way off is untouched.
TEST_F(WindowScreenshot, ACasterLaysASoftShadowOnTheRoadBelowIt) {
    const Picture plain = Shoot("plain", "--pose 0 --frames 10");
    const Picture shaded = Shoot("shaded", "--pose 0 --frames 10 --shadow");
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    const ScreenshotScene::Built built = ScreenshotScene::Build(scene, 0);
    built.camera->SetScreenSize(kWidth, kHeight);
    // How much darker the shaded picture is around a ground point (a 7 x 7 pixel patch).
    const auto darkening = [&](const glm::vec3& ground) {
        const glm::vec3 at = built.camera->WorldToScreenPoint(ground);
        const int cx = static_cast<int>(at.x), cy = kHeight - 1 - static_cast<int>(at.y);
        long sum = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                const unsigned char* p = plain.At(x, y);
                const unsigned char* q = shaded.At(x, y);
                sum += (p[0] + p[1] + p[2]) - (q[0] + q[1] + q[2]);
            }
        return static_cast<double>(sum) / (49.0 * 3.0);
    };
    const glm::vec3 under(ScreenshotScene::kCasterAt.x, 0.0f, ScreenshotScene::kCasterAt.z);
    const double middle = darkening(under);
    const double halfway = darkening(under + glm::vec3(0.9f, 0.0f, 0.0f));
    EXPECT_GT(middle, 20.0) << "the road under the caster is darker";
    EXPECT_GT(halfway, 3.0) << "the shadow reaches out";
    EXPECT_LT(halfway, middle) << "and fades toward its rim";
    EXPECT_EQ(darkening(under + glm::vec3(4.0f, 0.0f, 0.0f)), 0.0) << "nothing beyond it";
}

// A world label behind a wall is hidden by it, as anything behind the wall is: no text and no
// outline show through, only the wall's own colour.
TEST_F(WindowScreenshot, AWorldLabelBehindAWallIsHidden) {
    const Picture blocked = Shoot("blocked", "--pose 0 --frames 10 --blocked");
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    const ScreenshotScene::Built built = ScreenshotScene::Build(scene, 0);
    built.camera->SetScreenSize(kWidth, kHeight);
    const glm::vec3 sign = built.camera->WorldToScreenPoint(ScreenshotScene::kLabelAt);
    const int signX = static_cast<int>(sign.x);
    const int signY = kHeight - 1 - static_cast<int>(sign.y);
    int text = 0, wall = 0, all = 0;
    for (int y = std::max(signY - 16, 0); y <= std::min(signY + 16, kHeight - 1); ++y)
        for (int x = std::max(signX - 50, 0); x <= std::min(signX + 50, kWidth - 1); ++x) {
            const unsigned char* p = blocked.At(x, y);
            ++all;
            if ((p[0] > 225 && p[1] > 225 && p[2] > 225) || p[0] + p[1] + p[2] < 120) ++text;
            if (p[0] > p[1] + 30 && p[1] > p[2] + 30) ++wall; // orange, however it is lit
        }
    EXPECT_EQ(text, 0) << "the label shows through the wall at " << signX << ", " << signY;
    EXPECT_EQ(wall, all) << "the wall covers the label's place";
}

TEST_F(WindowScreenshot, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(Run("unwritable", _dir / "missing" / "shot.png", "--frames 1"), 3);
}

} // namespace
