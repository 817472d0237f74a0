/*
 * Checks how hits, health and death act on each other and how the flash, scale, sound and shake
 * responses follow them. The fixture wires one fighter: `Hit` sends damage through the damageable,
 * the health subtracts it and the death watches the result, while counters record the
 * announcements. Tests call `scene.Start()` themselves, which lets them add components first. A
 * second fixture adds a renderer with a colour flash, checked against blends worked out by hand.
 * `Health::Changeable` and `CountingSound::plays` are static and outlive a test, so the fixture
 * resets both.
 */
#include "combat/Health.h"
#include "combat/Damageable.h"
#include "combat/DamagedAnimatorResponse.h"
#include "combat/DamagedMaterialResponse.h"
#include "combat/DamagedScaleResponse.h"
#include "combat/DamagedShakeResponse.h"
#include "combat/DamagedSoundResponse.h"
#include "combat/Death.h"
#include "combat/DelayMaterialResponse.h"
#include "combat/MonsterEncounter.h"
#include "combat/OnDeathShakeResponse.h"
#include "combat/OnDeathSoundResponse.h"
#include "flow/IPlayable.h"
#include "flow/ObjectPools.h"
#include "flow/Poolable.h"
#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/Haptics.h"
#include "platform/settings/MemorySettings.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Morvane;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A pooled sound that counts its plays.
class CountingSound : public Poolable, public IPlayable {
public:
    void Play() override { ++plays; }
    // Static because the pool creates the sounds and the tests hold none of them; the count covers
    // every copy.
    static inline int plays = 0;
};

// A fighter's life as its template wires it: the damageable, the health that takes its hits and
// the death that watches the health, with a large and a small hit effect.
struct HealthTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::SceneObject& fighter = scene.CreateObject("Fighter");
    Health* health = nullptr;
    Damageable* damageable = nullptr;
    Death* death = nullptr;
    Engine::ParticleSystem* large = nullptr;
    Engine::ParticleSystem* small = nullptr;
    int updates = 0;
    int deaths = 0;
    std::vector<int> hits;

    HealthTest() {
        scene.SetSettings(&settings);
        Engine::ParticleSystemDesc quiet;
        // Keeps the effects silent until a hit starts one.
        quiet.playOnAwake = false;
        large = &scene.CreateObject("Large", &fighter).AddComponent<Engine::ParticleSystem>(quiet);
        small = &scene.CreateObject("Small", &fighter).AddComponent<Engine::ParticleSystem>(quiet);
        health = &fighter.AddComponent<Health>();
        damageable = &fighter.AddComponent<Damageable>();
        damageable->SetLarge(large);
        damageable->SetSmall(small);
        health->SetDamageable(damageable);
        death = &fighter.AddComponent<Death>();
        health->OnUpdated().Add([this](Health&) { ++updates; });
        death->OnDeath().Add([this] { ++deaths; });
        // During this event the amount is read with `Current()`; after the hit the tests find it
        // in `Previous()`.
        damageable->OnDamaged().Add([this](Damageable& d) { hits.push_back(d.Current()); });
        CountingSound::plays = 0;
    }
    // The flag is shared by every health, so left false it would block damage in the tests that
    // follow.
    ~HealthTest() override { Health::Changeable = true; }

    // A hit lands during a frame, so effects started by it see that frame's time.
    void Hit(int amount) {
        // Before the first frame the delta time is 0, so the first hit runs one step; later hits
        // land in the frame stepped last. The flash tests rely on this, reading the first blend
        // straight after `Hit`.
        if (scene.GetTime().DeltaTime() <= 0.0f) Steps(1);
        damageable->Damage(amount, {1, 2, 3});
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
};

} // namespace

