/*
 * Checks that observable values and small preference objects load from the settings and write
 * their changes back. Registration ties a value to a key: it loads the stored entry, or takes the
 * default and stores that, and from then on a Set on the value reaches the settings. Integers,
 * enumerations and booleans share the integer form of storage. Most cases run on settings held in
 * memory, and the last one closes and reopens a database file.
 */
#include "flow/SaveData.h"
#include "flow/PreferencesPersistence.h"
#include "platform/service/ObservableValue.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Morvane;

namespace {
// The order matters to the expectations below, since the enumerators are stored as 0, 1 and 2.
enum class Category { Land, Water, Sky };
}

TEST(SaveDataTest, UnstoredValueTakesItsDefaultAndWritesItBackThenEveryChange) {
    Engine::MemorySettings settings;
    Engine::ObservableValue<int> cost("Unlock_Random_Cost_Land_Rare");
    SaveData::RegisterSavedDataAccessor(settings, cost, 5);
    EXPECT_EQ(cost.Get(), 5);
    // The fallback of -1 is a value no registration here uses, so reading 5 proves that the
    // default was really written and not merely assumed.
    EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Land_Rare", -1), 5);
    cost.Set(7);
    EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Land_Rare", -1), 7) << "written at once";
}

TEST(SaveDataTest, StoredValueWinsOverTheDefault) {
    Engine::MemorySettings settings;
    settings.SetInt("SelectedLand", 3);
    Engine::ObservableValueAsset<int> selected("SelectedLand");
    SaveData::RegisterSavedDataBank(settings, selected, 0);
    EXPECT_EQ(selected.Get(), 3);
}

TEST(SaveDataTest, KeysOfEachRegistrationForm) {
    Engine::MemorySettings settings;
    Engine::ObservableValueAsset<int> byName("CollectedGems");
    Engine::ObservableValueAsset<int> renamed("Asset");
    Engine::ObservableValueAsset<Category> category("Category");
    Engine::ObservableValueAsset<bool> flag("Shown");
    SaveData::RegisterSavedDataBank(settings, byName, 4);
    // With an explicit key the value's own name plays no part, which is why no entry called Asset
    // may appear.
    SaveData::RegisterSavedDataBank(settings, renamed, std::string("OtherKey"), 6);
    SaveData::RegisterSavedDataBankEnum(settings, category, Category::Sky);
    SaveData::RegisterSavedDataBank(settings, flag, true);

    EXPECT_EQ(settings.GetInt("CollectedGems", -1), 4);
    EXPECT_EQ(settings.GetInt("OtherKey", -1), 6);
    EXPECT_FALSE(settings.HasKey("Asset"));
    EXPECT_EQ(settings.GetInt("Category", -1), 2) << "enumerations are stored as their integer";
    EXPECT_EQ(settings.GetInt("Shown", -1), 1);
    category.Set(Category::Water);
    flag.Set(false);
    EXPECT_EQ(settings.GetInt("Category", -1), 1);
    EXPECT_EQ(settings.GetInt("Shown", -1), 0);
}

TEST(SaveDataTest, BoolIsTrueOnlyWhenStoredAsOne) {
    Engine::MemorySettings settings;
    struct Case {
        int stored;
        bool expected;
    };
    // The default is true throughout, so a false result for 2 or -1 shows that such an entry is
    // read as false and not treated as absent.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        settings.SetInt("Volume_Muted", c.stored);
        EXPECT_EQ(SaveData::GetBool(settings, "Volume_Muted", true), c.expected) << c.stored;
        // Both plain readers run before the registration, so nothing it writes can influence them.
        // The next round stores its number afresh.
        EXPECT_EQ(PreferencesBoolPersistence(settings, "Volume_Muted", true).Load(), c.expected) << c.stored;
        Engine::ObservableValue<bool> value("Volume_Muted");
        SaveData::RegisterSavedDataAccessor(settings, value, true);
        EXPECT_EQ(value.Get(), c.expected) << c.stored;
    }
}

