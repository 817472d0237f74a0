// Gem bursts on the interface: an opened chest's gems burst out and fly into the gem counter,
// which counts each as it lands, so what is counted is exactly what flew.
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/Rewards.h"
#include "economy/UI_Attractor.h"
#include "economy/UI_Currency.h"
#include "economy/UI_GemParticles.h"
#include "economy/UI_GemReward.h"
#include "economy/UI_GemRewardParticleResponse.h"
#include "economy/UI_ParticleAttract.h"
#include "economy/UI_SilhouetteGems.h"
#include "meta/UI_UnlockableSilhouette.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Morvane;

namespace {

// All bursts share one particle system, one attractor and one counter. The tests compare the
// counter's target, which is the balance less what is still in the air, with the balance itself.
class GemBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetSettings(&settings);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        rewards = &managers.AddComponent<Rewards>();
        std::vector<GemReward> templates;
        // The upper bound is excluded, so every reward is exactly 10 and no test depends on
        // chance.
        for (int i = 0; i < Rewards::COUNT; ++i)
            templates.emplace_back(10, 11);
        rewards->SetAwards(std::move(templates));

        Engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::UiCanvas>();
        root = &Engine::AddElement(canvasObject, "Room").Object();
        // The counter in the top-right corner, the burst low in the middle.
        Engine::RectTransform& icon = Engine::AddElement(*root, "GemsIcon");
        // Both anchors are the corner itself, and the offset moves the icon 100 units in from each
        // edge.
        icon.SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
        icon.anchoredPosition = {-100.0f, -100.0f};
        icon.size = glm::vec2(80.0f);
        // The attractor sits on the icon, so the icon's place is where the particles are drawn to.
        attractor = &icon.Object().AddComponent<UI_Attractor>();
        Engine::SceneObject& countObject = Engine::AddElement(*root, "GemsCount").Object();
        counter = &countObject.AddComponent<UI_Currency<CurrencyGems>>();
        counter->SetCurrency(gems);
        // Listens before the scene starts, so the first value shown is recorded too.
        counter->OnUpdated().Add([this](float shown) { counted.push_back(static_cast<int>(shown)); });
        Engine::RectTransform& from = Engine::AddElement(*root, "Burst");
        from.SetAnchors(glm::vec2(0.5f, 0.3f), glm::vec2(0.5f, 0.3f));
        from.size = glm::vec2(100.0f);
        particles = &from.Object().AddComponent<UI_GemParticles>();
        particles->SetLook(root, nullptr);
        scene.Start();
        Frames(1);
    }
    // Counts the frames after each step, so a callback running inside a step still sees the number
    // of the step before.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(1.0f / 60);
            ++frame;
        }
    }
    // Nothing recorded reads as -1, which no balance can equal.
    int Shown() const { return counted.empty() ? -1 : counted.back(); }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    Rewards* rewards = nullptr;
    Engine::SceneObject* root = nullptr;
    UI_Attractor* attractor = nullptr;
    UI_Currency<CurrencyGems>* counter = nullptr;
    UI_GemParticles* particles = nullptr;
    std::vector<int> counted;
    int frame = 0;
};

TEST_F(GemBurstTest, GemsFlownEqualGemsCountedForAChestAsEachParticleLands) {
    // Fewer gems than particles, about as many, and many more: each burst lands its amount whole.
    for (const int amount : {3, 14, 250}) {
        SCOPED_TRACE(amount);
        // A range one wide makes the prize exactly this amount. The Initialize after it deals a
        // new room, so slot 0 can be opened again in each pass.
        rewards->SetAwards(std::vector<GemReward>(Rewards::COUNT, GemReward(amount, amount + 1)));
        rewards->Initialize();
        Engine::SceneObject& chestObject = Engine::AddElement(*root, "Chest").Object();
        UI_Button& button = chestObject.AddComponent<UI_Button>();
        Engine::SceneObject& shut = Engine::AddElement(chestObject, "Shut").Object();
        Engine::SceneObject& open = Engine::AddElement(chestObject, "Open").Object();
        UI_GemReward& chest = chestObject.AddComponent<UI_GemReward>();
        chest.SetParts(&button, &shut, &open, nullptr);
        UI_GemRewardParticleResponse& burst = chestObject.AddComponent<UI_GemRewardParticleResponse>();
        // The response is given its particles, target, counter and chest before the chest is used,
        // so it is already listening when the chest opens.
        burst.SetParticles(particles);
        burst.SetAttractor(attractor);
        burst.SetCounter(counter);
        burst.SetReward(&chest);
        chest.Prepare(rewards, 0, false, {});
        keys->SetAndInvoke(1);
        // The balance carries over from pass to pass: the passes start at 0, 3 and 17.
        const int before = gems->Currency();

        chest.Check();
        EXPECT_EQ(gems->Currency(), before + amount) << "paid at once";
        // The payment is already in the balance, but the response has the counter hold it back;
        // otherwise the number would jump before any gem has flown.
        EXPECT_EQ(counter->Target(), before) << "the counter waits for the gems to arrive";
        ASSERT_FALSE(counted.empty());
        EXPECT_EQ(Shown(), before) << "shown by the end of the frame of the payment";
        // From here on only values shown because of landing gems are recorded.
        counted.clear();
        Frames(40); // the chest opens and bursts; the particles hang in the air
        EXPECT_EQ(particles->ParticleCount(), particles->_count);
        EXPECT_EQ(counter->Target(), before);
        // Two more seconds let every particle land. Caught must equal the particle count even for
        // 3 gems, when there are fewer gems than particles and some carry nothing.
        Frames(120);
        EXPECT_FALSE(particles->IsAlive());
        EXPECT_EQ(burst.Caught(), particles->_count) << "every particle reached the counter";
        EXPECT_EQ(counter->Held(), 0);
        EXPECT_EQ(Shown(), gems->Currency()) << "gems counted equal gems flown";
        // Counted up step by step, never past the balance, never down.
        ASSERT_FALSE(counted.empty());
        for (std::size_t i = 1; i < counted.size(); ++i)
            EXPECT_GE(counted[i], counted[i - 1]);
        EXPECT_LT(counted.front(), before + amount) << "not all at once";
        // Removes this chest and its response before the next pass, as the particles and the
        // counter are used again by the next one.
        scene.Destroy(chestObject);
        Frames(1);
    }
}