TEST_F(HealthTest, AHitPlaysItsSizesEffectWhereItLandsAndTakesItsAmount) {
    scene.Start();
    struct Case {
        int amount;
        bool large;
        int health;
    };
    // The rows share one fighter and add up: 30 - 1 = 29, 29 - 2 = 27, 27 - 0 = 27, 27 - 10 = 17.
    // An amount of 2 already plays the large effect, and a hit of 0 still plays the small one.
    const Case table[] = {{1, false, 29}, {2, true, 27}, {0, false, 27}, {10, true, 17}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.amount);
        // Clears what the row before left playing, so the checks see this row's effect alone.
        large->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
        small->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
        Hit(c.amount);
        Engine::ParticleSystem* played = c.large ? large : small;
        EXPECT_TRUE(played->IsPlaying());
        EXPECT_FALSE((c.large ? small : large)->IsPlaying());
        EXPECT_EQ(played->Object().Position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(health->Current(), c.health);
        EXPECT_EQ(damageable->Previous(), c.amount);
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 2, 0, 10})) << "every hit is announced, a hit of 0 too";
    EXPECT_EQ(deaths, 0);
}

TEST_F(HealthTest, HitPointsStayWithinZeroAndTheMaximum) {
    scene.Start();
    struct Case {
        const char* what;
        void (*change)(Health&);
        int current;
        int previous;
    };
    // Each row starts from 30, and results are held between 0 and 100. In plain `int` arithmetic
    // the last two rows would overflow, since 30 - INT_MIN and 30 + INT_MAX both exceed the
    // largest value; the expected result is still 100.
    const Case table[] = {
        {"SetHealth(150)", [](Health& h) { h.SetHealth(150); }, 100, 30},
        {"SetHealth(-5)", [](Health& h) { h.SetHealth(-5); }, 0, 30},
        {"Increase to above the default", [](Health& h) { h.Increase(40); }, 70, 30},
        {"Damage the largest amount", [](Health& h) { h.Damage(INT_MAX); }, 0, 30},
        {"Damage the most negative amount", [](Health& h) { h.Damage(INT_MIN); }, 100, 30},
        {"Increase the largest amount", [](Health& h) { h.Increase(INT_MAX); }, 100, 30},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        health->SetDefault();
        c.change(*health);
        EXPECT_EQ(health->Current(), c.current);
        EXPECT_EQ(health->Previous(), c.previous);
        EXPECT_FLOAT_EQ(health->PreviousPercentage(), 1.0f);
        // The fraction is taken of the default 30, not of the maximum 100, and is capped at 1, so
        // 70 hit points read as 1.
        EXPECT_FLOAT_EQ(health->GetPercentage(), std::min(c.current / 30.0f, 1.0f));
    }
    health->SetDefaultHealth(0);
    EXPECT_FLOAT_EQ(health->GetPercentage(), 0.0f) << "no default, no fraction";
}

