// The silhouette widgets: the fill and the label follow the unlock progress, the unlock turns the
// outline into the whole picture, the visuals match templates by display name and the holder lends
// and gives back pooled copies.
#include "economy/UI_Attractor.h"
#include "flow/LogCapture.h"
#include "flow/ObjectPools.h"
#include "meta/CollectionFixture.h"
#include "meta/UI_UnlockableSilhouette.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// Builds the widget under the root that the template hands in. The looks, the fill and the label
// are children of that root and the attractor and popup are its components, so a copy carries its
// own parts and no two copies share one.
void BuildSilhouette(Engine::SceneObject& root) {
    Engine::Scene& scene = root.GetScene();
    auto& silhouette = root.AddComponent<UI_UnlockableSilhouette>();
    silhouette._locked = &scene.CreateObject("Locked", &root);
    silhouette._unlocked = &scene.CreateObject("Unlocked", &root);
    silhouette._image = &scene.CreateObject("Fill", &root).AddComponent<Engine::Image>();
    silhouette._text = &scene.CreateObject("Percent", &root).AddComponent<TextLabel>();
    silhouette._attractor = &root.AddComponent<UI_Attractor>();
    auto& popup = root.AddComponent<RectTransformScalePopup>();
    popup.SetTransform(&root);
    silhouette._popup = &popup;
    // The unlock test is timed around these 0.3 seconds: its first step ends inside the popup, its
    // second one past it.
    silhouette._popupSettings.Duration = 0.3f;
    silhouette._popupSettings.From = glm::vec3(0.5f);
}

// A caller's routine that waits for the unlock to end (a free function: its frame owns its
// arguments).
Engine::Routine UnlockThenMark(UI_UnlockableSilhouette& silhouette, std::function<void()> onUnlocked,
                               bool& over) {
    // The flag is set only after the whole awaited routine has ended, so a test can tell the
    // callback, which comes earlier, from the end of the routine.
    co_await silhouette.Co_Unlock(std::move(onUnlocked));
    over = true;
}

// The settings are declared before the scene that is given their address, so they are destroyed
// after it.
struct SilhouetteScene {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    CollectionFixture collection;
    Engine::Template wolfSilhouette{"WolfSilhouette", BuildSilhouette};
    std::shared_ptr<Unlockable> wolf, crab;
    UI_UnlockableSilhouetteVisuals* visuals = nullptr;
    UI_UnlockableSilhouetteHolder* holder = nullptr;

    // The manager, the visuals and the holder are created and wired first and the scene starts
    // last, so their start-up finds the references already set.
    SilhouetteScene() {
        scene.SetSettings(&settings);
        wolf = collection.Add("wolf");
        wolf->Name = "Wolf";
        crab = collection.Add("crab");
        crab->Name = "Crab";
        collection.Progression({wolf, crab});
        collection.Manager(scene.CreateObject("Collection"));
        Engine::SceneObject& screen = scene.CreateObject("Progress");
        visuals = &screen.AddComponent<UI_UnlockableSilhouetteVisuals>();
        // The template's own record may be a different object with the same display name.
        auto wolfRecord = std::make_shared<Unlockable>("wolf_record", "Wolf");
        // Only the wolf has a group. The crab stays without one, which the test of missing visuals
        // relies on.
        visuals->_groups.push_back({wolfRecord, &wolfSilhouette});
        holder = &screen.AddComponent<UI_UnlockableSilhouetteHolder>();
        holder->_parent = &scene.CreateObject("Row", &screen);
        scene.Start();
    }
    // Runs whole frames of a sixtieth of a second, so the time that passes can exceed the request
    // by about a frame: 0.3 gives about 18 frames.
    void Step(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            scene.Step(1.0f / 60.0f);
    }
    // Takes the full path to the screen: progress is added, the visuals supply a copy for the wolf
    // and the holder takes it in. Progress accumulates over calls, so 20 and later 30 show as 50.
    UI_UnlockableSilhouette& Shown(int progress) {
        wolf->AddProgression(progress);
        UI_UnlockableSilhouette* silhouette = visuals->Get(wolf);
        EXPECT_NE(silhouette, nullptr);
        holder->Add(silhouette);
        return *silhouette;
    }
};

