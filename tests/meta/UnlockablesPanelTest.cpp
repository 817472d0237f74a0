// The unlockables panel of the report: which tab it opens, how a card moves from locked to its
// progress bar, what the video of a full bar grants, and the riding toggle afterwards.
#include "ads/UI_UnlockableAd.h"
#include "meta/CollectionFixture.h"
#include "meta/UI_Unlockable.h"
#include "meta/UI_UnlockableProgress.h"
#include "meta/UI_UnlockableUnlocked.h"
#include "meta/UI_Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"
#include "ui/UI_NumberLabel.h"
#include "ui/UI_ToggleButton.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// One card as the report's data builds it: a locked look that pops, and an unlocked look with the
// slider (text, slider label, video button and its badge) and the bottom riding toggle.
struct Card {
    // The pointers are borrowed: the objects and components belong to the scene, and the card only
    // remembers where they are.
    UI_Unlockable* card = nullptr;
    UI_UnlockableLocked* locked = nullptr;
    UI_UnlockableUnlocked* unlocked = nullptr;
    UI_SliderUnlockableProgress* slider = nullptr;
    UI_BottomUnlockableProgress* bottom = nullptr;
    Engine::SceneObject* lockedLook = nullptr;
    Engine::SceneObject* sliderLook = nullptr;
    Engine::SceneObject* bottomLook = nullptr;
    TextLabel* sliderText = nullptr;
    TextLabel* bottomText = nullptr;
    UI_Button* video = nullptr;
    UI_ToggleButton* ride = nullptr;
    // Starts at -1, which no fraction of a bar can be, so a label that never reported is told from
    // one that reported 0.
    float sliderFraction = -1.0f;

    // Shown on the card, whether or not its tab is open.
    bool Shown(const Engine::SceneObject* object) const {
        // Climbs from the object towards the card and stops below it. The tab's page lies above
        // the card, so a shut tab does not make the card's looks count as hidden.
        for (; object && object != &card->Object(); object = object->Parent())
            if (!object->ActiveSelf()) return false;
        return true;
    }
    bool Locked() const { return Shown(lockedLook); }
    bool Slider() const { return Shown(sliderLook); }
    bool Bottom() const { return Shown(bottomLook); }
    // The button is a child of the slider's look, so hiding the slider also ends the offer.
    bool VideoOffered() const { return Shown(&video->Object()); }
};

// A panel with two tabs of one card each: the legendary dragon and the common wolf. The cards are
// members and not locals because the slider labels keep writing into them for as long as the scene
// runs.
struct PanelScene {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    CollectionFixture collection;
    std::shared_ptr<Unlockable> dragon, wolf;
    UI_Unlockables* panel = nullptr;
    UI_Tabs* tabs = nullptr;
    UI_Tab* legendaryTab = nullptr;
    UI_Tab* commonTab = nullptr;
    Card dragonCard, wolfCard;
    // Counts how often the panel hands over, so a test can catch a second call as well as a
    // missing one.
    int completed = 0;

    PanelScene() {
        scene.SetSettings(&settings);
        dragon = collection.Add("dragon", CollectionFixture::UnlockableType::Land, RarityType::Legendary);
        wolf = collection.Add("wolf");
        collection.Progression({dragon, wolf});
        collection.Manager(scene.CreateObject("Collection"));
        Engine::SceneObject& root = scene.CreateObject("Unlockables");
        panel = &root.AddComponent<UI_Unlockables>();
        Engine::SceneObject& visuals = scene.CreateObject("UnlockablesVisuals", &root);
        panel->_visuals = &visuals;
        Engine::SceneObject& tabsObject = scene.CreateObject("Tabs", &visuals);
        tabs = &tabsObject.AddComponent<UI_Tabs>();
        panel->_tabs = tabs;
        legendaryTab = &MakeTab(tabsObject, RarityType::Legendary);
        commonTab = &MakeTab(tabsObject, RarityType::Common);
        MakeCard(dragonCard, *legendaryTab->_visuals, dragon);
        MakeCard(wolfCard, *commonTab->_visuals, wolf);
        // The tree is complete before the scene starts, and the panel is initialised only after
        // that, when its components are running.
        scene.Start();
        // A video lasts 0.2 seconds, well within the 60 frames, one second, that `Step` runs by
        // default.
        Engine::AdService::Of(scene).SetDuration(0.2f);
        panel->Initialize([this] { ++completed; });
    }

