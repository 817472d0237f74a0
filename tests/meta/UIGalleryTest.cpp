// The gallery: its tabs and pages, selection kept across a restart, purchases against the balance,
// the random unlock's roulette and its rising stored cost, and the tiles' states.
#include "meta/UIGallery.h"
#include "ads/ShopListener.h"
#include "economy/CurrencyGems.h"
#include "meta/CollectionFixture.h"
#include "meta/UnlockableEvent.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

using Game::Meta::UnlockableType;
using Mode = Game::Meta::AssetUnlockMode;
using ButtonMode = UIGalleryButton::ButtonMode;

// The collection used throughout: Land sells one by one (Common 100, Rare 300), Water unlocks by
// random draw; a video item on Land's Common page.
struct Collection {
    CollectionFixture fixture;
    std::shared_ptr<Unlockable> hero = fixture.AddAlwaysUnlocked("hero", UnlockableType::Land);
    std::shared_ptr<Unlockable> wolf = fixture.Add("wolf");
    std::shared_ptr<Unlockable> boar =
        fixture.Add("boar", UnlockableType::Land, RarityType::Common, Mode::RewardVideo);
    std::shared_ptr<Unlockable> bear = fixture.Add("bear", UnlockableType::Land, RarityType::Rare);
    std::shared_ptr<Unlockable> fin = fixture.AddAlwaysUnlocked("fin", UnlockableType::Water);
    std::shared_ptr<Unlockable> eel = fixture.Add("eel", UnlockableType::Water);
    std::shared_ptr<Unlockable> ray = fixture.Add("ray", UnlockableType::Water);
    std::shared_ptr<Unlockable> cod = fixture.Add("cod", UnlockableType::Water);
    std::shared_ptr<Unlockable> orca = fixture.Add("orca", UnlockableType::Water, RarityType::Legendary);

    Collection() {
        fixture.meta->unlockableTypes[UnlockableType::Land].isUnlockedRandomly = false;
        fixture.meta->unlockableTypes[UnlockableType::Land].order = 0;
        fixture.meta->unlockableTypes[UnlockableType::Water].order = 1;
        fixture.meta->unlockableTypes[UnlockableType::Sky].order = 2;
        fixture.meta->randomUnlocks[UnlockableType::Water] = {{RarityType::Common, 100, 100, false},
                                                              {RarityType::Legendary, 500, 500, false}};
    }
};

// One start of the game on stored settings that outlive it.
struct Start {
    Engine::Scene scene;
    CurrencyGems* gems = nullptr;
    UIGallery* gallery = nullptr;
    int gemEvents = 0;

    Start(Engine::SettingsStore& settings, const Collection& c, int balance) {
        scene.SetSettings(&settings);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        gems = &managers.AddComponent<CurrencyGems>();
        c.fixture.Manager(managers);
        gallery = &scene.CreateObject("Gallery").AddComponent<UIGallery>();
        gallery->SetMetaAssets(c.fixture.meta);
        gallery->SetPlayerSave(c.fixture.save);
        gallery->epicRarity = RarityType::Legendary;
        gallery->onSelectionChanged = std::make_shared<UnlockableEvent>();
        gallery->onItemBought = std::make_shared<UnlockableEvent>();
        ShopListener& shop = managers.AddComponent<ShopListener>();
        shop.playerSave = c.fixture.save;
        shop.onItemBought = gallery->onItemBought;
        shop.onItemUnlocked = c.fixture.meta->onItemUnlocked;
        shop.onItemSelected = gallery->onSelectionChanged;
        shop.Listen(*gallery);
        scene.Start();
        gems->SetAndInvoke(balance);
        gems->OnUpdated().Add([this](CurrencyGems&) { ++gemEvents; });
        gallery->Open();
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            scene.Step(dt);
    }
    UIGalleryButton* Tile(const Unlockable& u) const {
        for (const auto& page : gallery->Pages())
            for (const auto& button : page->Buttons)
                if (button->GetUnlockable().get() == &u) return button.get();
        return nullptr;
    }
};

