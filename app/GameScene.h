#pragma once
#include "platform/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SettingsStore;
class Template;
} // namespace Engine

namespace Game::Meta {
class PlayerSave;
}

namespace Morvane {

class AssetLibrary;
class Characters;
class DefaultCamera;
class LevelManager;
class LevelResults;
class LevelSequence;
class Phase;
class TouchInput;
class UI_Button;
class GameScreens;
class CombatHud;
class ResultScreens;
class Rewards;
class UIGalleryScreen;
class UI_MonsterUnlockScreen;
class UI_MonsterUnlocker;

// The composition root: builds the game scene the way the editor lays it out. The managers and
// single-instance components (the level catalogue with the assets' levels, the phase sequence, the
// touch input, the currencies, the collection, the roster, the detonator, the themes, the camera
// rig with its shake and the centre-line follower, the analytics events, the remote switches and
// the interstitial spacing), every phase of the game in its list with the resume positions, the
// rider templates, and the screens as far as they are built (cover, start screen with its begin
// button and level label, ride, boss duel, defeat, chest room, progress, report, gallery, bonus
// offer); the screens after a level wait for the player (ResultScreens).
//
// A game start, in order:
//     GameScene::InitializeAtGameStart(settings);    // before any component is created
//     GameScene game = GameScene::Build(scene, assets, options);
//     scene.Start();                                  // the catalogue begins the first level
class GameScene {
public:
    // Positions in the sequence's phase list: a phase's index and the value stored when it is
    // current. The fade-in stands at 0, the index a fresh level clears the stored one to.
    enum Position : int {
        FadeIn = 0,
        LevelBuilder,
        FadeOut,
        TapToBegin,
        Main,
        LevelBoss,
        Victory,
        Defeat,
        Rewards,
        Progress,
        Report,
        GoToChestRoom,
        PhaseCount
    };
    // The stored indexes the resume rule catches: closed in the chest room, the progress screen
    // or the report.
    static constexpr int CHEST_INDEX = Rewards;
    static constexpr int PROGRESS_INDEX = Progress;
    static constexpr int REPORT_INDEX = Report;
    // Data-store keys of the values the editor shares between components as value assets: the
    // landing strip's multiplier (strip and boss duel) and the gems a won level paid after the
    // multiplier (set by the boss duel, read by the result screens).
    static constexpr const char* MULTIPLIER_KEY = "LandingStripMultiplier";
    static constexpr const char* LEVEL_GEMS_KEY = "LevelGems";

    struct Options {
        int screenWidth = 1080;
        int screenHeight = 1920;
        // A development build lets the remote switches' editor overrides count.
        bool developmentBuild = false;
        // The rider every level uses while none is equipped for its category, and the special
        // ride; the built-in recipes when none is given.
        std::shared_ptr<const Engine::Template> defaultRider;
        std::shared_ptr<const Engine::Template> specialRide;
    };

    // The once-per-start work that must come before the scene's components are created: the
    // covering graphics learn whether this start resumes a level in progress.
    static void InitializeAtGameStart(Engine::SettingsStore& settings);

    // Builds every object of the game into `scene`, whose stored settings must be set. The scene
    // is not started. The assets' run-time data (levels, templates) are shared, so `assets` may go
    // once this returns.
    static GameScene Build(Engine::Scene& scene, const AssetLibrary& assets, const Options& options);
    static GameScene Build(Engine::Scene& scene, const AssetLibrary& assets) {
        return Build(scene, assets, {});
    }
    // Gives the level catalogue the assets' levels, extras and landing strip (the strip sharing
    // the scene's multiplier); Build does it, a live reload of the assets does it again.
    static void ConfigureCatalogue(LevelManager& manager, const AssetLibrary& assets);

    LevelManager* Manager() const { return _manager.Get(); }
    LevelSequence* Sequence() const { return _sequence.Get(); }
    TouchInput* Touch() const { return _touch.Get(); }
    Characters* Roster() const { return _roster.Get(); }
    DefaultCamera* Camera() const { return _camera.Get(); }
    UI_Button* BeginButton() const { return _beginButton.Get(); }
    LevelResults* Results() const { return _results.Get(); }
    ResultScreens* AfterLevelScreens() const { return _resultScreens.Get(); }
    Morvane::Rewards* ChestRewards() const { return _rewards.Get(); }
    GameScreens* Screens() const { return _screens.Get(); }
    CombatHud* Combat() const { return _combatHud.Get(); }
    const std::shared_ptr<Game::Meta::PlayerSave>& Save() const { return _save; }
    // The sequence's phase list, in position order.
    const std::vector<Engine::Ref<Phase>>& Phases() const { return _phases; }

    // Faults in the wiring that would keep the game from running as it should; empty when sound.
    std::vector<std::string> Faults() const;

private:
    Engine::Ref<LevelManager> _manager;
    Engine::Ref<LevelSequence> _sequence;
    Engine::Ref<TouchInput> _touch;
    Engine::Ref<Characters> _roster;
    Engine::Ref<DefaultCamera> _camera;
    Engine::Ref<UI_Button> _beginButton;
    Engine::Ref<LevelResults> _results;
    Engine::Ref<ResultScreens> _resultScreens;
    Engine::Ref<Morvane::Rewards> _rewards;
    Engine::Ref<GameScreens> _screens;
    Engine::Ref<CombatHud> _combatHud;
    Engine::Ref<UIGalleryScreen> _galleryScreen;
    Engine::Ref<UI_MonsterUnlockScreen> _unlockScreen;
    Engine::Ref<UI_MonsterUnlocker> _monsterBar;
    std::shared_ptr<Game::Meta::PlayerSave> _save;
    std::vector<Engine::Ref<Phase>> _phases;
};

} // namespace Morvane