    UI_Tab& MakeTab(Engine::SceneObject& parent, RarityType rarity) {
        Engine::SceneObject& object = scene.CreateObject(std::string(NameOf(rarity)) + "Tab", &parent);
        UI_Tab& tab = object.AddComponent<UI_Tab>();
        tab._type = rarity;
        tab._button = &scene.CreateObject("TabButton", &object).AddComponent<UI_ToggleButton>();
        tab._button->TabButtons = true;
        // The page is a sibling of the button and not its parent, so a shut tab can hide its page
        // while its button stays there to be pressed.
        tab._visuals = &scene.CreateObject("Page", &object);
        return tab;
    }

    // Fills `c` in place: the slider label reports into it.
    void MakeCard(Card& c, Engine::SceneObject& page, const std::shared_ptr<Unlockable>& unlockable) {
        Engine::SceneObject& object = scene.CreateObject("Card", &page);
        c.card = &object.AddComponent<UI_Unlockable>();
        c.card->_unlockable = unlockable;
        c.card->_button = &object.AddComponent<UI_ToggleButton>();

        Engine::SceneObject& lockedObject = scene.CreateObject("Locked", &object);
        c.locked = &lockedObject.AddComponent<UI_UnlockableLocked>();
        c.lockedLook = &scene.CreateObject("LockedLook", &lockedObject);
        // The look is a child of the object that carries the component. Hiding it leaves the
        // component's own object active, and the same split is used for the unlocked look, the
        // slider and the bottom.
        c.locked->_visuals = c.lockedLook;
        c.locked->_popup = &c.lockedLook->AddComponent<RectTransformScalePopup>();
        // 0.3 seconds are 18 frames. The test of the pop looks after 10 of them, when it still
        // runs, and again 60 frames later.
        c.locked->_settings.Duration = 0.3f;
        c.locked->_settings.From = glm::vec3(1.0f);
        c.locked->_settings.To = glm::vec3(1.2f);

        Engine::SceneObject& unlockedObject = scene.CreateObject("Unlocked", &object);
        c.unlocked = &unlockedObject.AddComponent<UI_UnlockableUnlocked>();
        c.unlocked->_visuals = &scene.CreateObject("UnlockedLook", &unlockedObject);
        // The locked state needs to know its successor, so it can be linked only once the unlocked
        // component exists.
        c.locked->_unlocked = c.unlocked;

        Engine::SceneObject& sliderObject = scene.CreateObject("Slider", c.unlocked->_visuals.Get());
        c.slider = &sliderObject.AddComponent<UI_SliderUnlockableProgress>();
        c.sliderLook = &scene.CreateObject("SliderLook", &sliderObject);
        c.slider->_visuals = c.sliderLook;
        c.sliderText = &scene.CreateObject("SliderText", c.sliderLook).AddComponent<TextLabel>();
        c.slider->_text = c.sliderText;
        c.slider->_label = &c.sliderLook->AddComponent<UI_SliderLabel>();
        // The capture is a reference to the field inside the caller's card, so the card must keep
        // its address; filling a temporary and copying it would leave the label writing to the old
        // place.
        c.slider->_label->OnUpdated().Add([&fraction = c.sliderFraction](float v) { fraction = v; });
        c.video = &scene.CreateObject("Video", c.sliderLook).AddComponent<UI_Button>();
        c.slider->_button = c.video;
        c.slider->_image = &scene.CreateObject("VideoBadge", c.sliderLook);
        c.slider->_unlockableAd = &sliderObject.AddComponent<UI_UnlockableAd>();

        Engine::SceneObject& bottomObject = scene.CreateObject("Bottom", c.unlocked->_visuals.Get());
        c.bottom = &bottomObject.AddComponent<UI_BottomUnlockableProgress>();
        c.bottomLook = &scene.CreateObject("BottomLook", &bottomObject);
        c.bottom->_visuals = c.bottomLook;
        c.bottomText = &scene.CreateObject("BottomText", c.bottomLook).AddComponent<TextLabel>();
        c.bottom->_text = c.bottomText;
        c.bottom->_image = &scene.CreateObject("RidingBadge", c.bottomLook);
        c.ride = &c.bottomLook->AddComponent<UI_ToggleButton>();
        c.ride->UsePointerUp = true; // momentary: it can be pressed again and again
        c.bottom->_toggle = c.ride;

        c.unlocked->_bottom = c.bottom;
        // Both ways of showing progress are registered here, while `_bottom` above also names the
        // toggle on its own.
        c.unlocked->_progresses = {c.slider, c.bottom};
        c.card->_states = {c.locked, c.unlocked};
    }

    // Sixty frames make one second, enough for the 0.3 second pop and for the 0.2 second video.
    void Step(int frames = 60) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60.0f);
    }
    // Shows the panel and lets every tab's routine run out.
    void Show() {
        panel->Begin();
        Step();
    }
};