// Tabs in the categories' order; pages by the rarities' order, each with its category's mode, the
// video items after the Price items; switching tabs rebuilds the pages and starts at page 0.
TEST(UIGallery, TabsAndPagesFollowTheCatalogueOrder) {
    Engine::MemorySettings settings;
    Collection c;
    Start s(settings, c, 0);
    ASSERT_EQ(s.gallery->Tabs().size(), 3u);
    EXPECT_EQ(s.gallery->Tabs()[0].Category, UnlockableType::Land);
    EXPECT_TRUE(s.gallery->Tabs()[0].IsOn);
    ASSERT_EQ(s.gallery->Pages().size(), 2u); // Common, Rare
    const UIGalleryPage& common = *s.gallery->Pages()[0];
    EXPECT_EQ(common.rarityText, "Common");
    EXPECT_EQ(common.Mode, ButtonMode::Buy);
    ASSERT_EQ(common.Buttons.size(), 3u);
    EXPECT_EQ(common.Buttons[0]->GetUnlockable(), c.hero) << "always unlocked first";
    EXPECT_EQ(common.Buttons[2]->GetUnlockable(), c.boar) << "video items last";
    EXPECT_TRUE(common.Buttons[0]->Enabled());
    EXPECT_FALSE(s.gallery->Pages()[1]->Buttons[0]->Enabled()) << "only the page on screen takes input";
    EXPECT_FALSE(s.gallery->RandomUnlockShown()) << "Land sells one by one";

    s.gallery->GoToPageCount(1);
    EXPECT_EQ(s.gallery->CurrentRarity(), RarityType::Rare);
    s.gallery->GoToCategory(UnlockableType::Water);
    EXPECT_TRUE(s.gallery->Tabs()[1].IsOn);
    EXPECT_FALSE(s.gallery->Tabs()[0].IsOn);
    ASSERT_EQ(s.gallery->Pages().size(), 2u); // Common, Legendary
    EXPECT_EQ(s.gallery->CurrentPageIndex(), 1) << "the page index is kept while in range";
    EXPECT_EQ(s.gallery->CurrentRarity(), RarityType::Legendary);
    EXPECT_FALSE(s.gallery->RandomUnlockShown()) << "no random unlock on the epic page";
    s.gallery->GoToPageCount(0);
    EXPECT_TRUE(s.gallery->RandomUnlockShown());
    EXPECT_EQ(s.gallery->RandomUnlockCost(), 100);
    EXPECT_TRUE(s.Tile(*c.eel)->PanelShown(UIGalleryButton::PanelLockedRandom));
    EXPECT_FALSE(s.Tile(*c.eel)->IsClickable()) << "a random page's Price item is not sold alone";

    // A rarity larger than a page fills as many pages as it needs, in order.
    s.gallery->pageCapacity = 2;
    s.gallery->GoToCategory(UnlockableType::Water);
    ASSERT_EQ(s.gallery->Pages().size(), 3u); // Common 2 + 2, Legendary 1
    EXPECT_EQ(s.gallery->Pages()[1]->Rarity, RarityType::Common);
    EXPECT_EQ(s.gallery->Pages()[1]->Buttons.size(), 2u);
    EXPECT_EQ(s.gallery->Pages()[2]->Rarity, RarityType::Legendary);
}

struct BuyCase {
    int balance;
    bool bought;
    int left;
};

// A purchase unlocks the item and takes its price once; a balance short of the price buys nothing.
TEST(UIGallery, BuyingTakesThePriceOnlyWhenTheBalancePays) {
    for (const BuyCase& k : {BuyCase{299, false, 299}, BuyCase{300, true, 0}, BuyCase{1000, true, 700}}) {
        SCOPED_TRACE(k.balance);
        Engine::MemorySettings settings;
        Collection c;
        Start s(settings, c, k.balance);
        s.gallery->GoToPageCount(1);
        UIGalleryButton* bear = s.Tile(*c.bear);
        ASSERT_NE(bear, nullptr);
        EXPECT_TRUE(bear->PanelShown(UIGalleryButton::PanelPrice));
        EXPECT_EQ(bear->IsClickable(), k.bought);
        EXPECT_EQ(s.gallery->Buy(c.bear), k.bought);
        EXPECT_EQ(c.bear->IsUnlocked(), k.bought);
        EXPECT_EQ(s.gems->Currency(), k.left);
        EXPECT_EQ(s.gemEvents, k.bought ? 1 : 0);
        if (k.bought) {
            EXPECT_EQ(s.gallery->SelectedIndex(UnlockableType::Land), 3) << "the bought item is chosen";
        }
    }
}

