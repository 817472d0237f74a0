// The heads-up display: the sound switch and the screens drawn for the phases.
#include "app/GameOverlay.h"
#include "ads/UI_BonusLevelOffer.h"
#include "app/GameScene.h"
#include "audio/Volume.h"
#include "combat/DefeatPhase.h"
#include "data/AssetCheck.h"
#include "economy/ProgressPhase.h"
#include "flow/LevelSequence.h"
#include "level/LevelBuilderPhase.h"
#include "meta/UIGallery.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/CanvasDraw.h"
#include "platform/settings/MemorySettings.h"
#include "tester/TesterTools.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Morvane {
namespace {

// Steps the built game in 1/60 s frames and checks the overlay through the text commands it leaves
// on the scene's canvas. The tests change the game by key, by pointer, by setting a phase or by
// opening a panel, then draw and search the joined texts. Where a draw's result is dropped, it is
// made for the draw itself, as part of the frame. The sound and retry tests also check what the
// input did to the mixer, the stored settings and the phase sequence.
constexpr float kOverlayStep = 1.0f / 60.0f;

class GameOverlayTest : public ::testing::Test {
protected:
    GameOverlayTest() {
        AssetFaults faults;
        assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *assets);
        scene.Start();
        // A third of a second of game time, enough for the level to be built and the start screen
        // to be current; the tests rely on its hint being drawn already.
        Frames(20);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kOverlayStep);
    }
    // The texts the overlay draws this frame.
    std::string Drawn() {
        Engine::CanvasDraw& canvas = Engine::CanvasDraw::Of(scene);
        // Without this the texts of an earlier draw would stay in the list, and the checks that a
        // text is gone would fail.
        canvas.Clear();
        DrawGameOverlay(scene, canvas);
        std::string texts;
        for (const Engine::CanvasDraw::Command& command : canvas.Commands())
            if (command.kind == Engine::CanvasDraw::Kind::Text)
                texts.append(canvas.TextOf(command)).append("|");
        return texts;
    }

    // Members are destroyed in reverse order, so the settings, which the scene holds by pointer,
    // outlive it.
    Engine::MemorySettings settings;
    std::unique_ptr<AssetLibrary> assets;
    Engine::Scene scene;
    GameScene game;
};

TEST_F(GameOverlayTest, TheMKeyFlipsTheStoredSoundSwitch) {
    EXPECT_NE(Drawn().find("Sound|"), std::string::npos);
    // The first press mutes and the second unmutes; the release between them makes the second a
    // new press.
    for (const bool muted : {true, false}) {
        scene.GetInput().FeedKey(Engine::Key::M, true);
        Frames(1);
        Drawn();
        scene.GetInput().FeedKey(Engine::Key::M, false);
        Frames(1);
        Drawn();
        EXPECT_EQ(Volume::Of(scene).Muted(), muted);
        EXPECT_EQ(Engine::AudioMixer::Of(scene).Muted(), muted);
        EXPECT_EQ(settings.GetInt(Volume::KEY, -1), muted ? 1 : 0);
    }
}

TEST_F(GameOverlayTest, EachScreenShowsItself) {
    EXPECT_NE(Drawn().find("Drag to ride|"), std::string::npos);
    game.Sequence()->SetState<DefeatPhase>();
    Frames(1);
    const std::string defeat = Drawn();
    for (const char* text : {"Defeated|", "Revive|", "Retry|"})
        EXPECT_NE(defeat.find(text), std::string::npos) << text << " in " << defeat;
    EXPECT_EQ(defeat.find("Drag to ride"), std::string::npos);

    // Retry at once, without the stand-in's wait.
    const glm::vec2 retry(1080.0f * 0.7f, 1920.0f * 0.42f);
    // Press and release get a frame and a draw each, at (756, 806.4) on the 1080 x 1920 screen.
    for (const bool pressed : {true, false}) {
        scene.GetInput().FeedPointerButton(0, pressed, retry);
        Frames(1);
        Drawn();
    }
    Frames(2);
    EXPECT_NE(dynamic_cast<LevelBuilderPhase*>(game.Sequence()->Current()), nullptr)
        << "the level begins again";

    game.Sequence()->SetState<ProgressPhase>();
    Frames(1);
    // The match spans two texts: "Progress" and, drawn right after it, one that begins with "Gems
    // ".
    EXPECT_NE(Drawn().find("Progress|Gems "), std::string::npos);
}

// The start hint shows only where nothing covers it: not under the bonus offer's buttons, the
// testers' panel or the gallery.
TEST_F(GameOverlayTest, TheStartHintGivesWayToWhatCoversIt) {
    const auto hinted = [this] { return Drawn().find("Drag to ride|") != std::string::npos; };
    ASSERT_TRUE(hinted());

    UI_BonusLevelOffer* offer = scene.FindObjectOfType<UI_BonusLevelOffer>(true);
    ASSERT_NE(offer, nullptr);
    offer->Show(nullptr, {});
    Frames(1);
    EXPECT_FALSE(hinted()) << "under the bonus offer";
    offer->Hide();
    Frames(1);
    EXPECT_TRUE(hinted());

    TesterTools* tester = scene.FindObjectOfType<TesterTools>();
    ASSERT_NE(tester, nullptr);
    tester->SetOpen(true);
    Frames(1);
    EXPECT_FALSE(hinted()) << "under the testers' panel";
    tester->SetOpen(false);
    Frames(1);
    EXPECT_TRUE(hinted());

    // No frame is stepped before the next draw, so the hint must give way as soon as the gallery
    // is open.
    UIGallery::Instance()->Open();
    EXPECT_FALSE(hinted()) << "under the gallery";
    UIGallery::Instance()->Close();
}

} // namespace
} // namespace Morvane
