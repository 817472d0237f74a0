// The window's live reload of the assets: a faulty edit keeps the data in play and lists its
// faults; a sound one is taken (a level is built again at the start screen, a theme dresses the
// level on screen, a sound's sources take the new clip, a screen or sprite restyles the screen on
// show).
#include "app/LiveReload.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "audio/SoundBank.h"
#include "combat/PooledSound.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/TapToBeginPhase.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSettings.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/TextLabel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace Morvane {
namespace {

namespace fs = std::filesystem;

class LiveReloadTest : public ::testing::Test {
protected:
    fs::path assets =
        fs::temp_directory_path() / ("morvane-reload-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        fs::remove_all(assets);
        fs::copy(AssetCheck::DefaultFolder(), assets, fs::copy_options::recursive);
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        AssetFaults faults;
        auto library = AssetCheck::Load(assets, faults);
        ASSERT_TRUE(faults.Empty());
        game = GameScene::Build(scene, *library);
        scene.Start();
        reload = std::make_unique<LiveReload>(scene, game, assets, std::move(library));
        ASSERT_TRUE(StepToStartScreen());
    }
    void TearDown() override {
        reload.reset();
        fs::remove_all(assets);
    }

    bool AtStartScreen() const {
        return dynamic_cast<TapToBeginPhase*>(game.Sequence()->Current()) != nullptr;
    }
    // Steps frames, the reload looking between them as the window's does, until the start screen
    // shows (after `atLeast` frames).
    bool StepToStartScreen(int atLeast = 0) {
        for (int frame = 0; frame < 600; ++frame) {
            reload->Poll();
            scene.Step(1.0f / 60.0f);
            if (frame >= atLeast && AtStartScreen()) return true;
        }
        return false;
    }
    LevelPrefab* Instance() const {
        return dynamic_cast<LevelBuilderPhase*>(game.Phases()[GameScene::LevelBuilder].Get())
            ->LevelInstantiated();
    }
    int Placed(const std::string& name) const {
        std::vector<Placeable*> placed;
        GetLiveComponentsInChildren(Instance()->Object(), placed, true);
        return static_cast<int>(std::count_if(placed.begin(), placed.end(),
                                              [&](Placeable* p) { return p->Object().Name() == name; }));
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(assets / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(assets / file) << text;
    }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
    std::unique_ptr<LiveReload> reload;
};

TEST_F(LiveReloadTest, AFaultyLevelKeepsTheOldOneAndListsTheFault) {
    const std::shared_ptr<Level> level = game.Manager()->Level();
    LevelPrefab* instance = Instance();
    const int gems = Placed("gem");
    const std::string original = Read("levels/meadow.json");

    // A typo, and an edit elsewhere that is sound: the level's fault comes first.
    Write("levels/meadow.json", Replaced(original, "\"category\": \"land\"", "\"category\": \"lnad\""));
    reload->Reload();
    ASSERT_FALSE(reload->Faults().empty());
    EXPECT_EQ(reload->Faults().front().rfind("levels/meadow.json: category: expected", 0), 0u)
        << reload->Faults().front();
    for (int frame = 0; frame < 30; ++frame) {
        reload->Poll();
        scene.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(game.Manager()->Level(), level) << "the old level stays";
    EXPECT_EQ(Instance(), instance) << "and is not built again";
    EXPECT_TRUE(AtStartScreen());

    // Put back as it was, the file is no edit: the faults go and nothing is built again.
    Write("levels/meadow.json", original);
    reload->Reload();
    EXPECT_TRUE(reload->Faults().empty());
    EXPECT_FALSE(reload->RebuildPending());
    EXPECT_EQ(game.Manager()->Level(), level);

    // Fixed with a real change, it is taken: the start screen builds the level again from it.
    Write("levels/meadow.json", Replaced(original, "{\"track\": 3, \"template\": \"gem\", \"count\": 6}",
                                         "{\"track\": 3, \"template\": \"gem\", \"count\": 2}"));
    reload->Reload();
    EXPECT_TRUE(reload->Faults().empty());
    EXPECT_NE(reload->Message().find("levels/meadow.json"), std::string::npos) << reload->Message();
    ASSERT_TRUE(StepToStartScreen(1));
    EXPECT_NE(game.Manager()->Level(), level);
    EXPECT_NE(Instance(), instance);
    EXPECT_EQ(Placed("gem"), gems - 3) << "the track's five gems (a run is as long as the tracks) are two";
}

TEST_F(LiveReloadTest, AThemeDressesTheLevelOnScreenAndASoundItsSources) {
    const Engine::RenderSettings& look = Engine::RenderSettings::Of(scene);
    Write("themes/meadow.json",
          Replaced(Read("themes/meadow.json"), "\"sky\": \"#4f9be8\"", "\"sky\": \"#ff0000\""));
    reload->Reload();
    EXPECT_TRUE(reload->Faults().empty());
    EXPECT_FALSE(reload->RebuildPending()) << "a theme needs no new build";
    EXPECT_EQ(look.skyTop, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    // A gem picked up: its sound's pooled copy is a source of the gem's clip.
    const SoundBank& bank = SoundBank::Of(scene);
    ASSERT_TRUE(bank.Find("gem"));
    PlayPooledSound(scene, *bank.Find("gem"));
    std::vector<Engine::AudioSource*> sources;
    scene.FindObjectsOfType(sources, true);
    std::vector<Engine::AudioSource*> gemSources;
    for (Engine::AudioSource* source : sources)
        if (source->Clip() && source->Clip()->Name() == "gem") gemSources.push_back(source);
    ASSERT_FALSE(gemSources.empty());
    const auto before = gemSources.front()->Clip();
    Write("sounds/gem.json",
          Replaced(Read("sounds/gem.json"), "\"sweep\": [880, 1320]", "\"sweep\": [440, 660]"));
    reload->Reload();
    for (Engine::AudioSource* source : gemSources) {
        ASSERT_NE(source->Clip(), before);
        EXPECT_EQ(source->Clip()->Name(), "gem");
        EXPECT_NE(source->Clip()->Samples(), before->Samples());
    }
    // A copy made afterwards sounds as the file does now too.
    Engine::SceneObject& copy = scene.Instantiate(*bank.Find("gem"));
    EXPECT_EQ(copy.GetComponent<Engine::AudioSource>()->Clip(), gemSources.front()->Clip());
}

// A screen's or a sprite's edit restyles the screen on show in place, keeping what the game set and
// bound; an edit that changes the element tree waits for the next start.
TEST_F(LiveReloadTest, AScreenOrSpriteEditRestylesTheScreenInPlace) {
    BuiltScreen* hud = game.Screens()->Screen("hud");
    Engine::SceneObject* pill = hud->Find("LevelPill");
    const std::string level = hud->Get<TextLabel>("LevelLabel")->Text();
    const auto gemSprite = hud->Get<Engine::Image>("GemsIcon")->Sprite();
    const std::string original = Read("screens/hud.json");
    Write("screens/hud.json", Replaced(original, "\"position\": [\n          24,\n          -24\n        ]",
                                       "\"position\": [\n          40,\n          -60\n        ]"));
    Write("sprites/gem.json", Replaced(Read("sprites/gem.json"), "50,\n          6", "50,\n          2"));
    reload->Reload();
    EXPECT_TRUE(reload->Faults().empty()) << reload->Faults().front();
    EXPECT_FALSE(reload->RebuildPending()) << "a screen needs no level build";
    EXPECT_EQ(hud->Find("LevelPill"), pill) << "the same element";
    EXPECT_EQ(Engine::RectOf(*pill)->anchoredPosition, glm::vec2(40.0f, -60.0f));
    EXPECT_EQ(hud->Get<TextLabel>("LevelLabel")->Text(), level) << "the game's text stays";
    EXPECT_NE(hud->Get<Engine::Image>("GemsIcon")->Sprite(), gemSprite) << "the edited sprite";

    Write("screens/hud.json", Replaced(original, "\"name\": \"LevelPill\"", "\"name\": \"LevelBadge\""));
    reload->Reload();
    EXPECT_NE(reload->Message().find("the screen hud changes"), std::string::npos) << reload->Message();
    EXPECT_EQ(hud->Find("LevelPill"), pill);
    EXPECT_EQ(Engine::RectOf(*pill)->anchoredPosition, glm::vec2(40.0f, -60.0f)) << "left as it was";
}

} // namespace
} // namespace Morvane
