#pragma once
#include "meta/UnlockableTypes.h"
#include "platform/core/Handle.h"
#include "platform/service/ObservableValue.h"

#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Random;
class SettingsStore;
} // namespace Engine

namespace Morvane {
class Unlockable;
class UnlockableEvent;
} // namespace Morvane

namespace Game::Meta {

// A rarity tier: the price of its unlockables, the title of its gallery pages.
struct RarityData {
    int price = 0;
    glm::vec4 titleColor{1.0f};
    std::string label;
    int order = 0; // gallery pages go by ascending order, never by the enumeration's value
};

// How a category shows in the gallery, and how its pages unlock.
struct UnlockableTypeData {
    std::string label;
    std::string icon; // the model the tab's icon is rendered from
    glm::vec4 color{0.0f};
    int order = 0;
    // Pages of this category unlock by a random draw (button mode Random) rather than by direct
    // purchase (Buy).
    bool isUnlockedRandomly = true;
};

// The rule of the gallery's random unlock for one rarity of a category: the first draw costs
// startCost, each one after it step more.
struct RandomUnlockData {
    Morvane::RarityType rarity = Morvane::RarityType::Common;
    int startCost = 100;
    int step = 100;
    bool useRemoteConfig = true;
};

// The one catalogue of everything the player can collect: the unlockables by category, the rarity
// tiers, the categories' gallery data, the order in which the levels offer unlockables, and the
// rules of the random unlock. Filled from designer data; the unlock progression manager calls
// Initialize once per start of the game scene, which makes it the reachable Instance, binds every
// unlockable to the stored settings and creates the stored random-unlock costs, one per (category,
// rarity) that has a rule, under "Unlock_Random_Cost_<Category>_<Rarity>".
//
// The n-th random unlock of a (category, rarity) costs initial cost + (n - 1) * step: the gallery
// charges the current cost and then adds the step to it. The Land rule of the rarity labelled
// "Common" with useRemoteConfig set costs 1000 and rises by 1000 whatever its data says.
//
// Lookups of a category or rarity the data lacks answer none (the validator of the assets rejects
// such data, so the game never meets it).
class MetaAssets : public Engine::Handled {
public:
    using UnlockablePtr = std::shared_ptr<Morvane::Unlockable>;
    using UnlockableList = std::vector<UnlockablePtr>;
    // A missing filter passes every unlockable.
    using Filter = std::function<bool(const Morvane::Unlockable&)>;

    static constexpr const char* UNLOCK_RANDOM_COST_FORMAT = "Unlock_Random_Cost_{0}_{1}";
    static constexpr const char* COMMON_LABEL = "Common";
    static constexpr int REMOTE_COMMON_COST = 1000;
    // The most a random unlock may cost; a stored cost beyond it is damaged.
    static constexpr int MAX_RANDOM_UNLOCK_COST = 1000000000;

    MetaAssets();
    ~MetaAssets() override;

    // The catalogue the last Initialize made reachable; none once it is gone.
    static MetaAssets* Instance() { return _instance.Get(); }

    // --- editor data
    std::map<Morvane::RarityType, RarityData> rarities;
    std::map<UnlockableType, UnlockableTypeData> unlockableTypes;
    // Every unlockable by category; the position in its list is its index (what the player save
    // and the gallery store as the selection). Land is required.
    std::map<UnlockableType, UnlockableList> unlockables;
    UnlockableList unlockableCharactersByProgression;
    bool getMoreGemsRemoteParameter = true;
    int getMoreGemsStartValue = 100;
    std::map<UnlockableType, std::vector<RandomUnlockData>> randomUnlocks;
    // Raised with the unlockable every time one is unlocked.
    std::shared_ptr<Morvane::UnlockableEvent> onItemUnlocked;