TEST(UnlockableSilhouetteTest, FillAndLabelFollowTheFraction) {
    SilhouetteScene s;
    UI_UnlockableSilhouette& silhouette = s.Shown(40);
    EXPECT_EQ(silhouette.Unlockable, s.wolf) << "the given unlockable, not the template's record";
    EXPECT_TRUE(silhouette._locked->ActiveSelf());
    EXPECT_FALSE(silhouette._unlocked->ActiveSelf());
    EXPECT_EQ(silhouette.Object().Parent(), s.holder->_parent.Get());
    EXPECT_FLOAT_EQ(silhouette._image->FillAmount(), 0.4f);
    EXPECT_EQ(silhouette._text->Text(), "40%");

    // `p` is a fraction and not a percentage. `add` chooses between adding to the shown value and
    // replacing it.
    struct Case {
        bool add;
        float p;
        float fill;
        const char* text;
    };
    // The cases run in this order on one widget, so an adding case depends on the one before it:
    // 0.4 + 0.05 gives 0.45, and 0 + 0.125 gives 0.125. The last one also fixes the rounding of a
    // half: 12.5 becomes 13, not the even 12.
    const Case cases[] = {
        {true, 0.05f, 0.45f, "45%"},    // adds to what is shown
        {false, 0.333f, 0.333f, "33%"}, // rounded to the nearest whole number
        {false, 0.995f, 0.995f, "100%"}, {false, 0.0f, 0.0f, "0%"}, {true, 0.125f, 0.125f, "13%"},
    };
    for (const Case& c : cases) {
        if (c.add)
            silhouette.AddPercentage(c.p);
        else
            silhouette.SetPercentage(c.p);
        // Compared with a tolerance because 0.4 + 0.05 in floats need not equal 0.45 exactly.
        EXPECT_NEAR(silhouette._image->FillAmount(), c.fill, 1e-5f) << c.text;
        EXPECT_NEAR(silhouette.Percentage(), c.fill, 1e-5f) << c.text;
        EXPECT_EQ(silhouette._text->Text(), c.text);
    }
}

TEST(UnlockableSilhouetteTest, UnlockPopsThenShowsTheWholePictureAndCallsBack) {
    SilhouetteScene s;
    UI_UnlockableSilhouette& silhouette = s.Shown(100);
    int unlocked = 0;
    bool over = false;
    // The routine keeps references to the silhouette and to `over`, and the callback refers to
    // `unlocked`, so these have to live until the routine has run out.
    s.holder->StartRoutine(UnlockThenMark(
        silhouette, [&] { ++unlocked; }, over));
    s.Step(0.1f);
    EXPECT_EQ(unlocked, 0) << "the look changes when the popup ends";
    EXPECT_TRUE(silhouette._locked->ActiveSelf());
    // About 0.4 seconds have now passed, beyond the popup's 0.3. The picture has changed and the
    // callback has run, yet the awaiting routine is not released before a later step.
    s.Step(0.3f);
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(silhouette._unlocked->ActiveSelf());
    EXPECT_FALSE(silhouette._locked->ActiveSelf());
    EXPECT_FALSE(over) << "the routine lasts its duration";
    s.Step(0.5f);
    EXPECT_TRUE(over);
    EXPECT_EQ(unlocked, 1);
}

TEST(UnlockableSilhouetteTest, VisualsWithoutAGroupWarnAndGiveNone) {
    SilhouetteScene s;
    LogCapture capture;
    // An unlockable without a group and a null one take the same way out: no silhouette and one
    // warning apiece, hence the count of two.
    EXPECT_EQ(s.visuals->Get(s.crab), nullptr);
    EXPECT_EQ(s.visuals->Get(nullptr), nullptr);
    EXPECT_EQ(capture.Count(spdlog::level::warn, "Such Silhouette Doesn't Exist. Must Fix."), 2u);
}

TEST(UnlockableSilhouetteTest, HolderFindsByNameAndGivesCopiesBack) {
    SilhouetteScene s;
    UI_UnlockableSilhouette& silhouette = s.Shown(20);
    // An odd scale is left on the copy on purpose, so that the check after the second showing
    // proves it was put back to 1.
    silhouette.Object().SetLocalScale(glm::vec3(3.0f));
    EXPECT_EQ(s.holder->Get(s.wolf), &silhouette);
    EXPECT_EQ(s.holder->Get(s.crab), nullptr);

    s.holder->Clear();
    EXPECT_TRUE(s.holder->Silhouettes.empty());
    EXPECT_EQ(s.holder->Get(s.wolf), nullptr);
    // Clearing leaves the row at 0.999 instead of 1; it takes the separate `Reset` to bring it
    // back to exactly 1.
    EXPECT_EQ(s.holder->_parent->LocalScale(), glm::vec3(0.999f));
    EXPECT_EQ(ObjectPools::Of(s.scene).Get(s.wolfSilhouette).HandedOutCount(), 0u);
    s.holder->Reset();
    EXPECT_EQ(s.holder->_parent->LocalScale(), glm::vec3(1.0f));

    // The copy comes back for the next showing, placed afresh and filled to the new progress.
    UI_UnlockableSilhouette& again = s.Shown(30);
    // The same address shows that the pool lent the returned copy again and did not build a second
    // one.
    EXPECT_EQ(&again, &silhouette);
    EXPECT_EQ(again.Object().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(again._text->Text(), "50%");
}

} // namespace
} // namespace Morvane