TEST(SaveDataTest, TwoValuesWithOneKeyShareTheEntryAndTheLastChangeWins) {
    Engine::MemorySettings settings;
    Engine::ObservableValue<int> a("Shared");
    Engine::ObservableValue<int> b("Shared");
    SaveData::RegisterSavedDataAccessor(settings, a, 1);
    SaveData::RegisterSavedDataAccessor(settings, b, 9);
    // Registering a stored 1 under the key, so b ignores its own default of 9.
    EXPECT_EQ(b.Get(), 1) << "the second loads what the first stored";
    a.Set(4);
    b.Set(8);
    // Both values write to the same entry: 4 from a, then 8 from b.
    EXPECT_EQ(settings.GetInt("Shared", -1), 8);
}

TEST(PreferencesPersistenceTest, SaveThenLoadThroughFreshObjects) {
    Engine::MemorySettings settings;
    // Each call builds a new temporary object, so a value can pass from Save to Load only through
    // the settings.
    EXPECT_FALSE(PreferencesBoolPersistence(settings, "Volume_Muted", false).Load());
    PreferencesBoolPersistence(settings, "Volume_Muted", false).Save(true);
    EXPECT_TRUE(PreferencesBoolPersistence(settings, "Volume_Muted", false).Load());
    PreferencesBoolPersistence(settings, "Volume_Muted", false).Save(false);
    // The default is now true, so false must come from the stored 0.
    EXPECT_FALSE(PreferencesBoolPersistence(settings, "Volume_Muted", true).Load());
    EXPECT_EQ(settings.GetInt("Volume_Muted", -1), 0);

    // Load on an absent key gives the default passed to that object.
    EXPECT_EQ(PreferencesIntPersistence(settings, "Count", 3).Load(), 3);
    PreferencesIntPersistence(settings, "Count", 3).Save(11);
    EXPECT_EQ(PreferencesIntPersistence(settings, "Count", 3).Load(), 11);
    EXPECT_FLOAT_EQ(PreferencesFloatPersistence(settings, "Gain", 0.5f).Load(), 0.5f);
    PreferencesFloatPersistence(settings, "Gain", 0.5f).Save(1.25f);
    EXPECT_FLOAT_EQ(PreferencesFloatPersistence(settings, "Gain", 0.5f).Load(), 1.25f);
}

TEST(SaveDataTest, ObservableValuesSurviveARestartThroughTheSettingsFile) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("morvane-savedata-" + std::to_string(::getpid()) + ".db");
    // A file left under the same name would supply stored values, and those win over the defaults.
    std::filesystem::remove(file);
    {
        // The values are declared after the settings, so they are destroyed first and the settings
        // outlive them. The closing brace ends this object before the file is opened again.
        Engine::SqliteSettings settings(file);
        // Without a file behind the settings the second half would prove nothing, so the test
        // stops here.
        ASSERT_TRUE(settings.IsPersistent());
        Engine::ObservableValue<int> progression("Dragon_Progression");
        Engine::ObservableValueAsset<bool> unlocked("Dragon_Unlocked");
        SaveData::RegisterSavedDataAccessor(settings, progression, 0);
        SaveData::RegisterSavedDataBank(settings, unlocked, false);
        progression.Set(40);
        unlocked.Set(true);
        // Flush comes after the last Set, so that both changes are in the file before it is
        // reopened.
        settings.Flush();
    }
    {
        Engine::SqliteSettings settings(file);
        Engine::ObservableValue<int> progression("Dragon_Progression");
        Engine::ObservableValueAsset<bool> unlocked("Dragon_Unlocked");
        // The defaults 0 and false differ from the saved 40 and true, so a lost entry would show.
        SaveData::RegisterSavedDataAccessor(settings, progression, 0);
        SaveData::RegisterSavedDataBank(settings, unlocked, false);
        EXPECT_EQ(progression.Get(), 40);
        EXPECT_TRUE(unlocked.Get());
    }
    std::filesystem::remove(file);
}
