// The unlockables panel on the shipped report screen: its tabs and hand-placed cards bind by name
// to creatures of the collection, and a fresh card plays through to its bar.
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/screens/ScreenBuilder.h"
#include "meta/UI_Unlockable.h"
#include "meta/UI_Unlockables.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

TEST(ReportUnlockables, TheShippedPanelBindsItsCardsToTheCollectionOnTheirRaritysTab) {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    AssetFaults faults;
    std::unique_ptr<AssetLibrary> assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
    ASSERT_TRUE(assets);
    scene.SetSettings(&settings);
    GameScene::InitializeAtGameStart(settings);
    GameScene game = GameScene::Build(scene, *assets);
    scene.Start();
    // The streamed message is evaluated only when the assertion fails, so front is never called on
    // an empty list.
    ASSERT_TRUE(game.Faults().empty()) << game.Faults().front();

    BuiltScreen* report = game.Screens()->Screen("report");
    ASSERT_NE(report, nullptr);
    Engine::SceneObject* root = report->Find("ReportUnlockables");
    ASSERT_NE(root, nullptr);
    UI_Unlockables* panel = root->GetComponent<UI_Unlockables>();
    ASSERT_NE(panel, nullptr);
    int completed = 0;
    // The callback is handed over before Begin, and counting its calls lets the test tell one
    // completion from several.
    panel->Initialize([&completed] { ++completed; });
    UI_Tabs* tabs = panel->_tabs.Get();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->Tabs().size(), 2u);
    std::shared_ptr<Unlockable> fresh;
    for (const UI_Tab* tab : tabs->Tabs()) {
        EXPECT_FALSE(tab->Unlockables().empty()) << NameOf(tab->Rarity());
        for (const UI_Unlockable* card : tab->Unlockables()) {
            // Stops the test here, because the next line reads through the pointer.
            ASSERT_TRUE(card->_unlockable) << card->Object().Name();
            EXPECT_EQ(card->_unlockable->Rarity(), tab->Rarity()) << card->Object().Name();
            // Keeps the first creature on the common tab, whichever it is, so the test does not
            // depend on a particular creature being placed there.
            if (tab->Rarity() == RarityType::Common && !fresh) fresh = card->_unlockable;
        }
    }

    ASSERT_TRUE(fresh);
    // The progress is added before the panel begins, so the card has 30 of 100 to show when it
    // plays.
    fresh->AddProgression(30);
    report->Root()->SetActive(true); // as while the report phase is current
    panel->Begin();
    // Two seconds of frames, in which the card must play through and the panel must report
    // completion once.
    for (int i = 0; i < 120; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tabs->Get(RarityType::Common)->Active());
    // The card's parts are found by the asset name between a fixed prefix and suffix: a creature
    // named spider would have its text in ReportCard_spiderText.
    const TextLabel* text = report->Get<TextLabel>("ReportCard_" + fresh->AssetName() + "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "30/100");
    // Being active in the hierarchy needs every parent active too, which is why the screen's root
    // was switched on above.
    EXPECT_TRUE(report->Find("ReportCard_" + fresh->AssetName() + "Slider")->ActiveInHierarchy());
}

} // namespace
} // namespace Morvane
