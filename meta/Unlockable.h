#pragma once
#include "meta/UnlockableTypes.h"
#include "platform/core/Event.h"
#include "platform/service/ObservableValue.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace Engine {
class SettingsStore;
class Template;
} // namespace Engine

namespace Morvane {

// One collectable character or monster: a designer data asset naming the roster entry it stands
// for, its category and rarity and how the gallery unlocks it, and carrying the player's stored
// state for it. Every screen of the meta loop reads and changes unlockables only through the
// operations below. Unlockables are shared like every asset; each start of the game scene binds
// them to its stored settings (Initialize, through the catalogue) and the scene's end releases them.
//
// Stored state. The asset name (the unique name designers give the asset) keys the three observable
// values; the display Name keys four plain integers:
//   <asset>_Progression        unlock progress 0..100           every change of Progression
//   <asset>_Unlocked           the unlock flag, 1 or 0           every change of JustUnlocked
//   <asset>_WatchedRv          rewarded videos watched for it    every change of WatchedRv
//   <Name>                     1 once unlocked                   Save, Unlock
//   <Name>Riding               1 while it is ridden              Ride, Unride, SaveRiding
//   <Name>WatchedAd            1 once a video granted it         SetWatchedAd
//   <Name>WatchedUnlockAnimation  1 once its unlock was shown    SetWatchedAnimation, Unlock
//
// Life of one unlockable: locked (progress below 100) -> ready (progress 100, not unlocked yet,
// CanBeUnlocked) -> unlocked (flag set, progress 100). A ready bar that was not turned into an
// unlock starts again from 0 at the next start of the game. Only Reset locks it again.
//
// Riding is independent of unlocking: at most one unlockable of the progression manager rides at a
// time, and it stays ridden across restarts until another rides or it is unridden. Ride and Unride
// need the unlockable to be owned by a shared_ptr (as the catalogue owns every one).
class Unlockable : public std::enable_shared_from_this<Unlockable> {
public:
    static constexpr const char* UNLOCKABLE_WATCHED_AD_NAME = "WatchedAd";
    static constexpr const char* UNLOCKABLE_WATCHED_UNLOCKED_ANIMATION = "WatchedUnlockAnimation";
    static constexpr const char* RIDE_NAME = "Riding";
    static constexpr const char* PROGRESSION_SUFFIX = "_Progression";
    static constexpr const char* UNLOCKED_SUFFIX = "_Unlocked";
    static constexpr const char* WATCHED_RV_SUFFIX = "_WatchedRv";
    static constexpr int FULL_PROGRESSION = 100;
    static constexpr int DEFAULT_RV_COUNT = 3;

    Unlockable() = default;
    // The asset name doubles as the display name.
    explicit Unlockable(std::string name) : Name(name), _assetName(std::move(name)) {}
    Unlockable(std::string assetName, std::string name)
        : Name(std::move(name)), _assetName(std::move(assetName)) {}
    virtual ~Unlockable() = default;
    Unlockable(const Unlockable&) = delete;
    Unlockable& operator=(const Unlockable&) = delete;

    // --- editor data
    // The display name, also the stem of the four plain stored keys.
    std::string Name = "Unlockable";
    // The model its icon and pictures are rendered from, their tint and material.
    std::string Icon;
    glm::vec4 IconColor{1.0f};
    std::string IconMaterial;
    Game::Meta::UnlockableType type = Game::Meta::UnlockableType::Land;
    RarityType rarity = RarityType::Common;
    // The roster entry ridden when this unlockable is equipped or ridden (a Switchable at its root).
    std::shared_ptr<const Engine::Template> prefab;
    bool isAlwaysUnlocked = false;
    Game::Meta::AssetUnlockMode unlockMode = Game::Meta::AssetUnlockMode::Price;
    bool overrideRarityPrice = false;
    int price = 0;
    int rvCountToUnlock = DEFAULT_RV_COUNT;

    // --- run-time state
    // A rewarded video of the unlock ad granted it (the next Load unlocks it).
    bool WatchedAd = false;
    // Its unlock presentation has been shown.
    bool WatchedUnlockedAnimation = false;
    // It is the one ridden instead of the equipped character; WasRiding is Riding before the last
    // Unride.
    bool Riding = false;
    bool WasRiding = false;
    // The stored unlock flag as it was before the last Save.
    bool PreviousUnlocked = false;

