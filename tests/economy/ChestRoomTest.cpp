// The chest room's rewards, its chests and its offer of more keys, on a scene of their own.
#include "ads/RewardedVideoButton.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/Rewards.h"
#include "economy/UI_GemReward.h"
#include "economy/UI_KeyUsedProcessor.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "ui/UI_Button.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Morvane;

namespace {

// The pointers stay null until Build runs, so every test calls Build first. The settings live in
// memory, so each test starts from an empty store and can read back exactly what was written.
class ChestRoomTest : public ::testing::Test {
protected:
    // The store is attached before Build creates any component, so whatever the currencies and
    // rewards load or save goes to it.
    void SetUp() override { scene.SetSettings(&settings); }

    // Puts both currencies and the rewards on one object and starts the scene last, once the
    // templates are in place. Chest hands out the rewards pointer set here, so it can only be used
    // afterwards.
    void Build(std::vector<GemReward> templates) {
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        rewards = &managers.AddComponent<Rewards>();
        rewards->SetAwards(std::move(templates));
        scene.Start();
    }
    // Template i draws from 10 * i up to, but not including, 10 * i + 5, so template 3 gives 30 to
    // 34. The ranges do not overlap, so an amount tells which template it came from.
    static std::vector<GemReward> Ranges() {
        std::vector<GemReward> templates;
        for (int i = 0; i < Rewards::COUNT; ++i)
            templates.emplace_back(10 * i, 10 * i + 5);
        return templates;
    }
    // A chest widget for `slot`, with its shut and open parts.
    UI_GemReward& Chest(int slot, bool best = false) {
        // The button and both parts are bound before Prepare, which ties the chest to its slot and
        // to the action for a used key. That action only counts in keysUsed, so a test can see how
        // often and when it ran.
        Engine::SceneObject& object = scene.CreateObject("Chest" + std::to_string(slot));
        UI_Button& button = object.AddComponent<UI_Button>();
        Engine::SceneObject& shut = scene.CreateObject("Shut", &object);
        Engine::SceneObject& open = scene.CreateObject("Open", &object);
        UI_GemReward& chest = object.AddComponent<UI_GemReward>();
        chest.SetParts(&button, &shut, &open, nullptr);
        chest.Prepare(rewards, slot, best, [this] { ++keysUsed; });
        return chest;
    }
    // Sixty steps make a second, so the 40 frames used below are about two thirds of a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60);
    }
    // A missing key reads as -1, so an expected 0 proves that the zero was really written.
    int Stored(const std::string& key) const { return settings.GetInt(key, -1); }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    Rewards* rewards = nullptr;
    int keysUsed = 0;
};

TEST_F(ChestRoomTest, ANewRoomStoresAPermutationWithFreshAmountsAndNothingOpened) {
    Build(Ranges());
    for (int i = 0; i < Rewards::COUNT; ++i) {
        EXPECT_EQ(rewards->Indexes()[static_cast<std::size_t>(i)], i)
            << "a first start shows template i in slot i";
        EXPECT_EQ(rewards->Awards()[static_cast<std::size_t>(i)].Amount(), 0);
    }
    // Three rooms in a row on the same object check that each deal overwrites the order, amounts
    // and opened marks of the one before.
    for (int room = 0; room < 3; ++room) {
        rewards->Initialize();
        std::vector<int> stored;
        for (int i = 0; i < Rewards::COUNT; ++i) {
            // The order is stored by slot, but the amount and the opened mark by template. If slot
            // 0 shows template 4, RewardIndex0 holds 4 and the amount is under GemRewardAmount4.
            stored.push_back(Stored("RewardIndex" + std::to_string(i)));
            const GemReward& reward = rewards->Awards()[static_cast<std::size_t>(i)];
            EXPECT_EQ(Stored("GemRewardOpened" + std::to_string(reward.Index())), 0);
            EXPECT_EQ(Stored("GemRewardAmount" + std::to_string(reward.Index())), reward.Amount());
            EXPECT_GE(reward.Amount(), 10 * reward.Index());
            EXPECT_LT(reward.Amount(), 10 * reward.Index() + 5);
        }
        // A copy is sorted, because the unsorted list is still needed below to compare slot by
        // slot with Indexes.
        std::vector<int> sorted = stored;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "a permutation of the templates";
        EXPECT_EQ(stored, rewards->Indexes());
    }
}

