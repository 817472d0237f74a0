/*
 * Plays fights in a real scene and checks how the health bars and tap prompts fill, appear and go.
 * The fixture builds the interface displays and the monster's bar before the scene starts, and
 * hangs the rider's own bar on the rider afterwards. Tests then change health or raise fight
 * events, and read the image fills and active flags through the shared record of pointers. Each
 * test runs the display setup first, since those pointers start out null.
 */
#include "combat/FightScene.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "platform/ui/Image.h"
#include "ui/Popups.h"
#include "ui/UI_FighterDisplays.h"
#include "ui/UI_NumberLabel.h"
#include "ui/UI_WorldHealth.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Morvane;
using CombatTesting::FightScene;

namespace {

// The rider's interface bar and its world bar, both watching the current fighter.
struct Displays {
    Engine::Image* riderFill = nullptr;
    UI_Health* health = nullptr;
    Engine::SceneObject* worldCanvas = nullptr;
    Engine::Image* worldFill = nullptr;
    UI_CharacterWorldHealth* world = nullptr;
    Engine::SceneObject* enemyVisuals = nullptr;
    Engine::Image* enemyFill = nullptr;
    UI_Enemy* enemy = nullptr;
    Engine::SceneObject* tapFast = nullptr;
    Engine::SceneObject* finishHim = nullptr;
    UI_TapBattle* tapBattle = nullptr;
    Engine::SceneObject* monsterCanvas = nullptr;
    Engine::Image* monsterFill = nullptr;
    UI_MonsterWorldHealth* monsterBar = nullptr;
};

// The Filled type makes the fill amount decide how much of the image shows. Without a parent the
// object stands at the root of the scene.
Engine::Image& Fill(Engine::Scene& scene, const char* name, Engine::SceneObject* parent = nullptr) {
    Engine::Image& image = scene.CreateObject(name, parent).AddComponent<Engine::Image>();
    image.type = Engine::Image::Type::Filled;
    return image;
}

class CombatDisplaysTest : public FightScene {
protected:
    Displays d;

    // The interface displays, then the world bars on the rider and on the monster.
    void StartWithDisplays(const CombatTesting::EncounterOptions& options = {}) {
        // Build comes first and Start later, so the displays made in between are already in place
        // when the scene begins.
        Build(options);
        Engine::SceneObject& hud = scene.CreateObject("Hud");
        d.riderFill = &Fill(scene, "RiderFill", &hud);
        // The rider's interface bar reaches its image through this label, while the enemy's bar
        // further down is given its image directly.
        UI_SliderLabel& slider = hud.AddComponent<UI_SliderLabel>();
        slider.SetImage(d.riderFill);
        d.health = &scene.CreateObject("Health", &hud).AddComponent<UI_Health>();
        d.health->SetLabel(&slider);
        d.enemyVisuals = &scene.CreateObject("Enemy", &hud);
        d.enemyFill = &Fill(scene, "EnemyFill", d.enemyVisuals);
        d.enemy = &scene.CreateObject("EnemyBinder", &hud).AddComponent<UI_Enemy>();
        d.enemy->SetVisuals(d.enemyVisuals);
        d.enemy->SetImage(d.enemyFill);
        d.tapFast = &scene.CreateObject("TapFast", &hud);
        d.finishHim = &scene.CreateObject("FinishHim", &hud);
        d.tapBattle = &scene.CreateObject("TapBattle", &hud).AddComponent<UI_TapBattle>();
        d.tapBattle->SetPrompts(d.tapFast, d.finishHim);

        // The component sits on the parent and switches the canvas below it, so it stays active
        // itself while its canvas is off.
        Engine::SceneObject& monsterBarObject = scene.CreateObject("MonsterBar");
        d.monsterCanvas = &scene.CreateObject("Canvas", &monsterBarObject);
        d.monsterFill = &Fill(scene, "Fill", d.monsterCanvas);
        d.monsterBar = &monsterBarObject.AddComponent<UI_MonsterWorldHealth>();
        d.monsterBar->SetCanvas(d.monsterCanvas);
        d.monsterBar->SetImage(d.monsterFill);
        d.monsterBar->SetHealth(monsterHealth);
        d.monsterBar->SetEncounter(encounter);
        d.monsterBar->SetPopup(&d.monsterCanvas->AddComponent<TransformScalePopup>());

        Start(options, false);
        // Health is set to its maximum and refilled before the world bar is attached, so that bar
        // starts from full. With 100 hit points, amounts in the tests read as percentages: damage
        // of 30 leaves a fill of 0.7.
        Health& riderHealth = *rider->GetHealth();
        riderHealth.SetDefaultHealth(Health::MAX);
        riderHealth.SetDefault();
        Engine::SceneObject& barObject = scene.CreateObject("RiderBar", &rider->Object());
        d.worldCanvas = &scene.CreateObject("Canvas", &barObject);
        d.worldFill = &Fill(scene, "Fill", d.worldCanvas);
        d.world = &barObject.AddComponent<UI_CharacterWorldHealth>();
        d.world->SetCanvas(d.worldCanvas);
        d.world->SetImage(d.worldFill);
        d.world->SetHealth(&riderHealth);
        d.world->SetPopup(&d.worldCanvas->AddComponent<TransformScalePopup>());
        // One frame with everything attached, before a test changes anything.
        Steps(1);
    }
};

struct Change {
    enum Kind { Damage, Heal, Set } kind;
    // Points taken or given for Damage and Heal, but the new total for Set.
    int amount;
};

struct HealthCase {
    // Also serves as the gtest case name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    std::vector<Change> changes;
    float fill;      // both bars
    bool worldShown; // the world bar is up
};

// Found by gtest through the argument's namespace; failures then print the case's name instead of
// its raw bytes.
void PrintTo(const HealthCase& c, std::ostream* os) {
    *os << c.name;
}

struct HealthDisplayTest : CombatDisplaysTest, ::testing::WithParamInterface<HealthCase> {};

} // namespace

