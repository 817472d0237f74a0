// The shipped levels played by the autoplay: what a frame of the game costs headless, timed apart
// for frames of the ride, of a fight and of the boss duel (each timed frame is one of its kind; the
// frames between, and the bot's input before each, are played with the clock paused), and what building the window's draw list of a
// riding frame costs (without GL, which the driver does).
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/FightingState.h"
#include "combat/LevelBossPhase.h"
#include "combat/MovementState.h"
#include "combat/Switchable.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/States.h"
#include "platform/core/Scene.h"
#include "platform/render/SceneDrawList.h"
#include "platform/settings/MemorySettings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

std::filesystem::path SourceAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

// A game scene of the shipped assets, played by the autoplay for `seconds` from the start.
struct RidingGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    std::unique_ptr<Morvane::AssetLibrary> assets;
    Morvane::AutoplayBot bot;
    bool ready = false;

    explicit RidingGame(float seconds) {
        std::ostringstream err;
        assets = Morvane::AssetCheck::LoadOrReport(SourceAssets(), err);
        if (!assets) return;
        scene.SetSettings(&settings);
        scene.GetRandom().Seed(1);
        Morvane::GameScene::InitializeAtGameStart(settings);
        Morvane::GameScene::Options options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        Morvane::GameScene::Build(scene, *assets, options);
        scene.Start();
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            Step();
        ready = true;
    }
    void Step() {
        bot.BeforeFrame(scene);
        scene.Step(1.0f / 60.0f);
    }

    enum class Kind { Riding, Fighting, Duel, Other };
    // What the next frame plays: the rider on the course, in a fight, or the boss duel.
    static Kind Next() {
        const Morvane::LevelSequence* sequence = Morvane::LevelSequence::Instance();
        const Morvane::Phase* phase = sequence ? sequence->Current() : nullptr;
        if (dynamic_cast<const Morvane::LevelBossPhase*>(phase)) return Kind::Duel;
        if (!dynamic_cast<const Morvane::MainPhase*>(phase)) return Kind::Other;
        const Morvane::Characters* roster = Morvane::Characters::Instance();
        const Morvane::Switchable* rider = roster ? roster->Current() : nullptr;
        const Morvane::Character* character = rider ? rider->GetCharacter() : nullptr;
        const Morvane::States* states = character ? character->GetStates() : nullptr;
        const Morvane::State* state = states ? states->Current() : nullptr;
        if (dynamic_cast<const Morvane::FightingState*>(state)) return Kind::Fighting;
        if (dynamic_cast<const Morvane::MovementState*>(state)) return Kind::Riding;
        return Kind::Other;
    }
    // Plays on (untimed) to the next frame of `kind`; false when none comes within ten minutes.
    bool PlayTo(Kind kind) {
        for (int frame = 0; frame < 36000; ++frame) {
            if (Next() == kind) return true;
            Step();
        }
        return false;
    }
};

void TimeFramesOf(benchmark::State& state, RidingGame::Kind kind) {
    RidingGame game(0.0f);
    if (!game.ready) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool found = game.PlayTo(kind);
        if (found) game.bot.BeforeFrame(game.scene); // the player's input: no part of the game's step
        state.ResumeTiming();
        if (!found) {
            state.SkipWithError("the run has no more frames of this kind");
            break;
        }
        game.scene.Step(1.0f / 60.0f);
    }
}

void BM_GameFrameInAFight(benchmark::State& state) {
    TimeFramesOf(state, RidingGame::Kind::Fighting);
}
BENCHMARK(BM_GameFrameInAFight)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_GameFrameInTheDuel(benchmark::State& state) {
    TimeFramesOf(state, RidingGame::Kind::Duel);
}
BENCHMARK(BM_GameFrameInTheDuel)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_GameFrameWhileRiding(benchmark::State& state) {
    TimeFramesOf(state, RidingGame::Kind::Riding);
}
BENCHMARK(BM_GameFrameWhileRiding)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_DrawListOfARidingFrame(benchmark::State& state) {
    RidingGame game(5.0f);
    if (!game.ready) {
        state.SkipWithError("the shipped assets do not load");
        return;
    }
    Engine::SceneDrawList list;
    list.Build(game.scene, 540, 960);
    for (auto _ : state) {
        list.Build(game.scene, 540, 960);
        benchmark::DoNotOptimize(list.Opaque().data());
    }
    state.counters["meshes"] = static_cast<double>(list.Opaque().size() + list.Translucent().size());
}
BENCHMARK(BM_DrawListOfARidingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
