/*
 * Turns the loaded UnlockablesData into the MetaAssets catalogue. Make copies the tables, builds
 * the unlockables category by category, and resolves the progression names last, because FindAsset
 * can find them only once the lists are filled.
 */
#include "data/unlockables/UnlockablesBuilder.h"

#include "meta/MetaAssets.h"
#include "meta/Unlockable.h"

namespace Morvane {

std::shared_ptr<Game::Meta::MetaAssets>
UnlockablesBuilder::Make(const UnlockablesData& data, const RiderIndex& riders, const FindRider& findRider) {
    auto meta = std::make_shared<Game::Meta::MetaAssets>();
    meta->rarities = data.rarities;
    meta->unlockableTypes = data.types;
    meta->randomUnlocks = data.randomUnlocks;
    meta->getMoreGemsRemoteParameter = data.moreGemsRemote;
    meta->getMoreGemsStartValue = data.moreGemsAmount;
    for (const auto& [type, list] : data.unlockables) {
        Game::Meta::MetaAssets::UnlockableList& made = meta->unlockables[type];
        for (const UnlockableData& entry : list) {
            // The loader reports an entry without a name but keeps it in its list; it is dropped
            // here.
            if (entry.name.empty()) continue;
            auto unlockable = std::make_shared<Unlockable>(entry.name, entry.title);
            unlockable->type = entry.type;
            unlockable->rarity = entry.rarity;
            unlockable->unlockMode = entry.unlockMode;
            // A price of 0 in the file still counts as an override; a missing price gives false
            // and 0.
            unlockable->overrideRarityPrice = entry.price.has_value();
            unlockable->price = entry.price.value_or(0);
            unlockable->rvCountToUnlock = entry.videos;
            unlockable->isAlwaysUnlocked = entry.alwaysUnlocked;
            if (findRider) unlockable->prefab = findRider(entry.rider);
            unlockable->Icon = entry.model;
            // The entry's own model wins over the rider's; with no model and an unknown rider the
            // icon stays empty.
            if (unlockable->Icon.empty())
                if (const auto rider = riders.find(entry.rider); rider != riders.end())
                    unlockable->Icon = rider->second.model;
            unlockable->IconColor = entry.iconColor;
            made.push_back(std::move(unlockable));
        }
    }
    // The catalogue keeps the order of the names in the file.
    for (const std::string& name : data.progression)
        if (auto unlockable = meta->FindAsset(name))
            meta->unlockableCharactersByProgression.push_back(unlockable);
    return meta;
}

} // namespace Morvane
