#include "flow/LevelSequence.h"

#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_ProgressPhase.h"
#include "flow/FadeInPhase.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/TypeName.h"
#include "meta/Unlockables.h"
#include "platform/settings/SettingsStore.h"

#include <spdlog/spdlog.h>

namespace Morvane {

Engine::Event<Phase*>& LevelSequence::PhaseChanged() {
    static Engine::Event<Phase*> event;
    return event;
}

void LevelSequence::SetLevelManager(LevelManager* manager) {
    _levelManager = manager;
}

void LevelSequence::SetUnlockables(Unlockables* unlockables) {
    _unlockables = unlockables;
}

void LevelSequence::OnCreated() {
    SingletonBase<LevelSequence>::OnCreated();
    if (IsDuplicate()) return;
    _loadedIndex = Settings().GetInt(PHASE_INDEX_NAME, 0);
    _dictionary.clear();
    _dictionary.reserve(_phases.size());
    for (std::size_t i = 0; i < _phases.size(); ++i) {
        Phase* phase = _phases[i].Get();
        if (!phase) continue;
        const std::type_index type(typeid(*phase));
        if (Find(type)) continue; // a second phase of a type is never used
        phase->SetIndex(static_cast<int>(i));
        _dictionary.emplace_back(type, phase);
    }
}

void LevelSequence::OnEnabled() {
    if (IsDuplicate()) return;
    if (LevelManager* manager = _levelManager.Get()) {
        _levelUpdated = manager->OnLevelUpdated().Add(
            [this](const std::shared_ptr<Level>& level) { Begin(level); }, this);
        _newLevel = manager->OnNewLevel().Add([this] { Reset(); }, this);
    }
}

void LevelSequence::OnDisabled() {
    if (LevelManager* manager = _levelManager.Get()) {
        manager->OnLevelUpdated().Remove(_levelUpdated);
        manager->OnNewLevel().Remove(_newLevel);
    }
    _levelUpdated = {};
    _newLevel = {};
}

void LevelSequence::OnUpdate() {
    if (Phase* current = _current.Get()) current->Tick();
}

Phase* LevelSequence::Find(std::type_index type) const {
    for (const auto& [key, phase] : _dictionary)
        if (key == type) return phase.Get();
    return nullptr;
}

void LevelSequence::SetState(std::type_index type) {
    // 1. End the current phase. It is cleared first, so a listener of its end that sets a phase
    // cannot end it a second time.
    if (Phase* current = _current.Get()) {
        _current = nullptr;
        current->End();
    }
    // 2. The phase of that type becomes current.
    Phase* next = Find(type);
    _current = next;
    if (next) {
        // 3. Remember it for the next start.
        Settings().SetInt(PHASE_INDEX_NAME, next->Index());
        // 4. Begin it; its begin step may set another phase.
        next->Begin(_level, *this);
        // 5. After the begin step, so the boss phase sees false on its first entry in a level.
        if (next->IsBossPhase()) ReachedBoss = true;
    } else {
        spdlog::warn("LevelSequence: no phase of type {} is listed; no phase is current.", TypeName(type));
    }
    // 6. Announce whatever is current now (the innermost phase after a nested change).
    PhaseChanged().Raise(_current.Get());
}

void LevelSequence::Begin(const std::shared_ptr<Level>& level) {
    ReachedBoss = false;
    _level = level;

    // A resume index of 0 never matches: 0 is what a cleared index holds, so it would catch every
    // fresh level (ConfigurationFaults reports it).
    // The level a resume moves on to always begins at the fade-in, whatever the index says: a
    // resume rule that matched again there would advance level after level without end.
    const auto matches = [this](int resumeIndex) {
        return !_advancingFromResume && resumeIndex != 0 && _loadedIndex == resumeIndex;
    };
    const auto advance = [this] {
        if (LevelManager* manager = _levelManager.Get()) {
            // Next() raises OnNewLevel, which clears the stored index, and Begin() raises
            // OnLevelUpdated, which begins the new level here at the fade-in.
            _advancingFromResume = true;
            manager->Next();
            manager->Begin();
            _advancingFromResume = false;
        } else {
            SetState<FadeInPhase>();
        }
    };

    if (matches(_reportIndex)) {
        SetState<ReportPhase>();
        return;
    }
    if (matches(_chestIndex)) {
        const CurrencyKeys* keys = CurrencyKeys::Instance();
        const CurrencyGems* gems = CurrencyGems::Instance();
        const Unlockables* unlockables = _unlockables.Get();
        if (keys && keys->Currency() > 0) {
            SetState<RewardsPhase>();
            return;
        }
        if (gems && gems->Currency() > 0 && unlockables && unlockables->GetNextUnlockable()) {
            SetState<ProgressPhase>();
            return;
        }
        advance();
        return;
    }
    if (matches(_progressIndex)) {
        const ProgressPhase* progress = GetState<ProgressPhase>();
        const UI_ProgressPhase* screen = progress ? progress->UI_Progress() : nullptr;
        if (screen && !screen->HasClaimed()) {
            SetState<ProgressPhase>();
            return;
        }
        advance();
        return;
    }
    SetState<FadeInPhase>();
}

std::vector<std::string> LevelSequence::ConfigurationFaults() const {
    std::vector<std::string> faults;
    if (!_levelManager) faults.push_back("LevelSequence: no level catalogue is set; no level can begin.");
    std::vector<std::type_index> seen;
    for (std::size_t i = 0; i < _phases.size(); ++i) {
        const Phase* phase = _phases[i].Get();
        if (!phase) {
            faults.push_back("LevelSequence: phase list position " + std::to_string(i) + " is empty.");
            continue;
        }
        const std::type_index type(typeid(*phase));
        bool repeated = false;
        for (const std::type_index& t : seen)
            repeated = repeated || t == type;
        if (repeated)
            faults.push_back("LevelSequence: phase list position " + std::to_string(i) +
                             " repeats the type " + TypeName(type) +
                             "; only the first one of a type is ever used.");
        else
            seen.push_back(type);
    }
    const auto checkIndex = [&](const char* name, int index) {
        if (index <= 0 || index >= static_cast<int>(_phases.size()))
            faults.push_back(std::string("LevelSequence: the ") + name + " resume index " +
                             std::to_string(index) +
                             " must be a position in the phase list other than 0 (0 is a fresh level).");
    };
    checkIndex("chest", _chestIndex);
    checkIndex("progress", _progressIndex);
    checkIndex("report", _reportIndex);
    return faults;
}

} // namespace Morvane