// The selection is the player save's: tapping an unlocked tile moves it, and the next start of the
// game shows it again. Tapping the selected tile does nothing.
TEST(UIGallery, SelectionIsStoredAndRestoredAfterARestart) {
    Engine::MemorySettings settings;
    Collection c;
    {
        Start s(settings, c, 500);
        s.Tile(*c.wolf)->OnButtonClick(); // buys it for 100, and selects it
        EXPECT_EQ(s.gems->Currency(), 400);
        EXPECT_TRUE(s.Tile(*c.wolf)->Selected());
        EXPECT_FALSE(s.Tile(*c.wolf)->IsClickable());
        s.Tile(*c.hero)->OnButtonClick();
        EXPECT_TRUE(s.Tile(*c.hero)->PanelShown(UIGalleryButton::PanelSelected));
        EXPECT_TRUE(s.Tile(*c.wolf)->PanelShown(UIGalleryButton::PanelSelectable));
        s.Tile(*c.wolf)->OnButtonClick();
        s.gems->Save();
    }
    Start again(settings, c, 400);
    EXPECT_EQ(again.gallery->SelectedIndex(UnlockableType::Land), 1);
    EXPECT_TRUE(again.Tile(*c.wolf)->Selected());
    EXPECT_EQ(again.gallery->GetSelection(), c.wolf);
}

// Random unlocks on a random page: each lands on a locked item of the page after a roulette over
// them, is paid at the stored cost, and raises the cost by the step; the cost survives a restart.
// With nothing locked left, or too few gems, nothing starts.
TEST(UIGallery, RandomUnlockLandsOnALockedItemAndItsCostRisesAndIsStored) {
    Engine::MemorySettings settings;
    Collection c;
    std::vector<int> paid;
    {
        Start s(settings, c, 1000);
        s.gallery->GoToCategory(UnlockableType::Water);
        s.gallery->GoToPageCount(0);
        s.gallery->ItemRandomUnlocked().Add(
            [&](const std::shared_ptr<Unlockable>&, int cost) { paid.push_back(cost); });
        for (int draw = 0; draw < 2; ++draw) {
            std::vector<std::shared_ptr<Unlockable>> lockedBefore;
            for (const auto& u : {c.eel, c.ray, c.cod})
                if (!u->IsUnlocked()) lockedBefore.push_back(u);
            ASSERT_TRUE(s.gallery->UnlockRandomItemOnCurrentPage());
            s.gallery->GoToCategory(UnlockableType::Land); // ignored while the roulette turns
            s.gallery->GoToPageCount(1);
            EXPECT_EQ(s.gallery->CurrentCategory(), UnlockableType::Water);
            EXPECT_EQ(s.gallery->CurrentPageIndex(), 0);
            bool sawHighlight = false;
            for (int i = 0; i < 600 && s.gallery->PlayingRoulette(); ++i) {
                s.Step();
                for (const auto& button : s.gallery->CurrentPage()->Buttons)
                    if (button->IsHighlighted()) {
                        sawHighlight = true;
                        EXPECT_FALSE(button->GetUnlockable()->IsUnlocked()) << "only locked tiles light up";
                    }
                if (s.gallery->PlayingRoulette()) {
                    EXPECT_FALSE(s.gallery->RandomUnlockInteractable()) << "no second draw while one runs";
                }
            }
            EXPECT_FALSE(s.gallery->PlayingRoulette());
            if (lockedBefore.size() > 1) {
                EXPECT_TRUE(sawHighlight);
            }
            int unlockedNow = 0;
            for (const auto& u : lockedBefore)
                if (u->IsUnlocked()) {
                    ++unlockedNow;
                    EXPECT_EQ(s.gallery->GetSelection(), u) << "the winner is chosen";
                }
            EXPECT_EQ(unlockedNow, 1);
        }
        EXPECT_EQ(s.gems->Currency(), 700);
        s.gems->Save();
    }
    EXPECT_EQ(paid, (std::vector<int>{100, 200}));
    {
        Start s(settings, c, 250);
        s.gallery->GoToCategory(UnlockableType::Water);
        s.gallery->GoToPageCount(0);
        EXPECT_EQ(s.gallery->RandomUnlockCost(), 300) << "stored across the restart";
        EXPECT_FALSE(s.gallery->RandomUnlockInteractable());
        EXPECT_FALSE(s.gallery->UnlockRandomItemOnCurrentPage()) << "250 gems do not pay 300";
        s.gems->SetAndInvoke(300);
        EXPECT_TRUE(s.gallery->UnlockRandomItemOnCurrentPage()) << "one candidate left: at once";
        EXPECT_EQ(s.gems->Currency(), 0);
        EXPECT_EQ(s.gallery->RandomUnlockCost(), 400);
        s.gems->SetAndInvoke(1000);
        EXPECT_FALSE(s.gallery->HasLockedItems());
        EXPECT_FALSE(s.gallery->RandomUnlockInteractable()) << "nothing locked is left";
        EXPECT_FALSE(s.gallery->UnlockRandomItemOnCurrentPage());
        EXPECT_EQ(s.gems->Currency(), 1000);
    }
}