TEST_F(HealthTest, DeathFollowsTheHitPointsOnEveryUpdate) {
    scene.Start();
    // 30 - 25 leaves 5 and the fighter lives; the second hit would reach -20 and stops at 0.
    Hit(25);
    EXPECT_FALSE(death->Dead());
    Hit(25);
    EXPECT_TRUE(death->Dead());
    EXPECT_EQ(health->Current(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(damageable->CanDamage());

    // At 0 the health ignores its damageable; direct changes still apply and report death again.
    const int updatesAtDeath = updates;
    Hit(5);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_EQ(deaths, 1);
    // Both calls leave the value at 0, yet each reports a death, which takes the count from 1 to
    // 3. Listeners to `OnDeath` have to cope with repeats.
    health->Damage(5);
    health->SetHealth(0);
    EXPECT_EQ(deaths, 3);

    health->SetHealth(10);
    EXPECT_FALSE(death->Dead()) << "alive again";
    EXPECT_TRUE(damageable->CanDamage());
    health->SetHealth(0);
    damageable->SetIsCPI(true);
    EXPECT_TRUE(damageable->CanDamage()) << "presentation mode is hit even when dead";
}

TEST_F(HealthTest, BlockedChangesLeaveEveryHealthAsItIs) {
    scene.Start();
    Hit(10);
    Health::Changeable = false;
    const int before = updates;
    // A hit and three direct changes are tried, and the value stays at 30 - 10 = 20.
    Hit(10);
    health->Increase(5);
    health->SetDefault();
    health->Damage(3);
    EXPECT_EQ(health->Current(), 20);
    EXPECT_EQ(updates, before) << "no OnUpdated while blocked";

    // A fighter made while changes are blocked still starts with its hit points.
    auto& late = scene.CreateObject("Late").AddComponent<Health>();
    EXPECT_EQ(late.Current(), 30);
}

TEST_F(HealthTest, ASwapCopiesTheHitPointsWithoutAnnouncingThem) {
    scene.Start();
    auto& other = scene.CreateObject("Other").AddComponent<Health>();
    other.SetDefaultHealth(60);
    other.SetDefault();
    Hit(18);
    const int before = updates;
    // The copy replaces 60 with 30 - 18 = 12. The number itself is taken over, not the share of
    // the default, which would have given 24.
    other.Initialize(*health);
    EXPECT_EQ(other.Current(), 12);
    EXPECT_EQ(updates, before);
}

TEST_F(HealthTest, ADisabledHealthTakesNoHits) {
    scene.Start();
    health->SetEnabled(false);
    Hit(10);
    EXPECT_EQ(health->Current(), 30);
    health->SetEnabled(true);
    // Ending on 20 and not 10 shows that the hit received while disabled was dropped, not saved
    // up.
    Hit(10);
    EXPECT_EQ(health->Current(), 20);
}

namespace {

// The flash's renderer and the response on the fighter, with a linear-ramp settings asset.
struct FlashTest : HealthTest {
    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Skin");
    Engine::Renderer* renderer = nullptr;
    DamagedMaterialResponse* flash = nullptr;
    std::shared_ptr<ColorAnimationSettings> colors = std::make_shared<ColorAnimationSettings>();
    std::vector<glm::vec4> applied;

    FlashTest() {
        material->Properties().SetColor("_BaseColor", {0.2f, 0.4f, 0.6f, 1.0f});
        Engine::SceneObject& model = scene.CreateObject("Model", &fighter);
        renderer = &model.AddComponent<Engine::Renderer>(material);
        colors->From = {1.0f, 0.5f, 0.0f, 1.0f};
        colors->Duration = 0.5f;
        flash = &model.AddComponent<DamagedMaterialResponse>();
        flash->SetSettings(colors);
    }
    glm::vec4 Emission() const {
        return renderer->GetColor(DamagedMaterialResponse::PROPERTY_EMISSION_ID(), {});
    }
    // Steps, noting each frame's override colour.
    void Record(int frames, int property) {
        for (int i = 0; i < frames; ++i) {
            // Read before the step, so entry 0 is the state right after the hit. The fallback of
            // -1 lies outside the flash's colours, so a frame without an override would stand out.
            applied.push_back(renderer->GetColor(property, {-1, -1, -1, -1}));
            Steps(1);
        }
    }
};

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " channel " << i;
}

} // namespace

TEST_F(FlashTest, AHitFlashesABrightEmissionBackToTheMaterialsColourOverTheDuration) {
    scene.Start();
    EXPECT_EQ(flash->StartingColor(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    Hit(1);
    // Average brightness 10: (1, 0.5, 0) averages 0.5, so k = 20. The first step is this frame:
    // step i (from 0) shows t = (i + 1) / 30.
    const glm::vec4 bright(20.0f, 10.0f, 0.0f, 1.0f);
    Record(40, DamagedMaterialResponse::PROPERTY_EMISSION_ID());
    ExpectColor(applied[0], glm::mix(bright, flash->StartingColor(), 1.0f / 30.0f), "first step");
    // The factor k scales red, green and blue but leaves alpha at 1. Half way from (20, 10, 0) to
    // (0.2, 0.4, 0.6) is (10.1, 5.2, 0.3).
    ExpectColor(applied[14], glm::mix(bright, flash->StartingColor(), 0.5f), "half way");
    ExpectColor(applied.back(), flash->StartingColor(), "ends on the curve's value just past 1");
    int changing = 0;
    // Entry 0 is at t = 1/30 and entry 29 at t = 1, which makes 29 changes; the bounds allow one
    // either way for rounding in the summed frame times.
    for (std::size_t i = 1; i < applied.size(); ++i)
        changing += applied[i] != applied[i - 1];
    EXPECT_GE(changing, 28);
    EXPECT_LE(changing, 30) << "colours change for about half a second";
    EXPECT_FALSE(flash->Flashing());
    // The flash goes through the renderer's own overrides, so the material, which other renderers
    // may share, must keep its colour.
    ExpectColor(material->Properties().GetColor("_BaseColor"), {0.2f, 0.4f, 0.6f, 1.0f}, "shared material");
}

TEST_F(FlashTest, WithoutIntensityTheBaseColourFlashesAlongTheCurve) {
    flash->SetIntensity(false);
    colors->AnimationCurve = [](float t) { return t * t; };
    scene.Start();
    Hit(1);
    Steps(14); // t = 15/30 after this many more steps
    const glm::vec4 base = renderer->GetColor(DamagedMaterialResponse::PROPERTY_COLOR_ID(), {});
    // At t = 0.5 the squared curve gives 0.25, so three quarters of `From` remain: (0.8, 0.475,
    // 0.15).
    ExpectColor(base, glm::mix(colors->From, flash->StartingColor(), 0.25f), "half way through, curve 0.25");
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasColor(DamagedMaterialResponse::PROPERTY_EMISSION_ID())) << "no emission";
}

TEST_F(FlashTest, AHitOnAHiddenModelStartsNoFlash) {
    scene.Start();
    // Only the model is hidden. The damageable sits on its parent and can still be hit, so it is
    // the response on the model that must not start.
    renderer->Object().SetActive(false);
    Hit(1);
    EXPECT_FALSE(flash->Flashing());
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(FlashTest, ABlackFlashOrAZeroDurationGivesNumbersNotNaN) {
    // Sets up two divisions by zero: the brightness factor divides by the average of `From`, and
    // the progress divides by the duration.
    colors->From = {0, 0, 0, 1};
    colors->Duration = 0.0f;
    scene.Start();
    Hit(1);
    const glm::vec4 color = Emission();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(color[i]));
    ExpectColor(color, flash->StartingColor(), "a flash of no length ends at once");
    EXPECT_FALSE(flash->Flashing());
}

TEST_F(FlashTest, TheStartDelayFlashesALockedMonsterForTheWholeDelay) {
    auto& encounter = scene.CreateObject("Encounter").AddComponent<MonsterEncounter>();
    // The response is given no reference to the encounter; its place below the encounter in the
    // hierarchy links the two.
    fighter.SetParent(&encounter.Object());
    auto& delayFlash = fighter.AddComponent<DelayMaterialResponse>();
    auto delaySettings = std::make_shared<ColorAnimationSettings>();
    delaySettings->From = {0.5f, 0.5f, 0.5f, 1.0f};
    delayFlash.SetSettings(delaySettings);
    scene.Start();
    Steps(1); // the delay is announced during a frame

    struct Case {
        bool unlocked;
        bool black;
        float k; // 0: no flash
    };
    // `From` averages 0.5, so k = 40 gives a brightness of 20 and k = -60 gives -30, far below
    // black. An unlocked monster gets no flash.
    const Case table[] = {{true, true, 0.0f}, {false, true, -60.0f}, {false, false, 40.0f}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.black);
        // Removes the colour left by the row before, so `Emission` reads this row's flash.
        renderer->ClearPropertyBlock();
        encounter.Unlocked = c.unlocked;
        delayFlash.SetBlack(c.black);
        encounter.OnDelay().Raise(2.5f);
        if (c.k == 0.0f) {
            EXPECT_FALSE(flash->Flashing());
            continue;
        }
        EXPECT_FLOAT_EQ(delaySettings->Duration, 2.5f) << "the settings take the delay";
        const glm::vec4 from(0.5f * c.k, 0.5f * c.k, 0.5f * c.k, 1.0f);
        ExpectColor(Emission(), glm::mix(from, flash->StartingColor(), kStep / 2.5f), "first step");
        // 2.5 s is 150 steps, and the announcement already used the first. After 148 more the
        // flash is at 149 and still runs; 3 more take it past the end with room for rounding.
        Steps(148);
        EXPECT_TRUE(flash->Flashing());
        Steps(3);
        EXPECT_FALSE(flash->Flashing()) << "over after the delay";
    }
}

TEST_F(HealthTest, HitAndDeathResponsesPlayTheirEffects) {
    Engine::SceneObject& rig = scene.CreateObject("Camera");
    auto& lens = scene.CreateObject("Lens", &rig).AddComponent<CameraShake>();
    scene.CreateObject("Shaker").AddComponent<CameraShaker>().SetShaker(&lens);
    auto preset = std::make_shared<ShakePreset>();
    auto& animator = fighter.AddComponent<Engine::Animator>();
    fighter.AddComponent<DamagedAnimatorResponse>().SetAnimation("hurt");
    fighter.AddComponent<DamagedShakeResponse>().SetPreset(preset);
    // Hit and death share this sound, so `plays` counts both: 1 after the hit, 2 after the death.
    const auto sound = std::make_shared<Engine::Template>(
        "Sound", [](Engine::SceneObject& root) { root.AddComponent<CountingSound>(); });
    fighter.AddComponent<DamagedSoundResponse>().SetDamaged(sound);
    fighter.AddComponent<OnDeathSoundResponse>().SetSound(sound);
    auto& deathShake = fighter.AddComponent<OnDeathShakeResponse>();
    deathShake.SetPreset(preset);
    scene.Start();
    Engine::Haptics& haptics = Engine::Haptics::Of(scene);

    Hit(10);
    EXPECT_TRUE(animator.IsTriggerSet("hurt"));
    EXPECT_EQ(haptics.PulseCount(), 1u);
    EXPECT_TRUE(lens.Shaking());
    EXPECT_EQ(CountingSound::plays, 1);

    // Lets the hit's shake run out; otherwise the shake checked after the death could be a remnant
    // of it.
    Steps(60);
    ASSERT_FALSE(lens.Shaking());
    fighter.GetComponent<DamagedShakeResponse>()->SetEnabled(false);
    // Changes the health directly, past the damageable, so no second hit mixes its responses with
    // those of the death.
    health->SetHealth(0);
    EXPECT_EQ(CountingSound::plays, 2) << "the death sound";
    EXPECT_TRUE(lens.Shaking()) << "the death shake";
    EXPECT_EQ(haptics.PulseCount(), 1u) << "a disabled response plays nothing";
}

TEST_F(HealthTest, TheHitPopIsAbsoluteOrRelativeToTheStartingScale) {
    fighter.SetLocalScale({2, 2, 2});
    auto pop = std::make_shared<Vector3AnimationSettings>();
    pop->From = {1.5f, 1.5f, 1.5f};
    pop->To = {1, 1, 1};
    pop->Duration = 0.25f;
    auto& response = fighter.AddComponent<DamagedScaleResponse>();
    response.SetSettings(pop);
    scene.Start();
    Hit(1);
    // The pop lasts 0.25 s, which is 15 steps, so 20 steps see it finished.
    Steps(20);
    EXPECT_EQ(fighter.LocalScale(), glm::vec3(1, 1, 1)) << "absolute scales";
    response.relative = true;
    Hit(1);
    // Relative values multiply the starting scale: 1.5 * 2 = 3, and one step of 15 along a
    // straight ramp towards 2 gives about 2.93. The fighter stands at scale 1 when this hit lands,
    // so measuring from its current scale would give no more than 1.5.
    EXPECT_GT(fighter.LocalScale().x, 2.9f);
    Steps(20);
    EXPECT_EQ(fighter.LocalScale(), glm::vec3(2, 2, 2)) << "relative to the scale it had when created";
}