TEST_F(GemBurstTest, TheCompletionRunsOnTheFrameAfterTheFirstEmptyOneAndAStoppedBurstLandsAtOnce) {
    UI_ParticleAttract& burst = root->AddComponent<UI_ParticleAttract>();
    burst.SetParticles(particles);
    burst.SetAttractor(attractor);
    burst.SetCounter(counter);
    gems->IncreaseAndInvoke(40);
    // Called after the payment, this holds the 40 back again, so the target returns to 0 until the
    // particles land.
    burst.Carry(40);
    EXPECT_EQ(counter->Target(), 0);
    int overAt = -1, emptyAt = -1;
    burst.Play(0.3f, [&] { overAt = frame; });
    // The limit of 300 frames ends the loop if the completion never runs; overAt then stays -1 and
    // the check below fails.
    for (int i = 0; i < 300 && overAt < 0; ++i) {
        Frames(1);
        if (emptyAt < 0 && !particles->IsAlive()) emptyAt = frame;
    }
    ASSERT_GE(emptyAt, 0);
    // The two numbers are taken at different moments: emptyAt after a step has been counted,
    // overAt inside a step not yet counted. If the particles are gone after step 50, emptyAt is
    // 50, and an overAt of 51 means the callback ran during step 52. Moving the counting in Frames
    // would change this relation.
    EXPECT_EQ(overAt, emptyAt + 1);
    EXPECT_EQ(counter->Target(), 40);

    // Hidden mid-flight: the particles go, and what they carried is counted at once.
    gems->IncreaseAndInvoke(25);
    burst.Carry(25);
    burst.Play(0.1f);
    // Twelve frames are 0.2 seconds, long enough for the burst to be under way and too short for
    // it to end.
    Frames(12);
    ASSERT_TRUE(particles->IsAlive());
    // No frame runs between this and the checks, so hiding itself must release the held 25. The
    // target becomes 40 + 25 = 65, and the attraction is idle again.
    root->SetActive(false);
    EXPECT_EQ(counter->Held(), 0);
    EXPECT_EQ(counter->Target(), 65);
    EXPECT_EQ(burst.CurrentState(), GemAttraction::State::Idle);
}

TEST_F(GemBurstTest, GemsFlyingIntoASilhouetteFillItByTheirShareEach) {
    // The silhouette sits where the counter's icon is; 20 gems of a 100-gem price are a fifth.
    Engine::SceneObject& card = attractor->Object();
    UI_UnlockableSilhouette& silhouette = card.AddComponent<UI_UnlockableSilhouette>();
    silhouette._attractor = attractor;
    silhouette._image = &Engine::AddElement(card, "Fill").Object().AddComponent<Engine::Image>();
    silhouette._text = &Engine::AddElement(card, "Percent").Object().AddComponent<TextLabel>();
    auto wolf = std::make_shared<Unlockable>("wolf", "Wolf");
    wolf->overrideRarityPrice = true;
    // Playing 20 gems against this price gives 20 / 100 = 0.2. Shared among the ten particles set
    // below, each one adds 0.02.
    wolf->price = 100;
    silhouette.Unlockable = wolf;
    silhouette.SetPercentage(0.0f);

    UI_SilhouetteGems& burst = particles->Object().AddComponent<UI_SilhouetteGems>();
    UI_ParticleAttract& attraction = particles->Object().AddComponent<UI_ParticleAttract>();
    // Only the particles are bound here; Play passes on the target and sets the catch distance.
    attraction.SetParticles(particles);
    burst._attraction = &attraction;
    particles->_count = 10;
    burst.Play(&silhouette, 20);
    // The whole share is known as soon as Play returns, while the silhouette itself fills only as
    // gems land.
    EXPECT_FLOAT_EQ(burst.Percentage(), 0.2f);
    EXPECT_EQ(attraction._catchDistance, UI_SilhouetteGems::CATCH_DISTANCE);

    float last = 0.0f;
    // Play must leave the idle state at once, or this loop would end before its first frame.
    for (int i = 0; i < 300 && attraction.CurrentState() != GemAttraction::State::Idle; ++i) {
        Frames(1);
        // Several gems may land in one frame, so the gain is measured in shares of 0.02 and must
        // be a whole number: a gain of 0.06 is three gems.
        const float steps = (silhouette.Percentage() - last) / 0.02f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "each caught gem adds 0.02";
        last = silhouette.Percentage();
    }
    EXPECT_EQ(attraction.Caught(), 10);
    EXPECT_NEAR(silhouette.Percentage(), 0.2f, 1e-5f);
    EXPECT_EQ(silhouette._text->Text(), "20%");

    // Into a bare attractor: nothing to fill, the share is the one given.
    burst.Play(attractor, 0.5f);
    EXPECT_FLOAT_EQ(burst.Percentage(), 0.5f);
    Frames(200);
    // The attractor is on the same object as the silhouette, yet a burst aimed at the attractor
    // alone must leave the silhouette at 20 percent.
    EXPECT_NEAR(silhouette.Percentage(), 0.2f, 1e-5f);
}

} // namespace
