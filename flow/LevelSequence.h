#pragma once
#include "flow/Phase.h"
#include "flow/SingletonBase.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Morvane {

class Level;
class LevelManager;
class Unlockables;

// Plays one level as a sequence of phases and keeps exactly one of them current. Phases are set by
// type; every change is stored under "LoadedPhaseIndex" so that a game closed on the end-of-level
// screens resumes there at the next start.
//
// SetState may be called again from inside a phase's begin step (fade in and fade out hand over at
// once). Its steps run in a fixed order so that such a nested change ends the outer phase, leaves the
// innermost phase's index stored and announces the innermost phase twice, never the outer one.
class LevelSequence : public SingletonBase<LevelSequence> {
public:
    static constexpr const char* PHASE_INDEX_NAME = "LoadedPhaseIndex";

    // --- editor data (set before the scene starts)
    // Every phase of the game; a phase's position here is its Index. The first phase of each
    // run-time type wins: a later one of the same type is never used.
    void SetPhases(std::vector<Engine::Ref<Phase>> phases) { _phases = std::move(phases); }
    void SetLevelManager(LevelManager* manager);
    void SetUnlockables(Unlockables* unlockables);
    // The stored phase indexes that mean "closed in the chest room / progress screen / report".
    void SetResumeIndexes(int chestIndex, int progressIndex, int reportIndex) {
        _chestIndex = chestIndex;
        _progressIndex = progressIndex;
        _reportIndex = reportIndex;
    }

    // Faults in the editor data that would break the resume rule, empty when sound.
    std::vector<std::string> ConfigurationFaults() const;

    // --- use
    Phase* Current() const { return _current.Get(); }
    const std::shared_ptr<Level>& CurrentLevel() const { return _level; }

    // Starts a level, resuming on the report, chest-room or progress screen when the game was
    // closed there. Heard on the level catalogue's OnLevelUpdated.
    void Begin(const std::shared_ptr<Level>& level);
    // Forgets the stored phase; heard on the catalogue's OnNewLevel.
    void Reset() { _loadedIndex = 0; }

    // Makes the phase of exactly this run-time type current. A type that is not listed ends the
    // current phase, is logged, and leaves no phase current.
    void SetState(std::type_index type);
    template <typename T> void SetState() { SetState(std::type_index(typeid(T))); }

    // The first listed phase whose run-time type is exactly T, or none.
    template <typename T> T* GetState() const {
        for (const Engine::Ref<Phase>& phase : _phases)
            if (Phase* p = phase.Get(); p && typeid(*p) == typeid(T)) return static_cast<T*>(p);
        return nullptr;
    }

    int LoadedIndex() const { return _loadedIndex; }

    // True once the boss phase has been set during the current level; false after every Begin.
    bool ReachedBoss = false;

    // Raised after every phase change with the phase current at that moment (none when the asked
    // type was not listed).
    static Engine::Event<Phase*>& PhaseChanged();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    Phase* Find(std::type_index type) const;

    Engine::Ref<LevelManager> _levelManager;
    Engine::Ref<Unlockables> _unlockables;
    int _chestIndex = 0;
    int _progressIndex = 0;
    int _reportIndex = 0;
    std::vector<Engine::Ref<Phase>> _phases;
    std::vector<std::pair<std::type_index, Engine::Ref<Phase>>> _dictionary;
    Engine::Ref<Phase> _current;
    std::shared_ptr<Level> _level;
    int _loadedIndex = 0;
    bool _advancingFromResume = false;
    Engine::Subscription _levelUpdated;
    Engine::Subscription _newLevel;
};

} // namespace Morvane
