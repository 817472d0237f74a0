/*
 * Plays levels of the handcrafted run over many seeds without a window and turns the outcomes into
 * a table. Run loads the assets once, calls PlayLevel for each seed of a level, hands those plays
 * to Summarise and prints the rows when the last level is done. A play has a scene and in-memory
 * settings of its own, so nothing stored in one reaches the next. Levels count from 0 in PlayLevel
 * and from 1 in the rows.
 */
#include "app/BalanceReport.h"

#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/LevelResults.h"
#include "combat/Character.h"
#include "combat/DyingState.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/HealthChanges.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/State.h"
#include "flow/StateChanges.h"
#include "flow/States.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/front/HeadlessRunner.h"
#include "platform/settings/MemorySettings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <typeinfo>

namespace Morvane {

namespace {
// Game seconds a level may take before it counts as stuck.
constexpr double BALANCE_LEVEL_LIMIT = 600.0;

// Mean and standard deviation of the values `get` reads off the plays.
template <typename Get>
std::pair<double, double> MeanSpread(const std::vector<BalanceReport::Play>& plays, Get get) {
    // Without this, no plays would mean dividing zero by zero, and the row would show NaN.
    if (plays.empty()) return {0.0, 0.0};
    double sum = 0.0;
    for (const BalanceReport::Play& play : plays)
        sum += get(play);
    const double mean = sum / static_cast<double>(plays.size());
    double squares = 0.0;
    for (const BalanceReport::Play& play : plays)
        squares += (get(play) - mean) * (get(play) - mean);
    // The squares are divided by the number of plays, not by one less: 2, 4 and 6 give mean 4,
    // squares 8 and a spread of about 1.63. A single play has spread 0.
    return {mean, std::sqrt(squares / static_cast<double>(plays.size()))};
}
} // namespace

// The parser keeps references to the fields of options, so options must outlive the parsing. The
// defaults shown in the help are read from it here.
CLI::App* BalanceReport::Add(CLI::App& app, Options& options) {
    CLI::App* balance = app.add_subcommand(
        "balance", "Play each handcrafted level over many seeds with the autoplay bot and print one row per "
                   "level: win rate, gems and keys (mean and spread), time, and deaths by where");
    balance->add_option("--seeds", options.seeds, "Plays per level, one per seed from 1")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    balance->add_option("--levels", options.levels, "The first N levels of the handcrafted run (0: all)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    balance
        ->add_option("--skill", options.skill,
                     "The bot's skill, from 0 (a first-time player: slow reactions, loose steering, slow "
                     "taps) to 1 (the full bot)")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    balance->add_option("--assets", options.assets, "Assets folder")->capture_default_str();
    return balance;
}

BalanceReport::Play BalanceReport::PlayLevel(const AssetLibrary& assets, int index, std::uint64_t seed,
                                             float skill, float dt) {
    // A fresh game on an empty save, begun at the level: its number shows as in the run.
    Engine::MemorySettings settings;
    // Both values must be stored before the game is initialised and built from these settings, or
    // the play would not begin at this level.
    settings.SetInt(LevelManager::CURRENT_LEVEL_INDEX_NAME, index);
    settings.SetInt(LevelManager::HOW_MANY_LEVELS_NAME, index);
    // Declared after the settings it points to, so it is destroyed before them.
    Engine::Scene scene;
    scene.SetSettings(&settings);
    scene.GetRandom().Seed(seed);
    GameScene::InitializeAtGameStart(settings);
    const GameScene game = GameScene::Build(scene, assets);
    LevelResults& results = *game.Results();

    // Where the rider dies: in the duel, in a fight, or else on what it ran into.
    Play play;
    // The last state the rider entered before dying, looked at for its type. It stays null when no
    // other state came first, and the death then counts as an obstacle unless a boss phase is
    // running.
    const State* last = nullptr;
    const Engine::ScopedSubscription<States&, State*> watch(
        StateChanges::OnChanged(), StateChanges::OnChanged().Add([&](States& states, State* state) {
            // The event reports state changes of other objects too; those without a Character are
            // passed over, and so is a change to no state.
            if (!states.Object().GetComponent<Character>() || !state) return;
            if (typeid(*state) != typeid(DyingState)) {
                last = state;
                return;
            }
            // The first death stands. The boss phase is tested before the last state, so a rider
            // who was fighting when it died in the duel counts under "boss" and not under "fight".
            if (!play.death.empty()) return;
            const LevelSequence* sequence = LevelSequence::Instance();
            const Phase* phase = sequence ? sequence->Current() : nullptr;
            if (phase && phase->IsBossPhase())
                play.death = "boss";
            else if (last && typeid(*last) == typeid(FightingState))
                play.death = "fight";
            else
                play.death = "obstacle";
        }));

    // Starts at the maximum, so a rider that is never hurt reports Health::MAX. Health outside a
    // Character's hierarchy does not lower it.
    int lowest = Health::MAX;
    const Engine::ScopedSubscription<Health&> hits(HealthChanges::OnChanged(),
                                                   HealthChanges::OnChanged().Add([&lowest](Health& health) {
                                                       if (health.Object().GetComponentInParent<Character>())
                                                           lowest = std::min(lowest, health.Current());
                                                   }));

    AutoplayBot bot(AutoplayBot::Skill::Level(skill), seed);
    Engine::HeadlessRunner::Options run;
    run.dt = dt;
    // At the default step of 1/60 s this limit allows 36000 frames.
    run.seconds = BALANCE_LEVEL_LIMIT;
    Engine::HeadlessRunner runner(run);
    runner.SetBeforeFrame([&bot](Engine::Scene& s) { bot.BeforeFrame(s); });
    // Stopping at the first ended level keeps the play to one level, and its result is the front
    // of the list below.
    runner.SetStopWhen([&results](const Engine::Scene&) { return results.Ended() >= 1; });
    runner.Run(scene);

    play.lowestHp = lowest;
    // This replaces a death noted earlier. Gems, keys, time and kind keep their empty defaults, so
    // a stuck play enters the row's means as zeros.
    if (results.Ended() < 1) {
        play.death = "stuck";
        return play;
    }
    const LevelResults::Result& result = results.Results().front();
    play.won = result.won;
    play.gems = result.gems;
    play.keys = result.keys;
    play.time = result.playTime;
    play.kind = std::string(LevelResults::CategoryName(result.category)) + " " +
                std::string(LevelResults::TypeName(result.type));
    // A death may have been noted in a level that was won after all; a won play counts under no
    // death.
    if (play.won) play.death.clear();
    return play;
}

BalanceReport::Row BalanceReport::Summarise(int level, std::string name, const std::vector<Play>& plays) {
    Row row;
    row.level = level;
    row.name = std::move(name);
    row.plays = static_cast<int>(plays.size());
    for (const Play& play : plays) {
        // Stuck plays carry no kind, so the first play that ended supplies it.
        if (row.kind.empty()) row.kind = play.kind;
        row.wins += play.won ? 1 : 0;
        // A comparison adds 0 or 1. The words must match those PlayLevel writes, since a death
        // with another text would land in no column.
        row.fightDeaths += play.death == "fight";
        row.obstacleDeaths += play.death == "obstacle";
        row.bossDeaths += play.death == "boss";
        row.stuck += play.death == "stuck";
    }
    // The means take in lost and stuck plays as well as won ones.
    std::tie(row.gemsMean, row.gemsSpread) = MeanSpread(plays, [](const Play& p) { return double(p.gems); });
    std::tie(row.keysMean, row.keysSpread) = MeanSpread(plays, [](const Play& p) { return double(p.keys); });
    std::tie(row.timeMean, row.timeSpread) = MeanSpread(plays, [](const Play& p) { return double(p.time); });
    row.lowestHpMean = MeanSpread(plays, [](const Play& p) { return double(p.lowestHp); }).first;
    return row;
}

void BalanceReport::Print(const std::vector<Row>& rows, std::ostream& out) {
    char line[256];
    std::snprintf(line, sizeof line, "%-5s %-13s %-15s %5s %-13s %-12s %-13s %6s %s", "level", "name", "kind",
                  "won", "  gems", " keys", "  time s", "low hp", "deaths: fight obstacle boss");
    out << line << '\n';
    for (const Row& r : rows) {
        // 13 wins in 20 plays give 65; a row without plays shows 0 instead of dividing by zero.
        const double rate = r.plays > 0 ? 100.0 * r.wins / r.plays : 0.0;
        // The widths are minimums: a name longer than 13 characters pushes its row to the right.
        // snprintf cuts what does not fit in the buffer.
        std::snprintf(
            line, sizeof line,
            "%5d %-13s %-15s %4.0f%% %6.0f ± %-4.0f %5.2f ± %-4.2f %6.1f ± %-4.1f %6.0f%14d %8d %4d", r.level,
            r.name.c_str(), r.kind.c_str(), rate, r.gemsMean, r.gemsSpread, r.keysMean, r.keysSpread,
            r.timeMean, r.timeSpread, r.lowestHpMean, r.fightDeaths, r.obstacleDeaths, r.bossDeaths);
        out << line;
        if (r.stuck > 0) out << "  (" << r.stuck << " never ended)";
        out << '\n';
    }
}

int BalanceReport::Run(const Options& options, std::ostream& out, std::ostream& err) {
    const auto assets = AssetCheck::LoadOrReport(options.assets, err);
    if (!assets) return AssetCheck::FAULT_EXIT_CODE;
    const std::vector<std::string>& names = assets->Catalogue().levels;
    // Asking for 50 levels when the catalogue lists 30 plays 30, so the index into names stays in
    // range.
    const int count = options.levels > 0 ? std::min(options.levels, static_cast<int>(names.size()))
                                         : static_cast<int>(names.size());
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        std::vector<Play> plays;
        // Every level meets the same seeds, 1 to N, so rows can be compared and a second report
        // with the same options repeats the same plays.
        for (int seed = 1; seed <= options.seeds; ++seed)
            plays.push_back(
                PlayLevel(*assets, i, static_cast<std::uint64_t>(seed), options.skill, options.dt));
        rows.push_back(Summarise(i + 1, names[static_cast<std::size_t>(i)], plays));
    }
    Print(rows, out);
    return 0;
}

} // namespace Morvane
