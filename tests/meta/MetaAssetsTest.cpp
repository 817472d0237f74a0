// The catalogue: its random-unlock costs (initial cost, step, stored under their keys, surviving a
// restart) and its lookups.
#include "meta/CollectionFixture.h"
#include "platform/core/Random.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

using Game::Meta::MetaAssets;
using Game::Meta::RandomUnlockData;
using Game::Meta::UnlockableType;

// One row sets up a single rule and the answers expected for it: `category` and `rarity` choose
// where the rule is filed, `label` replaces the text of that rarity, and `initial` and `step` are
// what the two getters must return.
struct CostCase {
    const char* name;
    UnlockableType category;
    RarityType rarity;
    bool useRemoteConfig;
    const char* label;
    int initial;
    int step;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of `CostCase`; a failing case is then reported by its name.
void PrintTo(const CostCase& c, std::ostream* out) {
    *out << c.name;
}

class RandomUnlockCost : public ::testing::TestWithParam<CostCase> {};

// Only Land's rule of the rarity labelled "Common" follows the remote costs, and only when it says so.
TEST_P(RandomUnlockCost, FollowsTheRemoteCostsOnlyForLandCommon) {
    const CostCase& c = GetParam();
    CollectionFixture collection;
    // The label is set apart from the enum value, so a row can pair `RarityType::Common` with
    // "Basic". That row expects 150 and 50, which shows that the text decides and not the enum.
    collection.meta->rarities[c.rarity].label = c.label;
    // The rule itself always says 150 and 50, so an answer of 1000 can only have come from the
    // remote costs.
    collection.meta->randomUnlocks[c.category] = {RandomUnlockData{c.rarity, 150, 50, c.useRemoteConfig}};
    EXPECT_EQ(collection.meta->GetRandomUnlockInitialCost(c.category, c.rarity), c.initial);
    EXPECT_EQ(collection.meta->GetRandomUnlockStep(c.category, c.rarity), c.step);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomUnlockCost,
    ::testing::Values(
        CostCase{"LandCommonRemote", UnlockableType::Land, RarityType::Common, true, "Common", 1000, 1000},
        CostCase{"LandCommonLocal", UnlockableType::Land, RarityType::Common, false, "Common", 150, 50},
        CostCase{"WaterCommonRemote", UnlockableType::Water, RarityType::Common, true, "Common", 150, 50},
        CostCase{"SkyCommonRemote", UnlockableType::Sky, RarityType::Common, true, "Common", 150, 50},
        CostCase{"LandRareRemote", UnlockableType::Land, RarityType::Rare, true, "Rare", 150, 50},
        CostCase{"LandOtherLabel", UnlockableType::Land, RarityType::Common, true, "Basic", 150, 50}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return info.param.name; });

// The gallery charges the current cost, then adds the step; the stored cost carries the count over.
void BuyRandom(MetaAssets& meta, UnlockableType category, RarityType rarity, std::vector<int>& paid) {
    Engine::ObservableValue<int>* cost = meta.GetRandomUnlockCost(category, rarity);
    // A fatal assertion leaves only this helper, not the test that called it. The caller runs on
    // with a shorter `paid`, and its comparison at the end fails as well.
    ASSERT_NE(cost, nullptr);
    paid.push_back(cost->Get());
    cost->Set(cost->Get() + meta.GetRandomUnlockStep(category, rarity));
}

TEST(MetaAssets, ARandomUnlockCostRisesByItsStepAndSurvivesARestart) {
    // The store is declared outside the block because it plays the part of the disk: it must
    // outlive the first fixture and be handed to the second.
    Engine::MemorySettings settings;
    std::vector<int> paid;
    {
        CollectionFixture collection;
        // The rule has to be in place before `Bind`, since the cost is expected in the store as
        // soon as that call returns.
        collection.meta->randomUnlocks[UnlockableType::Water] = {
            RandomUnlockData{RarityType::Rare, 100, 100, false}};
        collection.Bind(settings);
        EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Water_Rare", -1), 100) << "stored at its registration";
        BuyRandom(*collection.meta, UnlockableType::Water, RarityType::Rare, paid);
        BuyRandom(*collection.meta, UnlockableType::Water, RarityType::Rare, paid);
        collection.meta->Release(settings);
    }
    CollectionFixture restarted;
    restarted.meta->randomUnlocks[UnlockableType::Water] = {
        RandomUnlockData{RarityType::Rare, 100, 100, false}};
    restarted.Bind(settings);
    BuyRandom(*restarted.meta, UnlockableType::Water, RarityType::Rare, paid);
    // The first run pays 100 and 200 and leaves 300 stored. The second pays that 300 and leaves
    // 400; had it started again from its rule, the third payment would be 100.
    EXPECT_EQ(paid, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Water_Rare", -1), 400);

    // A reset reaches the store too: the key goes back to the rule's initial 100, not just the
    // value in memory.
    restarted.meta->Reset();
    EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Water_Rare", -1), 100);
}

TEST(MetaAssets, TwoRulesOfOneRarityMakeOneStoredCostFromTheFirst) {
    Engine::MemorySettings settings;
    CollectionFixture collection;
    // The two Legendary rules differ in both cost and step, so 700 and 70 below prove that both
    // numbers come from the first one.
    collection.meta->randomUnlocks[UnlockableType::Sky] = {
        RandomUnlockData{RarityType::Legendary, 700, 70, false},
        RandomUnlockData{RarityType::Legendary, 900, 90, false},
        RandomUnlockData{RarityType::Common, 10, 1, false}};
    collection.Bind(settings);
    EXPECT_EQ(collection.meta->GetRandomUnlockCost(UnlockableType::Sky, RarityType::Legendary)->Get(), 700);
    EXPECT_EQ(collection.meta->GetRandomUnlockStep(UnlockableType::Sky, RarityType::Legendary), 70);
    // Sky has no rule for Rare, and the lookup answers with null; callers must check before
    // reading the cost.
    EXPECT_EQ(collection.meta->GetRandomUnlockCost(UnlockableType::Sky, RarityType::Rare), nullptr);
    std::vector<std::string> keys;
    // Only the cost keys are compared, so other settings written by `Bind` don't matter. The
    // comparison depends on order: Common is expected first although its rule was added last.
    for (const auto& entry : settings.Entries())
        if (entry.key.starts_with("Unlock_Random_Cost_")) keys.push_back(entry.key + "=" + entry.text);
    EXPECT_EQ(keys, (std::vector<std::string>{"Unlock_Random_Cost_Sky_Common=10",
                                              "Unlock_Random_Cost_Sky_Legendary=700"}));
}

TEST(MetaAssets, ListsAndLookupsFollowTheCategoriesAndTheirOrder) {
    Engine::MemorySettings settings;
    CollectionFixture collection;
    auto land = collection.Add("land", UnlockableType::Land);
    auto rare = collection.Add("rare", UnlockableType::Land, RarityType::Rare);
    // Sky is added before water on purpose: the lists below expect water first, so the order of
    // adding can't be what sorts the categories.
    auto sky = collection.Add("sky", UnlockableType::Sky);
    auto water = collection.Add("water", UnlockableType::Water);
    collection.Bind(settings);
    land->Unlock();

    EXPECT_EQ(collection.meta->Characters(), (MetaAssets::UnlockableList{land, rare, water, sky}));
    EXPECT_EQ(collection.meta->GetUnlockablesByTypeAndRarity(UnlockableType::Land, RarityType::Rare),
              MetaAssets::UnlockableList{rare});
    EXPECT_EQ(collection.meta->GetLockedItems(), (MetaAssets::UnlockableList{rare, water, sky}));
    EXPECT_EQ(
        collection.meta->GetLockedItems([](const Unlockable& u) { return u.Rarity() == RarityType::Common; }),
        (MetaAssets::UnlockableList{water, sky}));
    // The locked rare item keeps Land incomplete; narrowed to Common, only the unlocked `land`
    // counts, and the answer turns true.
    EXPECT_FALSE(collection.meta->IsCategoryAllUnlocked(UnlockableType::Land));
    EXPECT_TRUE(collection.meta->IsCategoryAllUnlocked(UnlockableType::Land, RarityType::Common));
    EXPECT_EQ(collection.meta->GetIndex(*rare), 1);
    EXPECT_EQ(collection.meta->GetIndex(Unlockable("stranger")), -1);
    EXPECT_EQ(collection.meta->FindAsset("water"), water);
    EXPECT_EQ(collection.meta->GetRarity(RarityType::Rare).price, 300);
    EXPECT_EQ(rare->Price(), 300);

    // A category without a list, and only Land: nothing breaks.
    collection.meta->unlockables.erase(UnlockableType::Water);
    // The local shared pointers keep the erased items alive, so only the catalogue loses them.
    collection.meta->unlockables.erase(UnlockableType::Sky);
    EXPECT_TRUE(
        collection.meta->GetUnlockablesByTypeAndRarity(UnlockableType::Sky, RarityType::Common).empty());
    EXPECT_EQ(collection.meta->Characters(), (MetaAssets::UnlockableList{land, rare}));

    // The fixed seed makes the draws repeatable. Ten are made because one could hit `rare` by
    // luck: with the filter ignored and two equally likely items, all ten would do so about once
    // in 1024.
    Engine::Random random(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(collection.meta->GetRandom(UnlockableType::Land, random,
                                             [](const Unlockable& u) { return !u.IsUnlocked(); }),
                  rare);
    EXPECT_EQ(collection.meta->GetRandom(UnlockableType::Sky, random), nullptr);
}

TEST(MetaAssets, TheGetMoreGemsAmountIsTheRemoteOneUnlessTheDataSaysOtherwise) {
    Engine::MemorySettings settings;
    CollectionFixture collection;
    collection.meta->getMoreGemsStartValue = 100;
    collection.Bind(settings, 250);
    EXPECT_EQ(collection.meta->GetMoreGemsStartValue(), 250);
    // The flag changes after `Bind` and the answer still follows it, so the choice between 250 and
    // 100 is made at each call and not fixed at binding.
    collection.meta->getMoreGemsRemoteParameter = false;
    EXPECT_EQ(collection.meta->GetMoreGemsStartValue(), 100);
}

} // namespace
} // namespace Morvane
