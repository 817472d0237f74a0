// One unlockable on its own stored settings: how each unlock mode answers a gem balance and a
// count of watched videos, the repairs of a damaged save, loading, resetting and riding.
#include "meta/CollectionFixture.h"
#include "meta/UnlockableEvent.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <limits>

namespace Morvane {
namespace {

using Game::Meta::AssetUnlockMode;
using Game::Meta::UnlockableType;

// One row of the table: the settings of the unlockable and the player's gems and videos come
// first, the expected answers after them.
struct ModeCase {
    const char* name;
    AssetUnlockMode mode;
    bool alwaysUnlocked;
    int price; // -1: the rarity's (Common, 100)
    int gems;
    int videos;       // watched one by one
    bool byPrice;     // CanUnlockByPrice
    bool byVideo;     // CanUnlockByRewardVideo
    float percentage; // GetPercentage(gems)
    bool unlocked;    // after the videos
    int unlockEvents;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in a
// failure; without it the struct would be dumped as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture holds no state. The test body builds its own settings and collection, so no stored
// value passes from one case to the next.
class UnlockModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(UnlockModes, AnswerTheBalanceAndTheWatchedVideos) {
    const ModeCase& c = GetParam();
    Engine::MemorySettings settings;
    CollectionFixture collection;
    auto unlockable = collection.Add("Skin", UnlockableType::Land, RarityType::Common, c.mode);
    unlockable->isAlwaysUnlocked = c.alwaysUnlocked;
    // The same count for the whole table, so the third video is the deciding one in the video
    // cases.
    unlockable->rvCountToUnlock = 3;
    // Zero is a real price here, so only a negative number leaves the override off. The Common
    // price of 100 then applies, and 50 gems give 0.5.
    if (c.price >= 0) {
        unlockable->overrideRarityPrice = true;
        unlockable->price = c.price;
    }
    int unlockEvents = 0;
    // Subscribed before the collection is bound, because an always-unlocked item announces its
    // unlock during the binding. Subscribing later would miss the one event that the
    // `AlwaysUnlocked` case expects.
    collection.meta->onItemUnlocked->Subscribe([&](const std::shared_ptr<Unlockable>& item) {
        EXPECT_EQ(item, unlockable);
        ++unlockEvents;
    });
    collection.Bind(settings);

