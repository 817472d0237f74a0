#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Morvane {

class AssetLibrary;

// The balance report for designers: `morvane balance [--seeds N] [--levels N] [--skill S]` plays
// each level of the handcrafted run (the first N, all by default) once per seed, headless, with
// the autoplay bot at the given skill, each run a fresh game on an empty save begun at that level;
// and prints one row per level: how often it was won, the gems and keys it paid (mean and spread),
// its play time, the rider's lowest hit points on the course (how close the level came to a
// death), and the deaths by where they came (in a fight, on an obstacle, in the boss duel).
class BalanceReport {
public:
    struct Options {
        std::string assets;
        int seeds = 20;
        int levels = 0; // 0: every handcrafted level
        float skill = 1.0f;
        float dt = 1.0f / 60.0f;
    };

    // One level played once.
    struct Play {
        bool won = false;
        int gems = 0;
        int keys = 0;
        float time = 0.0f;
        // The rider's lowest hit points on the course (the duel has health bars of its own).
        int lowestHp = 0;
        // Where the rider died: "fight", "obstacle", "boss", or empty when it did not; "stuck" for
        // a level that never ended.
        std::string death;
        std::string kind; // "land normal", "water tap", ... (empty when it never ended)
    };

    // Aggregates of one level's plays.
    struct Row {
        int level = 0; // 1 for the first handcrafted level
        std::string name;
        std::string kind; // "land normal", "water tap", ...
        int plays = 0;
        int wins = 0;
        double gemsMean = 0.0, gemsSpread = 0.0;
        double keysMean = 0.0, keysSpread = 0.0;
        double timeMean = 0.0, timeSpread = 0.0;
        double lowestHpMean = 0.0;
        int fightDeaths = 0, obstacleDeaths = 0, bossDeaths = 0, stuck = 0;
    };

    // Adds the sub-command; `options` receives its values.
    static CLI::App* Add(CLI::App& app, Options& options);

    // Plays level `index` (from 0) of the handcrafted run with `seed`.
    static Play PlayLevel(const AssetLibrary& assets, int index, std::uint64_t seed, float skill, float dt);
    static Row Summarise(int level, std::string name, const std::vector<Play>& plays);
    // The header line and one line per row, aligned in columns.
    static void Print(const std::vector<Row>& rows, std::ostream& out);

    // Runs the report; returns the exit code (2 for faulty assets).
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

} // namespace Morvane