// A video tile counts its videos, is clickable only while a video can be shown, and the last
// video unlocks the item.
TEST(UIGallery, AVideoTileCountsItsVideosAndTheLastUnlocksIt) {
    Engine::MemorySettings settings;
    Collection c;
    Start s(settings, c, 0);
    UIGalleryButton* boar = s.Tile(*c.boar);
    ASSERT_NE(boar, nullptr);
    EXPECT_EQ(boar->PlacementId(), "WatchSkinVideo:boar");
    EXPECT_TRUE(boar->PanelShown(UIGalleryButton::PanelVideo));
    EXPECT_FALSE(boar->IsClickable()) << "no video service in this scene";
    boar->OnRewarded();
    boar->OnRewarded();
    char text[16];
    boar->VideoText(text, sizeof text);
    EXPECT_STREQ(text, "2/3");
    EXPECT_FALSE(c.boar->IsUnlocked());
    boar->OnRewarded();
    EXPECT_TRUE(c.boar->IsUnlocked());
    EXPECT_TRUE(boar->Selected()) << "every unlock selects the item";
    EXPECT_TRUE(boar->PanelShown(UIGalleryButton::PanelSelected));
}

// The more-gems video grants the amount stored at its first start, whatever the catalogue or the
// remote says later.
TEST(UIGallery, TheMoreGemsAmountStaysAsStored) {
    Engine::MemorySettings settings;
    Collection c;
    c.fixture.meta->getMoreGemsRemoteParameter = false;
    for (const auto& [startValue, gemsAfter] : {std::pair{100, 100}, {300, 200}}) {
        c.fixture.meta->getMoreGemsStartValue = startValue;
        Engine::Scene scene;
        scene.SetSettings(&settings);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        CurrencyGems& gems = managers.AddComponent<CurrencyGems>();
        c.fixture.Manager(managers);
        auto& button = scene.CreateObject("MoreGems").AddComponent<UIGalleryGetMoreGemsButton>();
        scene.Start();
        EXPECT_EQ(button.Amount(), 100);
        EXPECT_FALSE(button.TryShowVideo()) << "no video service here";
        button.OnRewarded();
        EXPECT_EQ(gems.Currency(), gemsAfter);
        gems.Save();
    }
}

// Choosing in the open gallery rides the item; an unlock while it is closed selects the item but
// does not change the rider of a level of another category (here: no level at all).
TEST(UIGallery, AnUnlockWithTheGalleryClosedDoesNotChangeTheRider) {
    Engine::MemorySettings settings;
    Collection c;
    Start s(settings, c, 1000);
    s.Tile(*c.wolf)->OnButtonClick();
    EXPECT_TRUE(c.wolf->Riding);
    s.gallery->Close();
    c.eel->Unlock();
    EXPECT_EQ(s.gallery->SelectedIndex(UnlockableType::Water), 1);
    EXPECT_FALSE(c.eel->Riding);
    EXPECT_TRUE(c.wolf->Riding);
}

TEST(UIGallery, PricesGroupThousands) {
    char text[16];
    for (const auto& [value, shown] :
         {std::pair{0, "0"}, {999, "999"}, {1500, "1,500"}, {1234567, "1,234,567"}}) {
        FormatGrouped(value, text, sizeof text);
        EXPECT_STREQ(text, shown);
    }
}

} // namespace
} // namespace Morvane