TEST_F(ChestRoomTest, TheBestPrizeIsTheGreatestAmountTheLaterSlotOnATieAndADamagedOrderIsIgnored) {
    // The upper bound is excluded, so the range 5 to 6 can only give 5. That makes all nine
    // amounts tie, whatever order Initialize deals.
    std::vector<GemReward> same(Rewards::COUNT, GemReward(5, 6));
    Build(same);
    rewards->Initialize();
    for (const GemReward& reward : rewards->Awards())
        EXPECT_EQ(reward.Amount(), 5);
    EXPECT_EQ(rewards->BestSlot(), Rewards::COUNT - 1) << "equal amounts: the later slot";

    // A stored order naming a template twice would show one chest twice: the identity order.
    settings.SetInt("RewardIndex0", 3);
    settings.SetInt("RewardIndex1", 3);
    // Setting the templates again reads the stored order back. With 3 in both slot 0 and slot 1
    // the whole order is dropped, not just the two bad entries, which is why all nine slots are
    // checked.
    rewards->SetAwards(same);
    for (int i = 0; i < Rewards::COUNT; ++i)
        EXPECT_EQ(rewards->Indexes()[static_cast<std::size_t>(i)], i);
}

TEST_F(ChestRoomTest, ChestsOpenOneKeyEachUntilTheKeysRunOut) {
    Build(Ranges());
    rewards->Initialize();
    // Two keys for three chests: the first two checks succeed and the third meets an empty
    // balance.
    keys->SetAndInvoke(2);
    // Starting from 100 shows that a prize is added to the balance rather than replacing it.
    gems->SetAndInvoke(100);
    std::vector<UI_GemReward*> chests;
    for (int slot = 0; slot < 3; ++slot)
        chests.push_back(&Chest(slot));
    // This is a widget of its own, prepared as the best prize; its slot depends on the amounts
    // that were drawn.
    UI_GemReward& best = Chest(rewards->BestSlot(), true);
    EXPECT_TRUE(best.Opened()) << "the best prize is open from the start";
    best.Check();
    EXPECT_EQ(keys->Currency(), 2) << "and takes no key";

    int paid = 0;
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        UI_GemReward& chest = *chests[static_cast<std::size_t>(slot)];
        const GemReward& reward = rewards->Awards()[static_cast<std::size_t>(slot)];
        int locked = 0;
        // The handler refers to a counter that lives for this pass only, so the chest must not be
        // checked again once the pass is over.
        chest.OnLocked().Add([&] { ++locked; });
        // Taking the key, paying the gems and storing both happen inside this call, so the
        // expectations below hold before any frame has run. Only the opening is delayed.
        chest.Check();
        if (slot < 2) {
            paid += reward.Amount();
            // Slot 0 leaves one key and slot 1 leaves none.
            EXPECT_EQ(keys->Currency(), 1 - slot);
            EXPECT_EQ(Stored(CurrencyKeys::PERSISTENCE_PATH), 1 - slot);
            EXPECT_EQ(gems->Currency(), 100 + paid);
            EXPECT_EQ(Stored(CurrencyGems::PERSISTENCE_PATH), 100 + paid);
            EXPECT_EQ(Stored("GemRewardOpened" + std::to_string(reward.Index())), 1);
            EXPECT_EQ(keysUsed, slot + 1) << "the key-used action runs at once";
            EXPECT_FALSE(chest.Opened()) << "the reward shows after the wait";
            Frames(40);
            EXPECT_TRUE(chest.Opened());
            // After slot 0 there is still a key in hand, so this second check would pay again if
            // the opened chest did not refuse it.
            chest.Check();
            EXPECT_EQ(gems->Currency(), 100 + paid) << "an opened chest pays once";
        } else {
            EXPECT_EQ(locked, 1) << "no key: only the locked answer";
            EXPECT_FALSE(reward.Claimed());
            EXPECT_EQ(gems->Currency(), 100 + paid);
        }
    }
}

