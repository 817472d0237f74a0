// A tap level built by the level builder and ridden to its end: the finale's run, its stop point
// and its pay-out, with the game's rider.
#include "combat/RiderScene.h"
#include "level/LevelFixtures.h"

#include "combat/LevelBossSpawn.h"
#include "economy/CurrencyGems.h"
#include "flow/Level.h"
#include "level/TapRoad.h"
#include "level/TapRoads.h"

#include <functional>

using namespace Morvane;
using namespace RiderTesting;

namespace {

class TapFinaleTest : public RiderScene {
protected:
    std::shared_ptr<Level> level = std::make_shared<Level>();
    std::shared_ptr<Engine::Template> defaultRider = std::make_shared<Engine::Template>(
        "Rider", [this](Engine::SceneObject& root) { BuildRider(root, 30); });
    CurrencyGems* gems = nullptr;
    bool withBoss = true;

    // The level template: a path along z to 100, one road without encounters, five markers 4
    // apart beyond the path's end (z 104 to 120) showing 10 to 50, the run stopping half way
    // (z 112, 30 gems), and the boss beyond them.
    void MakeLevel() {
        level->SetPrefab(std::make_shared<Engine::Template>("Lagoon", [this](Engine::SceneObject& root) {
            Engine::Scene& s = root.GetScene();
            LevelFixtures::BuildLevel(root, 1);
            Engine::SceneObject& finale = s.CreateObject("TapRoads", &root);
            finale.SetLocalPosition({0, 0, 100});
            auto& tap = finale.AddComponent<TapRoads>();
            tap.SetMinMax(TapRoadsMinMax(10, 50));
            tap.SetPercentage(0.5f);
            for (int i = 1; i <= 5; ++i) {
                Engine::SceneObject& marker = s.CreateObject("TapRoad " + std::to_string(i), &finale);
                marker.SetLocalPosition({0, 0, 4.0f * static_cast<float>(i)});
                marker.AddComponent<TapRoad>();
            }
            if (withBoss) {
                Engine::SceneObject& boss = s.CreateObject("Boss", &root);
                boss.SetLocalPosition({0, 0, 130});
                boss.AddComponent<LevelBossSpawn>();
            }
        }));
        level->Initialize(0, false);
    }

    // The level begins as the sequence begins it, and the player starts riding.
    void BeginLevel() {
        Build();
        MakeLevel();
        gems = &scene.CreateObject("Gems").AddComponent<CurrencyGems>();
        builder->SetDefault(defaultRider);
        scene.Start();
        builder->Begin(level, *sequence);
        rider = Rider::Of(*roster->Current());
        sequence->SetState<MainPhase>();
    }

    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            scene.Step(kStep);
        }
        return done();
    }
    const TapRoads& Finale() const { return *builder->LevelInstantiated()->TapRoads(); }
    float Z() const { return rider.character->Object().Position().z; }
};

} // namespace

TEST_F(TapFinaleTest, TheEndOfThePathStartsTheRunWhichStopsAtTheSetPointBeforeTheBoss) {
    BeginLevel();
    ASSERT_EQ(builder->LevelInstantiated()->LevelType(), LevelType::Tap);
    EXPECT_EQ(Finale().Data.Gems, 30);

    ASSERT_TRUE(StepUntil([&] { return rider.In<TapState>(); }, 25.0f)) << "the path's end starts the finale";
    EXPECT_NEAR(Z(), 100.0f, 1.5f) << "at the end of the path";
    ASSERT_TRUE(StepUntil([&] { return !rider.In<TapState>(); }, 7.0f));
    EXPECT_TRUE(rider.In<LevelBossState>()) << "then the boss";
    EXPECT_NEAR(Z(), 112.0f, 1e-3f) << "the run stops at the set point";
    EXPECT_EQ(gems->Currency(), 0) << "nothing is paid before the level is won";

    rider.character->Victory(true, true); // the duel won
    EXPECT_EQ(gems->Currency(), 30);
    rider.character->Idle();
    rider.character->Victory(false, false); // a later celebration pays nothing more
    EXPECT_EQ(gems->Currency(), 30);
}

TEST_F(TapFinaleTest, ALevelBuiltAgainBeforeTheWinPaysNothing) {
    BeginLevel();
    ASSERT_TRUE(StepUntil([&] { return rider.In<LevelBossState>(); }, 35.0f));
    builder->Begin(level, *sequence); // retry: a fresh instance of the level
    rider.character->Victory(true, true);
    EXPECT_EQ(gems->Currency(), 0);
}

TEST_F(TapFinaleTest, WithoutABossTheFinaleItselfIsTheVictory) {
    withBoss = false;
    BeginLevel();
    ASSERT_TRUE(StepUntil([&] { return rider.In<VictoryState>(); }, 35.0f));
    EXPECT_NEAR(Z(), 112.0f, 1e-3f);
    EXPECT_EQ(gems->Currency(), 30);
    EXPECT_EQ(rider.character->LevelBossCalls(), 0);
    EXPECT_TRUE(PhaseIs<VictoryPhase>());
}