    // --- read-only views
    // The asset's own unique name, the stem of the three observable stored keys.
    const std::string& AssetName() const { return _assetName; }
    void SetAssetName(std::string name) { _assetName = std::move(name); }
    Game::Meta::UnlockableType Type() const { return type; }
    RarityType Rarity() const { return rarity; }
    const std::shared_ptr<const Engine::Template>& Prefab() const { return prefab; }
    bool IsAlwaysUnlocked() const { return isAlwaysUnlocked; }
    Game::Meta::AssetUnlockMode UnlockMode() const { return unlockMode; }
    bool OverrideRarityPrice() const { return overrideRarityPrice; }
    int RvCountToUnlock() const { return rvCountToUnlock; }
    // Its own price when it overrides the rarity's, else its rarity's price in the catalogue (0
    // without a catalogue or a price for the rarity).
    int Price() const;
    bool CanUnlockByPrice() const {
        return !isAlwaysUnlocked && unlockMode == Game::Meta::AssetUnlockMode::Price;
    }
    bool CanUnlockByRewardVideo() const {
        return !isAlwaysUnlocked && unlockMode == Game::Meta::AssetUnlockMode::RewardVideo;
    }

    // The observable stored values, none until Initialize binds them. Screens subscribe to their
    // changes after the scene has started.
    Engine::ObservableValue<int>* Progression() const { return _progression.get(); }
    Engine::ObservableValue<bool>* JustUnlocked() const { return _justUnlocked.get(); }
    Engine::ObservableValue<int>* WatchedRv() const { return _watchedRv.get(); }
    // The stored keys of this unlockable.
    std::string ProgressionKey() const { return _assetName + PROGRESSION_SUFFIX; }
    std::string UnlockedKey() const { return _assetName + UNLOCKED_SUFFIX; }
    std::string WatchedRvKey() const { return _assetName + WATCHED_RV_SUFFIX; }
    const std::string& RideKey() const { return _rideSave; }
    const std::string& WatchedAdKey() const { return _watchedAdName; }
    const std::string& WatchedUnlockAnimationKey() const { return _watchedUnlockAnimation; }

    // --- operations
    // Unlocked when the stored flag says so. Reading it repairs a save whose flag is set while the
    // progress is below 100 (the progress becomes 100).
    bool IsUnlocked() const;
    // The stored progress 0..100, 0 while it has no value.
    int GetProgression() const;
    // Progress += p, at most 100.
    void AddProgression(int p);
    // Progress 100 and not unlocked yet.
    bool CanBeUnlocked() const;
    // How far `currency` gems are toward the price, 0..1; 0 for a price of 0.
    float GetPercentage(int currency) const;
    // Stores the watched-ad flag (the unlock ad granted it).
    void SetWatchedAd();
    // Stores that its unlock presentation has been shown.
    void SetWatchedAnimation();
    // Rides it: every other unlockable of the progression manager is unridden first (its stop
    // event comes before this one's ride event), then the manager's OnRide and this OnRiding.
    void Ride();
    void Unride();
    // Stores Riding as it is.
    void SaveRiding();
    // Clears the four plain stored integers (testers locking everything again; Reset leaves them).
    void ForgetStoredFlags();

    // Binds the stored values to `store` (once per start of the game scene, by the catalogue),
    // restarts a ready bar that was never unlocked, unlocks an always-unlocked one, and for a
    // video unlock follows its watch count.
    virtual void Initialize(Engine::SettingsStore& store);
    // The watch count changed: the video that brings it to rvCountToUnlock unlocks it.
    virtual void OnWatchCountChanged(int count);
    // Records the unlock flag under Name (PreviousUnlocked takes what was stored before).
    virtual void Save();
    // Re-applies the stored riding, presentation and watched-ad flags; a stored unlock (or a video
    // that granted it) unlocks it.
    virtual void Load();
    // Back to locked, no progress, no videos, not ridden (the plain stored integers stay). An
    // always-unlocked one is unlocked again.
    virtual void Reset();
    // Progress 100, the flag set, the presentation marked shown, 1 under Name, and the catalogue's
    // item-unlocked event.
    virtual void Unlock();

    // Drops the binding to the stored settings (the scene that made it is ending): every value
    // reads as none again and nothing is written.
    void Release();
    bool IsBound() const { return _store != nullptr; }

    Engine::Event<>& OnRiding() { return _onRiding; }
    Engine::Event<>& OnStopRiding() { return _onStopRiding; }

private:
    int GetStored(const std::string& key) const;
    void Store(const std::string& key, int value);
    void SetProgression(int value) const;

    std::string _assetName = "Unlockable";
    std::string _watchedAdName;
    std::string _watchedUnlockAnimation;
    std::string _rideSave;
    Engine::SettingsStore* _store = nullptr;
    std::unique_ptr<Engine::ObservableValue<int>> _progression;
    std::unique_ptr<Engine::ObservableValue<bool>> _justUnlocked;
    std::unique_ptr<Engine::ObservableValue<int>> _watchedRv;
    Engine::Event<> _onRiding;
    Engine::Event<> _onStopRiding;
};

} // namespace Morvane
