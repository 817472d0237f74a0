#pragma once
#include <cstdint>

namespace Engine {

class SettingsStore;

// The save folder of the game in the browser. The page keeps it in memory, mounted on IndexedDB,
// and loads it from there once before the game starts (web/pre.js). After every frame whose
// settings flush wrote something, the folder is copied back; that frame's transaction is complete
// by then, so the copy always holds a whole database. One copy runs at a time: writes made while
// one is under way go in the copy that follows it.
class WebSaveSync {
public:
    static constexpr const char* kFolder = "/save";

    void AfterFrame(const SettingsStore& settings);

private:
    std::uint64_t _copiedCommits = 0;
};

} // namespace Engine