    EXPECT_EQ(unlockable->CanUnlockByPrice(), c.byPrice);
    EXPECT_EQ(unlockable->CanUnlockByRewardVideo(), c.byVideo);
    // The share is gems over price, capped at one: 50 of 200 gives 0.25 and 300 of 200 gives 1. A
    // price of zero gives 0 and not a division by zero.
    EXPECT_FLOAT_EQ(unlockable->GetPercentage(c.gems), c.percentage);
    for (int i = 1; i <= c.videos; ++i) {
        unlockable->WatchedRv()->Set(i);
        // For a video case the answer turns true at the third video and stays so. In a price case
        // `c.unlocked` is false, so it has to stay false even after three videos.
        EXPECT_EQ(unlockable->IsUnlocked(), c.unlocked && i >= 3) << "after video " << i;
    }
    EXPECT_EQ(unlockable->IsUnlocked(), c.unlocked || c.alwaysUnlocked);
    // Five videos still give a single event: going beyond the count does not announce the unlock
    // again.
    EXPECT_EQ(unlockEvents, c.unlockEvents);
    // The stored count is not cut at three, so five videos are stored as 5. The fallback of -1
    // tells a missing key from a stored 0, so the cases without videos also prove that the key was
    // written.
    EXPECT_EQ(settings.GetInt(unlockable->WatchedRvKey(), -1), c.videos);
}

// The function at the end turns the case's name into the test's name. GoogleTest needs these names
// to be unique and made of letters, digits or underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockModes,
    ::testing::Values(
        // A price unlockable counts gems toward its price; videos never unlock it.
        ModeCase{"PriceQuarterWay", AssetUnlockMode::Price, false, 200, 50, 3, true, false, 0.25f, false, 0},
        ModeCase{"PriceAffordable", AssetUnlockMode::Price, false, 200, 300, 0, true, false, 1.0f, false, 0},
        ModeCase{"PriceOfItsRarity", AssetUnlockMode::Price, false, -1, 50, 0, true, false, 0.5f, false, 0},
        ModeCase{"PriceNoGems", AssetUnlockMode::Price, false, 200, 0, 0, true, false, 0.0f, false, 0},
        // A video unlockable unlocks with the video that brings the count to three, once.
        ModeCase{"VideoTwoOfThree", AssetUnlockMode::RewardVideo, false, 200, 500, 2, false, true, 1.0f,
                 false, 0},
        ModeCase{"VideoThreeOfThree", AssetUnlockMode::RewardVideo, false, 200, 0, 3, false, true, 0.0f, true,
                 1},
        ModeCase{"VideoBeyondTheCount", AssetUnlockMode::RewardVideo, false, 200, 0, 5, false, true, 0.0f,
                 true, 1},
        // An always-unlocked one is unlocked from the start and sold by neither mode.
        ModeCase{"AlwaysUnlocked", AssetUnlockMode::Price, true, 200, 500, 0, false, false, 1.0f, false, 1},
        ModeCase{"FreeOfCharge", AssetUnlockMode::Price, false, 0, 500, 0, true, false, 0.0f, false, 0}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// `collection` has to be declared before `a` and `b`, whose initialisers call it. Nothing is bound
// here, so that a test can first put its own values into the settings.
struct UnlockableStore : ::testing::Test {
    Engine::MemorySettings settings;
    CollectionFixture collection;
    std::shared_ptr<Unlockable> a = collection.Add("asset_a", UnlockableType::Land);
    std::shared_ptr<Unlockable> b = collection.Add("asset_b", UnlockableType::Land);

    // The display names differ from the asset names so that the two families of keys can be told
    // apart: `asset_a_Unlocked` comes from the asset name, `AlphaRiding` from the display name.
    UnlockableStore() {
        a->Name = "Alpha";
        b->Name = "Beta";
    }
};

TEST_F(UnlockableStore, UnlockWritesEveryKeyItOwns) {
    collection.Bind(settings);
    a->Unlock();
    // The fallback of -1 in these reads is a value the unlock does not write, so a missing key
    // fails the check instead of passing as 0.
    EXPECT_EQ(settings.GetInt("asset_a_Progression", -1), 100);
    EXPECT_EQ(settings.GetInt("asset_a_Unlocked", -1), 1);
    EXPECT_EQ(settings.GetInt("asset_a_WatchedRv", -1), 0);
    EXPECT_EQ(settings.GetInt("Alpha", -1), 1);
    EXPECT_EQ(settings.GetInt("AlphaWatchedUnlockAnimation", -1), 1);
    // Unlocking does not touch the riding key; it first appears with the ride below.
    EXPECT_FALSE(settings.HasKey("AlphaRiding"));
    a->SetWatchedAd();
    a->Ride();
    EXPECT_EQ(settings.GetInt("AlphaWatchedAd", -1), 1);
    EXPECT_EQ(settings.GetInt("AlphaRiding", -1), 1);
}

TEST_F(UnlockableStore, TheStartRepairsWhatASaveGotWrong) {
    // A bar filled without an unlock starts over; a set flag with a short bar is made whole.
    settings.SetInt("asset_a_Progression", 100);
    // The bar of `a` is full but its flag is not set, so the start puts the bar back to 0 and
    // leaves the item locked.
    settings.SetInt("asset_a_Unlocked", 0);
    settings.SetInt("asset_b_Progression", 40);
    settings.SetInt("asset_b_Unlocked", 1);
    collection.meta->Initialize(settings, 0);
    EXPECT_EQ(a->GetProgression(), 0);
    EXPECT_FALSE(a->IsUnlocked());
    // The order of these three checks matters. The start leaves the bar at 40, and it is the call
    // to `IsUnlocked` that finds the flag set and fills the bar to 100, in memory and in the
    // store. Asking `IsUnlocked` first would hide that step.
    EXPECT_EQ(b->GetProgression(), 40);
    EXPECT_TRUE(b->IsUnlocked());
    EXPECT_EQ(b->GetProgression(), 100);
    EXPECT_EQ(settings.GetInt("asset_b_Progression", -1), 100);
}

// Values a damaged store may hold are put right at the start, and written back so.
TEST_F(UnlockableStore, TheStartPutsDamagedValuesRight) {
    auto video =
        collection.Add("video", UnlockableType::Sky, RarityType::Common, AssetUnlockMode::RewardVideo);
    // Set before the binding, which reads the stored costs. The first number of an entry is the
    // cost that a damaged value falls back to: 100 for Common and 300 for Rare.
    collection.meta->randomUnlocks[UnlockableType::Land] = {{RarityType::Common, 100, 100, false},
                                                            {RarityType::Rare, 300, 100, false}};
    settings.SetInt("asset_a_Progression", -5);
    settings.SetInt("asset_b_Progression", 1 << 30);
    // With the flag set, the overlarge bar is cut to 100 and kept. Without it this would be a
    // filled bar with no unlock, which the test above shows going back to 0.
    settings.SetInt("asset_b_Unlocked", 1);
    settings.SetInt("video_WatchedRv", -3);
    settings.SetInt("Unlock_Random_Cost_Land_Common", -100);
    // The largest int stands for a cost that could not be raised again without overflowing; it is
    // replaced by 300.
    settings.SetInt("Unlock_Random_Cost_Land_Rare", std::numeric_limits<int>::max());
    collection.Bind(settings);
    EXPECT_EQ(settings.GetInt("asset_a_Progression", -1), 0);
    EXPECT_EQ(settings.GetInt("asset_b_Progression", -1), 100);
    EXPECT_TRUE(b->IsUnlocked());
    EXPECT_EQ(settings.GetInt("video_WatchedRv", -1), 0);
    EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Land_Common", -1), 100);
    EXPECT_EQ(settings.GetInt("Unlock_Random_Cost_Land_Rare", -1), 300);
}

TEST_F(UnlockableStore, ProgressStopsAtAHundredAndThenItCanBeUnlocked) {
    collection.Bind(settings);
    a->AddProgression(80);
    EXPECT_FALSE(a->CanBeUnlocked());
    // 80 + 30 would be 110, but the bar stops at 100, and adding to a full bar changes nothing.
    a->AddProgression(30);
    EXPECT_EQ(a->GetProgression(), 100);
    a->AddProgression(30);
    EXPECT_EQ(a->GetProgression(), 100);
    EXPECT_TRUE(a->CanBeUnlocked());
    a->Unlock();
    // A full bar alone is not enough: what is already unlocked cannot be unlocked again.
    EXPECT_FALSE(a->CanBeUnlocked());
}

TEST_F(UnlockableStore, LoadCompletesAnUnlockTheStoreRemembersElsewhere) {
    // The registered flag was lost but the plain one says unlocked; or a video granted it.
    settings.SetInt("Alpha", 1);
    settings.SetInt("BetaWatchedAd", 1);
    collection.Bind(settings);
    // Binding reads the registered flag only, so `a` is still locked although the store holds
    // `Alpha` = 1. The load is what looks at the plain flag and at the watched ad and completes
    // the unlock.
    EXPECT_FALSE(a->IsUnlocked());
    a->Load();
    b->Load();
    EXPECT_TRUE(a->IsUnlocked());
    EXPECT_TRUE(b->IsUnlocked());
    EXPECT_TRUE(b->WatchedAd);

    a->Save();
    // Saving records the present unlocked state as the previous one, which the manager's count of
    // earlier unlocks builds on.
    EXPECT_TRUE(a->PreviousUnlocked);
}

TEST_F(UnlockableStore, ResetLocksAgainButAnAlwaysUnlockedOneStaysUnlocked) {
    auto always = collection.AddAlwaysUnlocked("always", UnlockableType::Water);
    auto video =
        collection.Add("video", UnlockableType::Sky, RarityType::Common, AssetUnlockMode::RewardVideo);
    collection.Bind(settings);
    EXPECT_TRUE(always->IsUnlocked()) << "after the first start";
    a->Unlock();
    // A count above zero, so that the reset has something to clear.
    video->WatchedRv()->Set(2);
    for (const auto& unlockable : {a, always, video})
        unlockable->Reset();
    EXPECT_FALSE(a->IsUnlocked());
    EXPECT_EQ(a->GetProgression(), 0);
    // The reset does not lock this one, unlike `a`, whose bar and flag are both cleared.
    EXPECT_TRUE(always->IsUnlocked());
    EXPECT_EQ(video->WatchedRv()->Get(), 0);
}

TEST_F(UnlockableStore, RidingOneUnridesTheOtherBeforeAnnouncingIt) {
    Engine::Scene scene;
    scene.SetSettings(&settings);
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    Unlockables& manager = collection.Manager(managers);
    scene.Start();
    std::vector<std::string> heard;
    manager.OnRide().Add([&](const std::shared_ptr<Unlockable>& u) { heard.push_back("ride " + u->Name); });
    manager.OnStopRiding().Add([&] { heard.push_back("stop"); });
    // The subscription is kept because `a` belongs to the fixture and outlives `heard`, a local of
    // this test that the function refers to. It is removed below, before `heard` goes away.
    Engine::Subscription alphaStopped = a->OnStopRiding().Add([&] { heard.push_back("Alpha stopped"); });

    a->Ride();
    b->Ride();
    // One call to `b->Ride()` accounts for the last three entries: the manager's stop, then
    // Alpha's own stop, and only then Beta's ride. A listener to the ride can therefore count on
    // the former one having been put down.
    EXPECT_EQ(heard, (std::vector<std::string>{"ride Alpha", "stop", "Alpha stopped", "ride Beta"}));
    a->OnStopRiding().Remove(alphaStopped);
    // Unriding stores a 0 and does not delete the key.
    EXPECT_EQ(settings.GetInt("AlphaRiding", -1), 0);
    EXPECT_EQ(settings.GetInt("BetaRiding", -1), 1);
    EXPECT_EQ(manager.FindAndGetRidable(), b);

    heard.clear();
    b->Ride(); // the same again: only the manager's ride
    EXPECT_EQ(heard, (std::vector<std::string>{"ride Beta"}));
}

} // namespace
} // namespace Morvane