TEST(UI_Unlockables, OpensTheFirstTabInTheOrderWithACardToAnimateElseCommon) {
    struct Case {
        const char* name;
        int dragonProgress, wolfProgress;
        RarityType opened;
    };
    // The table fixes the priority: with both cards fresh the legendary tab opens first, and with
    // neither fresh the common one opens.
    for (const Case& c :
         {Case{"fresh legendary", 20, 0, RarityType::Legendary},
          Case{"both fresh", 20, 30, RarityType::Legendary}, Case{"fresh common", 0, 30, RarityType::Common},
          Case{"nothing fresh", 0, 0, RarityType::Common}}) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because progress and watched animations are stored and would
        // carry over.
        PanelScene s;
        s.dragon->AddProgression(c.dragonProgress);
        s.wolf->AddProgression(c.wolfProgress);
        s.panel->Begin();
        const UI_Tab* open = c.opened == RarityType::Legendary ? s.legendaryTab : s.commonTab;
        const UI_Tab* shut = c.opened == RarityType::Legendary ? s.commonTab : s.legendaryTab;
        EXPECT_TRUE(open->Active());
        EXPECT_TRUE(open->_visuals->ActiveSelf());
        EXPECT_TRUE(open->_button->Pressed);
        EXPECT_FALSE(shut->Active());
        EXPECT_FALSE(shut->_visuals->ActiveSelf());
        // Added progress is what makes a card fresh here, since no animation has been watched yet.
        const bool animates = c.dragonProgress > 0 || c.wolfProgress > 0;
        EXPECT_EQ(open->_button->Interactable, !animates) << "no presses while the cards animate";
        EXPECT_EQ(s.completed, animates ? 0 : 1) << "with nothing to animate the step hands over at once";
        s.Step();
        EXPECT_TRUE(open->_button->Interactable);
        EXPECT_TRUE(s.dragonCard.card->_button->Interactable);
        // Exactly one in all four cases. Where nothing was fresh the call came during `Begin`, and
        // the frames since then must not repeat it.
        EXPECT_EQ(s.completed, 1) << "the step hands over once every tab ran";
        // A fresh common card after a fresh legendary one brings its own tab forward.
        EXPECT_EQ(s.commonTab->Active(), c.wolfProgress > 0 || c.dragonProgress == 0);
    }
}

TEST(UI_Unlockables, APressedTabOpensAndShutsTheOthers) {
    PanelScene s;
    s.Show();
    ASSERT_TRUE(s.commonTab->Active());
    // Pressed through the button, as a player would do it, so this also checks that the tab
    // listens to its button and that the other button is released.
    s.legendaryTab->_button->PressAndInvoke();
    EXPECT_TRUE(s.legendaryTab->Active());
    EXPECT_FALSE(s.commonTab->Active());
    EXPECT_FALSE(s.commonTab->_button->Pressed);
    // Opens the tab by the rarity of the unlockable, here Common, without a button press.
    s.tabs->Set(*s.wolf);
    EXPECT_TRUE(s.commonTab->Active());
    // No tab was made for Rare, so the lookup answers null instead of falling back to another tab.
    EXPECT_EQ(s.tabs->Get(RarityType::Rare), nullptr);
}

TEST(UI_Unlockables, ACardWithFreshProgressPopsFromLockedToItsBarOnce) {
    PanelScene s;
    s.wolf->AddProgression(30);
    // No frame has run yet, so this is the first look: the card is still locked although it
    // already has progress, because its unlock animation has not been watched.
    s.panel->Begin();
    EXPECT_TRUE(s.wolfCard.Locked());
    EXPECT_FALSE(s.wolfCard.Slider());
    EXPECT_TRUE(s.tabs->HasSomethingToAnimate(RarityType::Common));
    // Ten frames are about 0.17 seconds of a pop that lasts 0.3.
    s.Step(10);
    EXPECT_TRUE(s.wolfCard.Locked()) << "still popping";
    s.Step();
    EXPECT_FALSE(s.wolfCard.Locked());
    EXPECT_TRUE(s.wolfCard.Slider());
    EXPECT_FALSE(s.wolfCard.Bottom());
    EXPECT_EQ(s.wolfCard.sliderText->Text(), "30/100");
    EXPECT_FLOAT_EQ(s.wolfCard.sliderFraction, 0.3f) << "against the price of a common card, 100";
    EXPECT_FALSE(s.wolfCard.VideoOffered()) << "the bar is not full";
    // The stored mark is what makes the pop a one-time event; the second showing below depends on
    // it.
    EXPECT_EQ(s.settings.GetInt(s.wolf->WatchedUnlockAnimationKey(), 0), 1);
    EXPECT_TRUE(s.dragonCard.Locked()) << "a card without progress stays locked";

    s.panel->Hide();
    // No frame is stepped after this second `Begin`, so the bar has to be there at once and not as
    // the result of another pop.
    s.panel->Begin();
    EXPECT_FALSE(s.tabs->HasSomethingToAnimate(RarityType::Common));
    EXPECT_FALSE(s.wolfCard.Locked()) << "the next showing goes straight to the bar";
    EXPECT_TRUE(s.wolfCard.Slider());
}

