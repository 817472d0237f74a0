#pragma once
#include "meta/MetaAssets.h"
#include "meta/UnlockableTypes.h"

#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

// One unlockable of unlockables.json: a character or monster of the collection.
struct UnlockableData {
    std::string name;  // the asset name, unique: the stem of its stored keys and its placements
    std::string title; // the display name, unique too; the asset name when not given
    std::string path;  // where it stands in the file, for faults: "unlockables.land[2]"
    Game::Meta::UnlockableType type = Game::Meta::UnlockableType::Land;
    RarityType rarity = RarityType::Common;
    Game::Meta::AssetUnlockMode unlockMode = Game::Meta::AssetUnlockMode::Price;
    std::optional<int> price; // its own gem price; the rarity's when not given
    int videos = 3;           // rewarded videos that unlock it (unlock mode "video")
    bool alwaysUnlocked = false;
    std::string rider; // the rider it is ridden as, riders/<name>.json
    std::string model; // the model its pictures are rendered from; the rider's when not given
    glm::vec4 iconColor{1.0f};
};

// The collection's catalogue (unlockables.json): the rarity tiers, the categories' gallery data,
// the unlockables by category, the order in which the levels offer them, and the random-unlock
// rules of the gallery.
struct UnlockablesData {
    std::string file;      // relative to the assets folder; empty when the folder has none
    bool readable = false; // the file was found and read
    std::map<RarityType, Game::Meta::RarityData> rarities;
    std::map<Game::Meta::UnlockableType, Game::Meta::UnlockableTypeData> types;
    std::map<Game::Meta::UnlockableType, std::vector<UnlockableData>> unlockables;
    std::vector<std::string> progression; // asset names
    std::map<Game::Meta::UnlockableType, std::vector<Game::Meta::RandomUnlockData>> randomUnlocks;
    bool moreGemsRemote = true; // the get-more-gems amount comes from the remote variable
    int moreGemsAmount = 100;   // else this

    // The unlockable of that asset name, or none.
    const UnlockableData* Find(std::string_view name) const {
        for (const auto& [type, list] : unlockables)
            for (const UnlockableData& unlockable : list)
                if (unlockable.name == name) return &unlockable;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [type, list] : unlockables)
            for (const UnlockableData& unlockable : list)
                names.push_back(unlockable.name);
        return names;
    }
};

} // namespace Morvane
