#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The enumerations of the collection. Their numeric values are stored in saved data and written in
// designer data, so they never change; their names appear in stored-settings keys
// ("Unlock_Random_Cost_Land_Common"), so they are spelled exactly as below.
namespace Morvane {
enum class LevelCategory;
}

namespace Game::Meta {

// The three categories of the collection, one per kind of level.
enum class UnlockableType : std::int32_t { Land = 0, Water = 1, Sky = 2 };

// How the gallery unlocks an unlockable: for gems, or after enough rewarded videos.
enum class AssetUnlockMode : std::int32_t { Price = 0, RewardVideo = 1 };

inline constexpr std::array<UnlockableType, 3> kUnlockableTypes{UnlockableType::Land, UnlockableType::Water,
                                                                UnlockableType::Sky};

// The category of the collection whose equipped character rides a level of `category` (the two
// enumerations share their values).
constexpr UnlockableType UnlockableTypeOf(Morvane::LevelCategory category) {
    return static_cast<UnlockableType>(static_cast<int>(category));
}

constexpr std::string_view NameOf(UnlockableType type) {
    switch (type) {
    case UnlockableType::Land:
        return "Land";
    case UnlockableType::Water:
        return "Water";
    case UnlockableType::Sky:
        return "Sky";
    }
    return "Unknown";
}

} // namespace Game::Meta

namespace Morvane {

// The rarity tiers. The numeric order is not the display order (Legendary is 1, Rare 2): screens
// order rarities by their data's `order`.
enum class RarityType : std::int32_t { Common = 0, Legendary = 1, Rare = 2 };

inline constexpr std::array<RarityType, 3> kRarityTypes{RarityType::Common, RarityType::Legendary,
                                                        RarityType::Rare};

constexpr std::string_view NameOf(RarityType rarity) {
    switch (rarity) {
    case RarityType::Common:
        return "Common";
    case RarityType::Legendary:
        return "Legendary";
    case RarityType::Rare:
        return "Rare";
    }
    return "Unknown";
}

} // namespace Morvane