TEST_P(HealthDisplayTest, BarsFollowTheHitPoints) {
    const HealthCase& c = GetParam();
    StartWithDisplays();
    Health& health = *rider->GetHealth();
    for (const Change& change : c.changes) {
        if (change.kind == Change::Damage) health.Damage(change.amount);
        if (change.kind == Change::Heal) health.Increase(change.amount);
        if (change.kind == Change::Set) health.SetHealth(change.amount);
        // A frame after each change, so that changes reach the bars one by one and not as a single
        // jump.
        Steps(1);
    }
    EXPECT_FLOAT_EQ(d.riderFill->FillAmount(), c.fill);
    EXPECT_EQ(d.worldCanvas->ActiveSelf(), c.worldShown);
    // The world bar's fill is compared only while it is up; the interface bar was compared above
    // in either case.
    if (c.worldShown) {
        EXPECT_FLOAT_EQ(d.worldFill->FillAmount(), c.fill);
    }
}

// The totals behind the fills: 100 - 30 - 25 = 45 for HitsAdd, 90 + 50 held at 100 for
// HealPastFull, and 100 - 150 held at 0 for Overkill. Setting full health again does not bring up
// the world bar, but once a hit has raised it, healing back to full does not take it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthDisplayTest,
    ::testing::Values(HealthCase{"Untouched", {}, 1.0f, false},
                      HealthCase{"FullHealthSetAgain", {{Change::Set, 100}}, 1.0f, false},
                      HealthCase{"Hit", {{Change::Damage, 30}}, 0.7f, true},
                      HealthCase{"HitsAdd", {{Change::Damage, 30}, {Change::Damage, 25}}, 0.45f, true},
                      HealthCase{"HitThenHeal", {{Change::Damage, 30}, {Change::Heal, 10}}, 0.8f, true},
                      HealthCase{"HealPastFull", {{Change::Damage, 10}, {Change::Heal, 50}}, 1.0f, true},
                      HealthCase{"Overkill", {{Change::Damage, 150}}, 0.0f, true}),
    [](const ::testing::TestParamInfo<HealthCase>& info) { return info.param.name; });

TEST_F(CombatDisplaysTest, RiderWorldBarGoesFiveSecondsAfterItAppearedWhateverTheHitsSince) {
    StartWithDisplays();
    rider->GetHealth()->Damage(10);
    Steps(1);
    ASSERT_TRUE(d.world->Showing());
    // Stops half a second short of the bar's five seconds, so it must still be up after the loop.
    const int frames = static_cast<int>(4.5f / CombatTesting::kStep);
    for (int i = 0; i < frames; ++i) {
        // Hits go on through the whole wait; if they restarted the bar's time, it would still be
        // up at the later check.
        if (i % 20 == 0) rider->GetHealth()->Damage(1);
        Steps(1);
    }
    EXPECT_TRUE(d.world->Showing()) << "later hits keep it up until its time";
    // This makes 5.5 seconds since the bar appeared: its time has run out, and about half a second
    // is left for the shrink that ends with the canvas switched off.
    Steps(static_cast<int>(1.0f / CombatTesting::kStep));
    EXPECT_FALSE(d.world->Showing());
    EXPECT_FALSE(d.worldCanvas->ActiveSelf()) << "the shrink has ended";
}

