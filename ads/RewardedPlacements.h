#pragma once
#include <string>
#include <string_view>

namespace Ads {

// The game's rewarded-video placements. Each names a video in the analytics events; the first
// three are asked for through the rewarded-video service, the others shown by their screens
// directly.
struct RewardedPlacements {
    // The gallery's video toward an unlockable: "WatchSkinVideo:<asset name>".
    static std::string WatchSkinVideo(std::string_view assetName) {
        std::string placement = "WatchSkinVideo:";
        placement += assetName;
        return placement;
    }
    static constexpr const char* CHEST_ROOM_MORE_KEYS = "ChestRoomMoreKeys";
    static constexpr const char* CHEST_ROOM_MORE_KEYS_2 = "ChestRoomMoreKeys_2";
    // The bonus level's entry, the placement of its rewarded-video button.
    static constexpr const char* BONUS_LEVEL_ENTER = "BonusLevelEnter";

    static constexpr const char* DEFEAT_REVIVE = "Defeat_Revive_Ad";
    static constexpr const char* PROGRESS_2X_GEMS = "Progress_2x_Gems_Ad";
    static constexpr const char* SPECIAL_MONSTER_RIDE = "Special_Monster_Ride_Ad";
    // The unlock screen's video: "Monster_Unlocked_Ad_<display name>".
    static std::string MonsterUnlocked(std::string_view displayName) {
        std::string placement = "Monster_Unlocked_Ad_";
        placement += displayName;
        return placement;
    }
};

} // namespace Ads
