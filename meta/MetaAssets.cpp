/*
 * Answers questions about the catalogue of unlockables and keeps the price of each random draw in
 * the settings store. Initialize binds the unlockables and creates the cost objects; before it and
 * after Release, cost lookups give null, while searches through the designer data only need the
 * maps filled. The locked-item queries build on one scan of all the lists, and initial costs and
 * steps come from the first rule found for a category and rarity.
 */
#include "meta/MetaAssets.h"

#include "flow/SaveData.h"
#include "meta/Unlockable.h"
#include "meta/UnlockableEvent.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Game::Meta {

using Morvane::RarityType;
using Morvane::Unlockable;

MetaAssets::MetaAssets() : onItemUnlocked(std::make_shared<Morvane::UnlockableEvent>("OnItemUnlocked")) {}

MetaAssets::~MetaAssets() = default;

// Null means the category has no entry; a present but empty list is returned as such. The pointer
// leads into the map, so it lasts only as long as that entry.
const MetaAssets::UnlockableList* MetaAssets::Find(UnlockableType type) const {
    const auto found = unlockables.find(type);
    return found == unlockables.end() ? nullptr : &found->second;
}

MetaAssets::UnlockablePtr MetaAssets::FindAsset(std::string_view assetName) const {
    // Lists may hold null entries, so they are checked for here and in the scans below. If two
    // unlockables share an asset name, the earlier category wins, then the earlier place in the
    // list.
    for (const auto& [type, list] : unlockables)
        for (const UnlockablePtr& unlockable : list)
            if (unlockable && unlockable->AssetName() == assetName) return unlockable;
    return nullptr;
}

// Null entries are copied along too, unlike in the filtered queries further down.
MetaAssets::UnlockableList MetaAssets::Characters() const {
    UnlockableList all;
    for (const UnlockableType type : kUnlockableTypes)
        if (const UnlockableList* list = Find(type)) all.insert(all.end(), list->begin(), list->end());
    return all;
}

// With the remote flag on, this is 0 until Initialize has supplied the amount.
int MetaAssets::GetMoreGemsStartValue() const {
    return getMoreGemsRemoteParameter ? _remoteMoreGems : getMoreGemsStartValue;
}

template <typename Fn> void MetaAssets::ForEachRandomUnlockPair(Fn fn) const {
    for (const auto& [category, rules] : randomUnlocks) {
        // A rarity listed twice is visited once: rules for rarities A, B, A give two calls.
        // Otherwise Initialize would register two cost objects under the same key.
        std::vector<RarityType> seen;
        for (const RandomUnlockData& rule : rules) {
            if (std::find(seen.begin(), seen.end(), rule.rarity) != seen.end()) continue;
            seen.push_back(rule.rarity);
            fn(category, rule.rarity);
        }
    }
}

void MetaAssets::Initialize(Engine::SettingsStore& store, int remoteMoreGems) {
    _instance = this;
    _store = &store;
    _remoteMoreGems = remoteMoreGems;
    for (const auto& [type, list] : unlockables)
        for (const UnlockablePtr& unlockable : list)
            if (unlockable) unlockable->Initialize(store);

    // Cost objects from an earlier call go before new ones are made under the same keys.
    _unlockRandomCost.clear();
    for (const auto& [category, rules] : randomUnlocks)
        _unlockRandomCost[category];
    ForEachRandomUnlockPair([&](UnlockableType category, RarityType rarity) {
        // The value lives on the heap, so moving the pointer into the map later leaves the address
        // of the registered object unchanged.
        auto cost = std::make_unique<Engine::ObservableValue<int>>(RandomUnlockCostKey(category, rarity));
        const int initial = GetRandomUnlockInitialCost(category, rarity);
        Morvane::SaveData::RegisterSavedDataAccessor(store, *cost, initial);
        // The cost only ever grows from its initial one by steps: one below it, or beyond what any
        // number of draws could reach, comes from a damaged store and starts again.
        if (cost->Get() < initial || cost->Get() > MAX_RANDOM_UNLOCK_COST) cost->Set(initial);
        // Ownership passes to the map here. With an initial cost of 300, a stored 200 has gone
        // back to 300 by now, while a stored 900 is kept.
        _unlockRandomCost[category][rarity] = std::move(cost);
    });
}

void MetaAssets::Release(const Engine::SettingsStore& store) {
    // If a later scene has already bound its own store, the old scene's call must not undo that
    // binding. _instance is left as it was in either case.
    if (_store != &store) return;
    _store = nullptr;
    for (const auto& [type, list] : unlockables)
        for (const UnlockablePtr& unlockable : list)
            if (unlockable) unlockable->Release();
    _unlockRandomCost.clear();
}

void MetaAssets::Reset() {
    for (const auto& [type, list] : unlockables)
        for (const UnlockablePtr& unlockable : list)
            if (unlockable) unlockable->Reset();
    ForEachRandomUnlockPair([&](UnlockableType category, RarityType rarity) {
        // The cost is null before Initialize and after Release, and then there is nothing to set.
        if (Engine::ObservableValue<int>* cost = GetRandomUnlockCost(category, rarity))
            cost->Set(GetRandomUnlockInitialCost(category, rarity));
    });
}

void MetaAssets::UnlockAll() {
    for (const auto& [type, list] : unlockables)
        for (const UnlockablePtr& unlockable : list)
            if (unlockable) unlockable->Unlock();
}

const RarityData* MetaAssets::FindRarity(RarityType rarity) const {
    const auto found = rarities.find(rarity);
    return found == rarities.end() ? nullptr : &found->second;
}

const RarityData& MetaAssets::GetRarity(RarityType rarity) const {
    // The result is a reference, so the fallback record has to outlive the call.
    static const RarityData none;
    const RarityData* data = FindRarity(rarity);
    return data ? *data : none;
}