TEST_F(CombatDisplaysTest, ResultScreensTakeTheWorldBarsAwayAtOnce) {
    StartWithDisplays();
    RideToEncounter();
    // The two bars come up for different reasons: the rider's because of this hit, the monster's
    // because the encounter began.
    rider->GetHealth()->Damage(10);
    Steps(2);
    ASSERT_TRUE(d.worldCanvas->ActiveSelf());
    ASSERT_TRUE(d.monsterCanvas->ActiveSelf());
    // No frame is stepped between raising an event and checking, so the bars have to go within the
    // event itself and not by a shrink.
    RewardsPhase::OnBeginGlobal().Raise();
    EXPECT_FALSE(d.worldCanvas->ActiveSelf());
    EXPECT_TRUE(d.monsterCanvas->ActiveSelf()) << "the chest room leaves the monster's bar";
    ReportPhase::OnBeginGlobal().Raise();
    EXPECT_FALSE(d.monsterCanvas->ActiveSelf());
}

TEST_F(CombatDisplaysTest, EnemyBarsFollowTheFoughtMonsterAndGoWhenItDies) {
    StartWithDisplays();
    EXPECT_FALSE(d.enemyVisuals->ActiveSelf());
    EXPECT_FALSE(d.monsterCanvas->ActiveSelf());
    RideToEncounter();
    Steps(1);
    EXPECT_TRUE(d.monsterCanvas->ActiveSelf()) << "the encounter's begin shows the monster's bar";
    // The length of the approach is not fixed here, so this waits up to 600 frames; the assertion
    // after it turns a timeout into a failure.
    for (int i = 0; i < 600 && !d.enemyVisuals->ActiveSelf(); ++i)
        Steps(1);
    ASSERT_TRUE(d.enemyVisuals->ActiveSelf()) << "the fight's begin shows the enemy bar";
    // Half in whole numbers, so 75 would lose 37. The bars are therefore compared with the
    // monster's own percentage and not with 0.5, and at once, without a frame between.
    monsterHealth->Damage(monsterHealth->Current() / 2);
    EXPECT_FLOAT_EQ(d.enemyFill->FillAmount(), monsterHealth->GetPercentage());
    EXPECT_FLOAT_EQ(d.monsterFill->FillAmount(), monsterHealth->GetPercentage());
    FightUntilMonsterDies();
    // A second for the bars to finish going after the death.
    Steps(static_cast<int>(1.0f / CombatTesting::kStep));
    EXPECT_FALSE(d.monsterCanvas->ActiveSelf());
    EXPECT_FALSE(d.enemyVisuals->ActiveSelf());
    EXPECT_FLOAT_EQ(d.enemyFill->FillAmount(), 1.0f) << "reset for the next fight";
}

namespace {
struct PromptCase {
    const char* name;
    int health; // of 100; at 0 the monster dies and its fight, with the tap battle, ends
    bool tapFast, finishHim;
};
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}
struct TapPromptTest : CombatDisplaysTest, ::testing::WithParamInterface<PromptCase> {};
} // namespace

TEST_P(TapPromptTest, TapBattlePromptsFollowTheMonstersHealth) {
    const PromptCase& c = GetParam();
    StartWithDisplays();
    RideToEncounter();
    // The monster gets the full 100 hit points, so the health in a case reads as a percentage.
    monsterHealth->SetDefaultHealth(Health::MAX);
    monsterHealth->SetDefault();
    // The event is raised by hand, so the tap battle begins without playing the fight up to it.
    Fighting().OnTapFightBegin().Raise(monster);
    EXPECT_TRUE(d.tapFast->ActiveSelf());
    monsterHealth->SetHealth(c.health);
    EXPECT_EQ(d.tapFast->ActiveSelf(), c.tapFast);
    EXPECT_EQ(d.finishHim->ActiveSelf(), c.finishHim);
    // For the Beaten case the tap battle is already over here, so a second end must leave both
    // prompts down.
    Fighting().OnTapFightEnd().Raise(monster);
    EXPECT_FALSE(d.tapFast->ActiveSelf());
    EXPECT_FALSE(d.finishHim->ActiveSelf());
    // Ten is low enough to bring up the finishing prompt during a tap battle, so its absence shows
    // that the display has stopped listening.
    monsterHealth->SetHealth(10);
    EXPECT_FALSE(d.finishHim->ActiveSelf()) << "no longer followed";
}

// Thirty and 25 stand on either side of the change: the finishing prompt is still down at 30 and
// up at exactly a quarter.
INSTANTIATE_TEST_SUITE_P(Cases, TapPromptTest,
                         ::testing::Values(PromptCase{"Full", 100, true, false},
                                           PromptCase{"Thirty", 30, true, false},
                                           PromptCase{"Quarter", 25, true, true},
                                           PromptCase{"One", 1, true, true},
                                           PromptCase{"Beaten", 0, false, false}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });
