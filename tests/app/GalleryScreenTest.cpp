// The gallery as the player reaches it: opened from the start screen, its tabs, pages and tiles
// pressed by element name, and closed again, without the start screen's drag rule starting a ride.
#include "ads/UI_BonusLevelOffer.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "economy/CurrencyGems.h"
#include "flow/LevelSequence.h"
#include "flow/TapToBeginPhase.h"
#include "meta/UIGallery.h"
#include "meta/UIGalleryButton.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/UiCanvas.h"
#include "tester/TesterTools.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace Morvane {
namespace {

using Game::Meta::UnlockableType;

struct GalleryGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
    std::unique_ptr<AssetLibrary> assets;
    GalleryGame() {
        AssetFaults faults;
        assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *assets);
        scene.Start();
        for (int i = 0; i < 300 && !AtStart(); ++i)
            Step();
        Step(30); // the start screen shown and popped in
    }
    bool AtStart() const { return dynamic_cast<TapToBeginPhase*>(game.Sequence()->Current()) != nullptr; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60.0f);
    }
    // A tap on the element of that name, where it shows on screen.
    bool Press(const char* name) {
        glm::vec2 at(0.0f);
        if (!Engine::UiCanvas::FindPressPoint(scene, name, at)) return false;
        scene.GetInput().FeedPointerButton(0, true, at);
        Step();
        scene.GetInput().FeedPointerButton(0, false, at);
        Step(20); // the press answers once the button's release animation is over
        return true;
    }
};

TEST(GalleryScreen, TabsPagesAndTilesArePressedByNameAndClosingReturnsToTheStart) {
    GalleryGame g;
    ASSERT_TRUE(g.AtStart());
    EXPECT_TRUE(g.game.Faults().empty()) << g.game.Faults().front();
    UIGallery* gallery = UIGallery::Instance();
    ASSERT_NE(gallery, nullptr);
    CurrencyGems::Instance()->SetAndInvoke(5000);

    ASSERT_TRUE(g.Press("GalleryOpen"));
    EXPECT_TRUE(gallery->IsOpened());
    EXPECT_TRUE(g.game.Screens()->Screen("gallery")->Root()->ActiveInHierarchy());
    EXPECT_EQ(gallery->CurrentCategory(), UnlockableType::Land);

    ASSERT_TRUE(g.Press("TabWater"));
    EXPECT_EQ(gallery->CurrentCategory(), UnlockableType::Water);
    ASSERT_GE(gallery->Pages().size(), 2u);
    ASSERT_TRUE(g.Press("PageNext"));
    EXPECT_EQ(gallery->CurrentPageIndex(), 1);
    ASSERT_TRUE(g.Press("PagePrev"));
    EXPECT_EQ(gallery->CurrentPageIndex(), 0);

    // A swipe to the left across the tiles turns to the next page and presses no tile; one to the
    // right comes back.
    const int gems = CurrencyGems::Instance()->Currency();
    glm::vec2 from(0.0f);
    ASSERT_TRUE(Engine::UiCanvas::FindPressPoint(g.scene, "Tile1", from));
    for (const float direction : {-1.0f, 1.0f}) {
        g.scene.GetInput().FeedPointerButton(0, true, from);
        g.Step();
        for (int i = 1; i <= 6; ++i) {
            g.scene.GetInput().FeedPointer(from + glm::vec2(direction * 60.0f * static_cast<float>(i), 0.0f));
            g.Step();
        }
        g.scene.GetInput().FeedPointerButton(0, false, from + glm::vec2(direction * 360.0f, 0.0f));
        g.Step(30);
        EXPECT_EQ(gallery->CurrentPageIndex(), direction < 0.0f ? 1 : 0);
    }
    EXPECT_EQ(CurrencyGems::Instance()->Currency(), gems) << "no tile was bought by the swipes";

    // Water sells one by one: the first locked tile is bought and ridden.
    const UIGalleryPage* page = gallery->CurrentPage();
    ASSERT_NE(page, nullptr);
    int slot = -1;
    for (std::size_t i = 0; i < page->Buttons.size() && slot < 0; ++i)
        if (page->Buttons[i]->PanelShown(UIGalleryButton::PanelPrice)) slot = static_cast<int>(i);
    ASSERT_GE(slot, 0);
    const std::shared_ptr<Unlockable> item = page->Buttons[static_cast<std::size_t>(slot)]->GetUnlockable();
    const int price = item->Price();
    const std::string tile = "Tile" + std::to_string(slot);
    ASSERT_TRUE(g.Press(tile.c_str()));
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_EQ(CurrencyGems::Instance()->Currency(), 5000 - price);
    EXPECT_EQ(gallery->GetSelection(), item);
    EXPECT_TRUE(item->Riding) << "the chosen character rides at once";

    ASSERT_TRUE(g.Press("GalleryClose"));
    EXPECT_FALSE(gallery->IsOpened());
    g.Step(30);
    EXPECT_TRUE(g.AtStart()) << "no press on the gallery started the ride";
    EXPECT_TRUE(g.game.Screens()->Screen("start")->Root()->ActiveInHierarchy());
}

// The weapon panel shows what one volley of the ridden character's weapon deals, as its rider and
// weapon files say, and follows the tab to that category's character.
TEST(GalleryScreen, TheWeaponPanelShowsTheRiddenCharactersDamage) {
    GalleryGame g;
    const auto damageOf = [&](const char* rider) {
        const WeaponData& weapon = g.assets->Weapons().at(g.assets->Riders().at(rider).weapon);
        return weapon.bullet.damage * static_cast<int>(weapon.groups.size());
    };
    ASSERT_TRUE(g.Press("GalleryOpen"));
    BuiltScreen* screen = g.game.Screens()->Screen("gallery");
    const UIGalleryWeaponStats* stats = screen->Find("WeaponStats")->GetComponent<UIGalleryWeaponStats>();
    ASSERT_NE(stats, nullptr);
    const std::pair<const char*, const char*> tabs[] = {{"TabLand", "stallion"}, {"TabWater", "dolphin"}};
    for (const auto& [tab, rider] : tabs) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(g.Press(tab));
        EXPECT_TRUE(stats->Object().ActiveInHierarchy());
        EXPECT_EQ(stats->ShownDamage(), damageOf(rider));
        EXPECT_EQ(screen->Get<TextLabel>("WeaponStatsValue")->Text(), std::to_string(damageOf(rider)));
    }
}

} // namespace
} // namespace Morvane
