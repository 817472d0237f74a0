#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

// Reads of an existing key, as the game does every frame for things like the coin count.
void BM_SettingsGetInt(benchmark::State& state) {
    Engine::MemorySettings store;
    for (int i = 0; i < 200; ++i)
        store.SetInt("LevelCompleted" + std::to_string(i), i);
    store.SetInt("/Gems.currency", 1250);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("/Gems.currency"));
}
BENCHMARK(BM_SettingsGetInt);

// Writes that change an existing key: the cache update alone, without the flush.
void BM_SettingsSetInt(benchmark::State& state) {
    Engine::MemorySettings store;
    for (int i = 0; i < 200; ++i)
        store.SetInt("LevelCompleted" + std::to_string(i), i);
    int value = 0;
    for (auto _ : state)
        store.SetInt("LevelCompleted100", ++value);
}
BENCHMARK(BM_SettingsSetInt);

// The end-of-frame cost when one key changed in a frame: one SQLite transaction, folded into the
// main file at once (a checkpoint, which waits for the disk).
void BM_SettingsSetAndFlushToFile(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvane-settings-bench-" + std::to_string(getpid()));
    {
        Engine::SqliteSettings store(dir / "settings.db");
        for (int i = 0; i < 200; ++i)
            store.SetInt("LevelCompleted" + std::to_string(i), i);
        store.Flush();
        int value = 0;
        for (auto _ : state) {
            store.SetInt("LevelCompleted100", ++value);
            store.Flush();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_SettingsSetAndFlushToFile);

} // namespace