const RandomUnlockData* MetaAssets::GetRandomUnlock(UnlockableType category, RarityType rarity) const {
    const auto found = randomUnlocks.find(category);
    if (found == randomUnlocks.end()) return nullptr;
    for (const RandomUnlockData& rule : found->second)
        if (rule.rarity == rarity) return &rule;
    return nullptr;
}

// The map owns the value, which is destroyed by the next Initialize or Release, so callers must
// not keep the pointer past either.
Engine::ObservableValue<int>* MetaAssets::GetRandomUnlockCost(UnlockableType category,
                                                              RarityType rarity) const {
    const auto byCategory = _unlockRandomCost.find(category);
    if (byCategory == _unlockRandomCost.end()) return nullptr;
    const auto byRarity = byCategory->second.find(rarity);
    return byRarity == byCategory->second.end() ? nullptr : byRarity->second.get();
}

namespace {
// The Land rule of the rarity labelled "Common" follows the fixed remote-configured costs.
bool UsesRemoteCommonCost(const MetaAssets& meta, UnlockableType category, const RandomUnlockData& rule) {
    return category == UnlockableType::Land && rule.useRemoteConfig &&
           meta.GetRarity(rule.rarity).label == MetaAssets::COMMON_LABEL;
}
} // namespace

int MetaAssets::GetRandomUnlockInitialCost(UnlockableType category, RarityType rarity) const {
    const RandomUnlockData* rule = GetRandomUnlock(category, rarity);
    if (!rule) return 0;
    // GetRandomUnlockStep makes the same choice, so the two stay in line: under the remote cost
    // the draws run 1000, 2000, 3000, and a rule with startCost 100 and step 50 runs 100, 150,
    // 200.
    return UsesRemoteCommonCost(*this, category, *rule) ? REMOTE_COMMON_COST : rule->startCost;
}

int MetaAssets::GetRandomUnlockStep(UnlockableType category, RarityType rarity) const {
    const RandomUnlockData* rule = GetRandomUnlock(category, rarity);
    if (!rule) return 0;
    return UsesRemoteCommonCost(*this, category, *rule) ? REMOTE_COMMON_COST : rule->step;
}

// The key names a value that is already stored, so a change to the prefix or to what either NameOf
// returns would cut players off from their saved costs.
std::string MetaAssets::RandomUnlockCostKey(UnlockableType category, RarityType rarity) {
    std::string key = "Unlock_Random_Cost_";
    key += NameOf(category);
    key += '_';
    key += Morvane::NameOf(rarity);
    return key;
}

MetaAssets::UnlockableList MetaAssets::GetUnlockablesByTypeAndRarity(UnlockableType type,
                                                                     RarityType rarity) const {
    UnlockableList found;
    // The unlockable's own Type is checked as well as the list it sits in, so one filed under the
    // wrong category is left out.
    if (const UnlockableList* list = Find(type))
        for (const UnlockablePtr& unlockable : *list)
            if (unlockable && unlockable->Type() == type && unlockable->Rarity() == rarity)
                found.push_back(unlockable);
    return found;
}

MetaAssets::UnlockableList MetaAssets::GetLockedItems(const Filter& filter) const {
    UnlockableList locked;
    for (const auto& [type, list] : unlockables)
        for (const UnlockablePtr& unlockable : list)
            if (unlockable && !unlockable->IsUnlocked() && (!filter || filter(*unlockable)))
                locked.push_back(unlockable);
    return locked;
}

MetaAssets::UnlockableList MetaAssets::GetLockedItems(UnlockableType category, RarityType rarity,
                                                      const Filter& filter) const {
    UnlockableList locked = GetLockedItems(filter);
    // The first scan has dropped null entries, so each element can be dereferenced. The test goes
    // by the unlockable's own Type, not by the map key it was filed under.
    std::erase_if(locked, [&](const UnlockablePtr& unlockable) {
        return unlockable->Type() != category || unlockable->Rarity() != rarity;
    });
    return locked;
}

// Nothing locked counts as all unlocked, so a category with no items, or with none that pass the
// filter, gives true.
bool MetaAssets::IsCategoryAllUnlocked(UnlockableType category, const Filter& filter) const {
    const UnlockableList locked = GetLockedItems(filter);
    return std::none_of(locked.begin(), locked.end(),
                        [&](const UnlockablePtr& unlockable) { return unlockable->Type() == category; });
}

bool MetaAssets::IsCategoryAllUnlocked(UnlockableType category, RarityType rarity,
                                       const Filter& filter) const {
    return GetLockedItems(category, rarity, filter).empty();
}

MetaAssets::UnlockablePtr MetaAssets::GetRandom(UnlockableType type, Engine::Random& random,
                                                const Filter& filter) const {
    const UnlockableList* list = Find(type);
    if (!list) return nullptr;
    UnlockableList candidates;
    for (const UnlockablePtr& unlockable : *list)
        if (unlockable && (!filter || filter(*unlockable))) candidates.push_back(unlockable);
    // With no candidates the generator is not touched, so its sequence does not advance.
    if (candidates.empty()) return nullptr;
    // The upper bound is the candidate count and has to be exclusive: 3 candidates allow the
    // indices 0, 1 and 2.
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

int MetaAssets::GetIndex(const Unlockable& unlockable) const {
    const UnlockableList* list = Find(unlockable.Type());
    if (!list) return -1;
    // Entries are compared by address, so an equal copy is not found. Null entries still take up a
    // position, which keeps the index in step with the list.
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &unlockable) return static_cast<int>(i);
    return -1;
}

} // namespace Game::Meta