// The offer after the last key: three keys per watched video, twice per room, then only the way
// on; a new room offers both again.
TEST_F(ChestRoomTest, MoreKeysByVideoOnceAndTwiceThenOnlyNext) {
    Build(Ranges());
    Engine::SceneObject& display = scene.CreateObject("Keys");
    Engine::SceneObject& next = scene.CreateObject("Next");
    Engine::SceneObject& no = scene.CreateObject("No");
    auto& ad = scene.CreateObject("MoreKeys").AddComponent<Ads::RewardedVideoButton>();
    auto& processor = scene.CreateObject("Processor").AddComponent<UI_KeyUsedProcessor>();
    processor.SetAdButton(&ad);
    // The processor is tied to the rewards before the room is dealt. The later Initialize resets
    // the placement without any call to the processor, so this link is what carries a new room to
    // the offer.
    processor.Initialize(&display, &next, &no, rewards);
    rewards->Initialize();
    keys->SetAndInvoke(0);

    struct Step {
        const char* placement; // the offer's placement when the keys ran out
        bool offered;          // the video and "no" shown, rather than only next
    };
    // One row per time the keys run out. In the last row both offers are used up, so the placement
    // stays on the second one while the video and "no" give way to next.
    const Step steps[] = {
        {"ChestRoomMoreKeys", true}, {"ChestRoomMoreKeys_2", true}, {"ChestRoomMoreKeys_2", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        processor.Handle();
        EXPECT_FALSE(display.ActiveSelf());
        EXPECT_EQ(ad.placement, step.placement);
        EXPECT_EQ(ad.Object().ActiveSelf(), step.offered);
        EXPECT_EQ(no.ActiveSelf(), step.offered);
        EXPECT_EQ(next.ActiveSelf(), !step.offered);
        // Without an offer there is no video to reward, so the last round ends here.
        if (!step.offered) break;
        // Stands for a video watched to its end. It pays three keys onto the empty balance, stores
        // them and marks the current offer as used.
        processor.OnRewardedVideoAdRewardedEvent();
        EXPECT_EQ(keys->Currency(), 3);
        EXPECT_EQ(Stored(CurrencyKeys::PERSISTENCE_PATH), 3);
        EXPECT_TRUE(display.ActiveSelf());
        EXPECT_FALSE(ad.Object().ActiveSelf());
        EXPECT_EQ(Stored(i == 0 ? "ChestRoomMoreKeys" : "ChestRoomMoreKeys_2"), 1);
        // Spends the three keys at once, so that the next Handle again meets an empty balance.
        keys->SetAndInvoke(0);
    }
    // A new room clears both used marks and goes back to the first placement.
    rewards->Initialize();
    EXPECT_EQ(Stored("ChestRoomMoreKeys"), 0);
    EXPECT_EQ(Stored("ChestRoomMoreKeys_2"), 0);
    EXPECT_EQ(ad.placement, "ChestRoomMoreKeys");

    // A video that fails or is closed early pays nothing and brings the choices back.
    processor.Handle();
    // The video is on screen, so the choices are hidden. No rewarded event follows before the
    // close, so the balance must still be 0 at the end.
    processor.OnShowRv(true);
    EXPECT_FALSE(ad.Object().ActiveSelf());
    processor.OnRvClosed();
    EXPECT_TRUE(ad.Object().ActiveSelf());
    EXPECT_TRUE(no.ActiveSelf());
    EXPECT_EQ(keys->Currency(), 0);
    EXPECT_EQ(processor.CurrentNotice(), UI_KeyUsedProcessor::Notice::VideoClosed);
}

} // namespace