    // --- read-only views
    const std::map<Morvane::RarityType, RarityData>& Rarities() const { return rarities; }
    const std::map<UnlockableType, UnlockableTypeData>& UnlockableTypes() const { return unlockableTypes; }
    const std::map<UnlockableType, UnlockableList>& Unlockables() const { return unlockables; }
    const UnlockableList& UnlockableCharactersByProgression() const {
        return unlockableCharactersByProgression;
    }
    Morvane::UnlockableEvent* OnItemUnlocked() const { return onItemUnlocked.get(); }
    // The category's list, or none.
    const UnlockableList* Find(UnlockableType type) const;
    // The unlockable of that asset name in any category, or none.
    UnlockablePtr FindAsset(std::string_view assetName) const;

    // A new list: Land, then Water, then Sky, each in list order.
    UnlockableList Characters() const;
    // The gems of the gallery's get-more-gems video: the remote amount when the remote parameter
    // is on, else getMoreGemsStartValue.
    int GetMoreGemsStartValue() const;

    // Once per start of the game scene, before anything else reads the catalogue: makes it the
    // Instance, binds every unlockable (categories in order, each list in order) and creates the
    // stored random-unlock costs. `remoteMoreGems` is the remote get-more-gems amount.
    void Initialize(Engine::SettingsStore& store, int remoteMoreGems);
    // The scene that bound it is ending: every unlockable and cost lets go of its stored settings.
    // Only the store it was bound to releases it (a later scene may have bound it anew).
    void Release(const Engine::SettingsStore& store);
    bool IsBoundTo(const Engine::SettingsStore& store) const { return _store == &store; }
    // Every unlockable reset (Unlockable::Reset) and every random cost back to its initial cost.
    void Reset();
    // Unlocks every unlockable of every category.
    void UnlockAll();

    const RarityData* FindRarity(Morvane::RarityType rarity) const;
    // The rarity's data; an empty record for a rarity the data lacks.
    const RarityData& GetRarity(Morvane::RarityType rarity) const;
    // The first rule of the category for that rarity, or none.
    const RandomUnlockData* GetRandomUnlock(UnlockableType category, Morvane::RarityType rarity) const;
    // The stored current cost, none without a rule (or before Initialize).
    Engine::ObservableValue<int>* GetRandomUnlockCost(UnlockableType category,
                                                      Morvane::RarityType rarity) const;
    int GetRandomUnlockInitialCost(UnlockableType category, Morvane::RarityType rarity) const;
    int GetRandomUnlockStep(UnlockableType category, Morvane::RarityType rarity) const;
    // The key of a stored random-unlock cost: "Unlock_Random_Cost_Land_Common".
    static std::string RandomUnlockCostKey(UnlockableType category, Morvane::RarityType rarity);

    // A new list of the category's unlockables of that rarity, in list order (empty without a list).
    UnlockableList GetUnlockablesByTypeAndRarity(UnlockableType type, Morvane::RarityType rarity) const;
    // Every locked unlockable that passes `filter`, categories in order, each in list order.
    UnlockableList GetLockedItems(const Filter& filter = {}) const;
    UnlockableList GetLockedItems(UnlockableType category, Morvane::RarityType rarity,
                                  const Filter& filter = {}) const;
    bool IsCategoryAllUnlocked(UnlockableType category, const Filter& filter = {}) const;
    bool IsCategoryAllUnlocked(UnlockableType category, Morvane::RarityType rarity,
                               const Filter& filter = {}) const;
    // One of the category's unlockables that pass `filter`, drawn with equal chance; none when
    // there is no candidate.
    UnlockablePtr GetRandom(UnlockableType type, Engine::Random& random, const Filter& filter = {}) const;
    // Its position in its own category's list, -1 when absent.
    int GetIndex(const Morvane::Unlockable& unlockable) const;

private:
    // A (category, rarity) pair of the random-unlock rules, the rarities in first-occurrence order.
    template <typename Fn> void ForEachRandomUnlockPair(Fn fn) const;

    static inline Engine::Ref<MetaAssets> _instance;
    Engine::SettingsStore* _store = nullptr;
    int _remoteMoreGems = 0;
    std::map<UnlockableType, std::map<Morvane::RarityType, std::unique_ptr<Engine::ObservableValue<int>>>>
        _unlockRandomCost;
};

} // namespace Game::Meta
