// The player save: the order in which the level progression offers unlockables and where it ends,
// and the repairs of the equipped characters.
#include "flow/SaveData.h"
#include "meta/CollectionFixture.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

using Game::Meta::AssetUnlockMode;
using Game::Meta::PlayerSave;
using Game::Meta::UnlockableType;

struct PlayerSaveTest : ::testing::Test {
    Engine::MemorySettings settings;
    CollectionFixture collection;
    std::vector<std::shared_ptr<Unlockable>> entries;

    // Five land entries in the progression, p0 .. p4.
    PlayerSaveTest() {
        for (int i = 0; i < 5; ++i)
            entries.push_back(collection.Add("p" + std::to_string(i)));
        collection.meta->unlockableCharactersByProgression = entries;
    }
    void StoreUnlocked(std::initializer_list<int> indexes) {
        for (int i : indexes)
            settings.SetInt(entries[static_cast<std::size_t>(i)]->UnlockedKey(), 1);
    }
    int Index() { return collection.save->NextUnlockableCharacter().Get(); }
};

// Claiming each unlockable in turn walks the list in order, skipping what is already unlocked, and
// ends with none once every price entry is unlocked.
TEST_F(PlayerSaveTest, TheProgressionOffersEachLockedEntryInOrderThenNone) {
    entries[3]->unlockMode = AssetUnlockMode::RewardVideo;
    StoreUnlocked({1});
    collection.Bind(settings);
    std::vector<std::string> offered;
    while (std::shared_ptr<Unlockable> next = collection.save->NextUnlockable()) {
        offered.push_back(next->AssetName());
        next->Unlock();
        collection.save->GoToNextUnlockable();
        ASSERT_LT(offered.size(), 10u) << "the progression never ends";
    }
    // p3 (by video) is offered on the way, but not waited for at the end.
    EXPECT_EQ(offered, (std::vector<std::string>{"p0", "p2", "p3", "p4"}));
    EXPECT_EQ(settings.GetInt(PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, -1), 5);
}

TEST_F(PlayerSaveTest, AnIndexPastTheEndRestartsAtTheFirstLockedEntry) {
    settings.SetInt(PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, 7);
    StoreUnlocked({0});
    collection.Bind(settings);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(collection.save->NextUnlockable(), entries[1]);
}

TEST_F(PlayerSaveTest, ANegativeIndexFromADamagedSaveRestartsToo) {
    settings.SetInt(PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, -3);
    collection.Bind(settings);
    EXPECT_EQ(Index(), 0);
}

// One entry was skipped (2 is still locked) and the index stands beyond it: the first question
// runs off the end, the next one wraps and finds it.
TEST_F(PlayerSaveTest, ASkippedEntryComesBackAfterTheEnd) {
    StoreUnlocked({0, 1, 3, 4});
    settings.SetInt(PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, 3);
    // Mid-game: the index moved there after the start's search, as a claim moves it.
    collection.meta->Initialize(settings, 0);
    SaveData::RegisterSavedDataAccessor(settings, collection.save->NextUnlockableCharacter(), 0);
    EXPECT_EQ(collection.save->NextUnlockable(), nullptr);
    EXPECT_EQ(Index(), 5);
    EXPECT_EQ(collection.save->NextUnlockable(), entries[2]);
    EXPECT_EQ(Index(), 2);
}

TEST_F(PlayerSaveTest, OnlyVideoEntriesLeftMeansNothingIsNext) {
    entries[4]->unlockMode = AssetUnlockMode::RewardVideo;
    StoreUnlocked({0, 1, 2, 3});
    collection.Bind(settings);
    EXPECT_EQ(collection.save->NextUnlockable(), nullptr);
}

struct SelectionCase {
    const char* name;
    int stored;
    std::vector<int> unlocked; // land entries unlocked
    int repaired;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class SelectionRepair : public PlayerSaveTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionRepair, FallsBackToTheFirstUnlockedEntry) {
    const SelectionCase& c = GetParam();
    settings.SetInt(PlayerSave::SELECTED_LAND_CHARACTER_NAME, c.stored);
    for (int i : c.unlocked)
        settings.SetInt(entries[static_cast<std::size_t>(i)]->UnlockedKey(), 1);
    collection.Bind(settings);
    EXPECT_EQ(collection.save->SelectedLandCharacter().Get(), c.repaired);
    EXPECT_EQ(settings.GetInt(PlayerSave::SELECTED_LAND_CHARACTER_NAME, -1), c.repaired);
    EXPECT_EQ(collection.save->EquippedLandCharacter(), entries[static_cast<std::size_t>(c.repaired)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionRepair,
                         ::testing::Values(SelectionCase{"UnlockedKept", 3, {1, 3}, 3},
                                           SelectionCase{"LockedFallsBack", 4, {2, 3}, 2},
                                           SelectionCase{"NoneUnlocked", 4, {}, 0},
                                           SelectionCase{"Negative", -1, {3}, 3},
                                           SelectionCase{"PastTheEnd", 9, {1}, 1}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(PlayerSaveTest, EachCategoryHasItsOwnStoredSelection) {
    auto fin = collection.AddAlwaysUnlocked("fin", UnlockableType::Water);
    auto wing = collection.AddAlwaysUnlocked("wing", UnlockableType::Sky);
    collection.Bind(settings);
    EXPECT_EQ(collection.save->EquippedWaterCharacter(), fin);
    EXPECT_EQ(collection.save->EquippedSkyCharacter(), wing);
    for (const char* key :
         {PlayerSave::SELECTED_LAND_CHARACTER_NAME, PlayerSave::SELECTED_WATER_CHARACTER_NAME,
          PlayerSave::SELECTED_SKY_CHARACTER_NAME, PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY})
        EXPECT_TRUE(settings.HasKey(key)) << key;
}

} // namespace
} // namespace Morvane