TEST(UI_Unlockables, TheVideoOfAFullBarRidesTheCreatureAndUnlocksItAtTheNextLoad) {
    PanelScene s;
    s.wolf->AddProgression(100);
    // Marks the pop as watched beforehand, so the card starts at its bar and the test can go
    // straight to the video.
    s.wolf->SetWatchedAnimation();
    s.Show();
    ASSERT_TRUE(s.wolfCard.Slider());
    EXPECT_EQ(s.wolfCard.sliderText->Text(), "100/100");
    ASSERT_TRUE(s.wolfCard.VideoOffered());
    EXPECT_TRUE(s.wolfCard.slider->_image->ActiveSelf());

    s.wolfCard.video->InvokePressed();
    // Gives the video time to finish. Its success marks the ad as watched, starts the ride and
    // swaps the slider for the toggle.
    s.Step();
    EXPECT_TRUE(s.wolf->WatchedAd);
    EXPECT_TRUE(s.wolf->Riding);
    EXPECT_FALSE(s.wolfCard.Slider());
    EXPECT_TRUE(s.wolfCard.Bottom());
    EXPECT_EQ(s.wolfCard.bottomText->Text(), "Riding");
    EXPECT_TRUE(s.wolfCard.bottom->_image->ActiveSelf());
    // The load finds the watched ad and completes the unlock from it; the card did not need the
    // unlocked state to show the toggle.
    s.wolf->Load();
    EXPECT_TRUE(s.wolf->IsUnlocked());

    s.panel->Hide();
    s.Show();
    // The bar is still full, so the watched ad alone decides here between the toggle and another
    // offer.
    EXPECT_TRUE(s.wolfCard.Bottom()) << "once a video was watched the card keeps the toggle";
    EXPECT_FALSE(s.wolfCard.Slider());
}

TEST(UI_Unlockables, AFailedVideoLeavesTheBarAndItsOffer) {
    PanelScene s;
    s.wolf->AddProgression(100);
    s.wolf->SetWatchedAnimation();
    s.Show();
    // Set after the panel is shown and before the press, so the offer appears as usual and only
    // the video itself fails.
    Engine::AdService::Of(s.scene).SetPolicy(Engine::AdPolicy::Fail);
    s.wolfCard.video->InvokePressed();
    s.Step();
    // A failed video grants nothing and costs nothing: no mark, no ride, and the same offer can be
    // pressed again.
    EXPECT_FALSE(s.wolf->WatchedAd);
    EXPECT_FALSE(s.wolf->Riding);
    EXPECT_TRUE(s.wolfCard.Slider());
    EXPECT_TRUE(s.wolfCard.VideoOffered());
}

TEST(UI_Unlockables, TheBottomToggleUnridesAndRidesAgain) {
    PanelScene s;
    s.wolf->AddProgression(100);
    s.wolf->SetWatchedAnimation();
    // With the ad already watched the card opens on the toggle; the full bar alone would have
    // brought up the video offer.
    s.wolf->SetWatchedAd();
    s.wolf->Ride();
    s.Show();
    ASSERT_TRUE(s.wolfCard.Bottom());
    EXPECT_EQ(s.wolfCard.bottomText->Text(), "Riding");

    s.wolfCard.ride->PressAndInvoke();
    // The toggle drives the unlockable's own state, and the text and the badge follow it: "Riding"
    // with the badge, "Select" without it.
    EXPECT_FALSE(s.wolf->Riding);
    EXPECT_EQ(s.wolfCard.bottomText->Text(), "Select");
    EXPECT_FALSE(s.wolfCard.bottom->_image->ActiveSelf());

    s.wolfCard.ride->PressAndInvoke();
    EXPECT_TRUE(s.wolf->Riding);
    EXPECT_EQ(s.wolfCard.bottomText->Text(), "Riding");

    // Riding another creature elsewhere turns this card's toggle back to "Select".
    s.dragon->Ride();
    // Nothing was pressed on this card. Only one creature is ridden at a time, so the dragon's
    // ride stops the wolf's, and the card has to hear of that.
    EXPECT_EQ(s.wolfCard.bottomText->Text(), "Select");
}

} // namespace
} // namespace Morvane
