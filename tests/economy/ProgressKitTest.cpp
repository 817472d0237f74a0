// The progress kit: a counter of steps with its bar, its "x n" remaining and its stars.
#include "combat/MonsterEncounter.h"
#include "economy/Progress.h"
#include "economy/UI_Progress.h"
#include "economy/UI_ProgressRating.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

// Holds plain pointers to objects the scene owns, so none of them may be used once the scene is
// gone. One counter, one bar and one star share the scene, with the rating joining the counter to
// the shown fill.
class ProgressKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject& bar = scene.CreateObject("Bar");
        progress = &bar.AddComponent<MonsterProgress>();
        // One threshold at half the bar; the 0 passed to the rating in the wiring below is its
        // position in this list.
        progress->_stars = {ProgressRating{0.5f}};
        image = &bar.AddComponent<Engine::Image>(glm::vec4(1.0f));
        text = &scene.CreateObject("Text").AddComponent<TextLabel>();
        label = &bar.AddComponent<UI_Progress>();
        label->SetProgress(progress);
        label->SetImage(image);
        label->SetText(text);
        label->_speed = 1.0f;
        star = &scene.CreateObject("Star");
        UIAnimation& animation = bar.AddComponent<UIAnimation>();
        animation.SetVisualObject(star);
        // The star starts hidden, so the first time it appears counts as a change from hidden to
        // shown.
        animation.HideInstantly();
        rating = &bar.AddComponent<UI_ProgressRating>();
        rating->Set(progress, label, &animation, 0);
        // The scene starts only after the wiring, so components start with their references in
        // place.
        scene.Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60);
    }

    Engine::Scene scene;
    MonsterProgress* progress = nullptr;
    Engine::Image* image = nullptr;
    TextLabel* text = nullptr;
    UI_Progress* label = nullptr;
    Engine::SceneObject* star = nullptr;
    UI_ProgressRating* rating = nullptr;
};

TEST_F(ProgressKitTest, TheCounterStaysWithinItsTotalAndSaysWhatRemains) {
    progress->Initialize(10);
    EXPECT_EQ(text->Text(), "x10");
    progress->Decrement();
    EXPECT_EQ(progress->Current, 0) << "no step below none";
    // Twelve steps against a total of 10: the last two must change nothing, or the remaining count
    // would read below zero.
    for (int i = 0; i < 12; ++i)
        progress->Increment();
    EXPECT_EQ(progress->Current, 10);
    EXPECT_FLOAT_EQ(progress->Percentage, 1.0f);
    EXPECT_EQ(text->Text(), "x0");
    // A total of 0 would make the percentage 0 / 0, which is not a number and would spread to the
    // bar.
    progress->Initialize(0);
    EXPECT_FLOAT_EQ(progress->Percentage, 0.0f) << "no total reads as empty";

    // Monster victories count while the counter is enabled.
    progress->Initialize(3);
    // The first victory counts, the second is ignored while disabled and the third counts again,
    // so 2 of 3 are done and 1 remains.
    MonsterEncounter::OnVictory().Raise();
    progress->SetEnabled(false);
    MonsterEncounter::OnVictory().Raise();
    progress->SetEnabled(true);
    MonsterEncounter::OnVictory().Raise();
    EXPECT_EQ(progress->Current, 2);
    EXPECT_EQ(text->Text(), "x1");
}

TEST_F(ProgressKitTest, AStarShowsWhenTheShownFillPassesItsThresholdAndHidesBelowIt) {
    progress->Initialize(10);
    for (int i = 0; i < 7; ++i)
        progress->Increment();
    int shows = 0;
    bool wasShown = false;
    // Counts changes from hidden to shown, not frames on screen. It sees only the state at each
    // call, so call it after stepping.
    const auto watch = [&] {
        if (star->ActiveSelf() && !wasShown) ++shows;
        wasShown = star->ActiveSelf();
    };
    label->LerpToPercentage(); // 0 to 0.7 over a second
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        watch();
        // Star and fill must agree within the same frame, with the threshold itself counting as
        // reached.
        EXPECT_EQ(star->ActiveSelf(), label->Shown() >= 0.5f) << label->Shown();
    }
    // Together with the 30 frames above this makes 70, or about 1.17 seconds, enough for the fill
    // to settle.
    Frames(40);
    watch();
    EXPECT_NEAR(label->Shown(), 0.7f, 1e-4f);
    EXPECT_NEAR(image->FillAmount(), 0.7f, 1e-4f);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(rating->Reached);

    // Again from empty: hidden at the first value below the threshold, shown again past it.
    label->LerpToFull();
    // One frame brings the new fill to about 1/60, far below 0.5.
    Frames(1);
    watch();
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_FALSE(rating->Reached);
    Frames(70);
    watch();
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_EQ(shows, 2);
}

} // namespace
