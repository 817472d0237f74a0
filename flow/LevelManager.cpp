#include "flow/LevelManager.h"

#include "combat/Characters.h"
#include "flow/Level.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/service/Analytics.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Morvane {

namespace {
std::string CompletedKey(int index) {
    return LevelManager::LEVEL_COMPLETED_NAME + std::to_string(index);
}
} // namespace

std::vector<std::string>
LevelManager::CatalogueFaults(const std::vector<std::shared_ptr<Morvane::Level>>& levels,
                              const std::vector<NumberLevelGroup>& extras) {
    std::vector<std::string> faults;
    if (levels.empty()) faults.push_back("The level list is empty: there is no level to play.");
    int randomizable = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i])
            faults.push_back("Level list position " + std::to_string(i) + " holds no level.");
        else if (levels[i]->Randomizable())
            ++randomizable;
    }
    for (const NumberLevelGroup& extra : extras)
        if (!extra.Data)
            faults.push_back("The extra level for " + std::to_string(extra.Index) +
                             " beaten levels holds no level.");
    // After the handcrafted run a list of more than one level draws a randomizable level at another
    // position than the one just completed. With fewer than two randomizable levels, the one that
    // was drawn is the one just completed the next time, and the draw would never end.
    if (levels.size() > 1 && randomizable < 2)
        faults.push_back(
            "Only " + std::to_string(randomizable) + " of the " + std::to_string(levels.size()) +
            " levels are randomizable: after the handcrafted levels the random draw needs at least two, "
            "since it never repeats the level just completed, or it would never end.");
    return faults;
}

void LevelManager::OnCreated() {
    SingletonBase<LevelManager>::OnCreated();
    if (IsDuplicate()) return;
    const int stored = Settings().GetInt(HOW_MANY_LEVELS_NAME, 0);
    _howManyLevelsBeaten = std::clamp(stored, 0, MAX_LEVELS_BEATEN);
    // A count out of range is put right in the store too, not only in memory.
    if (stored != _howManyLevelsBeaten && Settings().HasKey(HOW_MANY_LEVELS_NAME))
        Settings().SetInt(HOW_MANY_LEVELS_NAME, _howManyLevelsBeaten);
}

void LevelManager::OnStart() {
    if (IsDuplicate()) return;
    if (_levels.empty()) {
        spdlog::warn("LevelManager: the level list is empty; no level begins.");
        return;
    }
    if (HandcraftedLevelsCompleted() && _levels.size() > 1)
        CompletedAssign();
    else
        LoadValidateAssign();
    Begin();
}

void LevelManager::OnUpdate() {
    if (!_level) return;
    const LevelSequence* sequence = LevelSequence::Instance();
    const Phase* current = sequence ? sequence->Current() : nullptr;
    if (current && (dynamic_cast<const MainPhase*>(current) || current->IsBossPhase())) {
        _levelTime += DeltaTime();
        // No level the data allows takes this long to play through once (a restart after a defeat
        // keeps the level's time, so this counts from the latest begin); one that does is stuck and
        // must say so, once.
        _playedSinceBegin += DeltaTime();
        if (_playedSinceBegin >= STALL_SECONDS && !_stallReported) {
            _stallReported = true;
            spdlog::warn("Level {} has been played for {:.0f} s without ending: its data may keep it from "
                         "ending (a rider, a path, an encounter or the strip). Must Fix.",
                         _level->LevelNumber(), static_cast<double>(STALL_SECONDS));
        }
    }
}

bool LevelManager::HandcraftedLevelsCompleted() const {
    return Settings().GetInt(CompletedKey(LevelCount() - 1), 0) == 1;
}

void LevelManager::Begin() {
    if (!_level) return;
    _isRestarting = false;
    // The special ride is chosen for one level at a time.
    if (Characters* roster = Characters::Instance()) roster->SetUsingSpecial(false);
    _level->Initialize(_howManyLevelsBeaten, HandcraftedLevelsCompleted());
    _levelTime = 0.0f;
    if (forwardRendererData)
        if (Engine::WaterCausticsFeature* caustics =
                forwardRendererData->Find<Engine::WaterCausticsFeature>())
            caustics->active = _level->useWaterRenderer;
    _playedSinceBegin = 0.0f;
    _stallReported = false;
    _onLevelUpdated.Raise(_level);
}

void LevelManager::BeginWithoutReseting() {
    if (!_level) return;
    _isRestarting = true;
    _playedSinceBegin = 0.0f;
    _stallReported = false;
    _level->Initialize(_howManyLevelsBeaten, HandcraftedLevelsCompleted());
    _onLevelUpdated.Raise(_level);
}

void LevelManager::Restart() {
    BeginWithoutReseting();
    _onLevelDefeat.Raise();
}

void LevelManager::GoToNextLevel() {
    Next();
    Begin();
}

void LevelManager::Next() {
    if (!_level) return;
    Engine::SettingsStore& settings = Settings();
    if (!_level->Repeating()) settings.SetInt(CompletedKey(_index), 1);
    SavePreviousLevelIndex();
    IncrementAndAssignHowManyLevels();
    if (!HandcraftedLevelsCompleted()) {
        NextValidateAssign();
        settings.SetInt(CURRENT_LEVEL_INDEX_NAME, _index);
    } else if (_levels.size() == 1) {
        NextValidateAssign();
    } else {
        CompletedAssign();
    }
    _onNewLevel.Raise();
    SendLevelReached();
}

void LevelManager::Previous() {
    if (_levels.empty()) return;
    DecrementAndAssignHowManyLevels();
    if (HandcraftedLevelsCompleted() && _levels.size() > 1)
        CompletedAssign();
    else
        PreviousValidateAssign();
    Settings().SetInt(CURRENT_LEVEL_INDEX_NAME, _index);
}

void LevelManager::LoadValidateAssign() {
    LoadCurrentLevelIndex();
    ValidateIndex();
    AssignLevelByIndex();
}

void LevelManager::CompletedAssign() {
    for (const NumberLevelGroup& extra : _extras)
        if (extra.Index == _howManyLevelsBeaten && extra.Data) {
            _level = extra.Data; // the list position stays as it was
            return;
        }
    RandomizeValidate();
}

void LevelManager::RandomizeValidate() {
    LoadPreviousIndex();
    RandomizeIndex();
    ValidateIndex();
    AssignLevelByIndex();
}

void LevelManager::RandomizeIndex() {
    AssignRandomizedIndexDiscludingPrevious();
}

void LevelManager::AssignRandomizedIndexDiscludingPrevious() {
    const int count = LevelCount();
    const auto candidate = [&](int i) {
        return i != _previousIndexForRandomize && _levels[static_cast<std::size_t>(i)] &&
               _levels[static_cast<std::size_t>(i)]->Randomizable();
    };
    bool any = false;
    for (int i = 0; i < count && !any; ++i)
        any = candidate(i);
    if (!any) {
        // A catalogue that passed CatalogueFaults never gets here; replay rather than draw forever.
        spdlog::warn("LevelManager: no randomizable level other than position {}; it is played again.",
                     _previousIndexForRandomize);
        _index = _previousIndexForRandomize;
        return;
    }
    Engine::Random& random = GetRandom();
    int draw;
    do {
        draw = random.Range(0, count);
    } while (!candidate(draw));
    _index = draw;
}

void LevelManager::NextValidateAssign() {
    _index = _index + 1 >= LevelCount() ? 0 : _index + 1;
    AssignLevelByIndex();
}

void LevelManager::PreviousValidateAssign() {
    _index = std::max(_index - 1, 0);
    AssignLevelByIndex();
}

void LevelManager::ValidateIndex() {
    if (_index < 0 || _index >= LevelCount()) _index = 0;
}

void LevelManager::AssignLevelByIndex() {
    if (_index >= 0 && _index < LevelCount()) _level = _levels[static_cast<std::size_t>(_index)];
}

void LevelManager::LoadCurrentLevelIndex() {
    _index = Settings().GetInt(CURRENT_LEVEL_INDEX_NAME, 0);
}

void LevelManager::LoadPreviousIndex() {
    _previousIndexForRandomize = Settings().GetInt(PREVIOUS_LEVEL_INDEX_NAME, 0);
}

void LevelManager::SavePreviousLevelIndex() {
    Settings().SetInt(PREVIOUS_LEVEL_INDEX_NAME, _index);
}

void LevelManager::IncrementAndAssignHowManyLevels() {
    if (_howManyLevelsBeaten < MAX_LEVELS_BEATEN) ++_howManyLevelsBeaten;
    Settings().SetInt(HOW_MANY_LEVELS_NAME, _howManyLevelsBeaten);
}

void LevelManager::DecrementAndAssignHowManyLevels() {
    _howManyLevelsBeaten = std::max(_howManyLevelsBeaten - 1, 0);
    Settings().SetInt(HOW_MANY_LEVELS_NAME, _howManyLevelsBeaten);
}

void LevelManager::SendLevelReached() {
    // The new level's number is the beaten count + 1; the asset itself only learns it when the
    // level begins, so it is not read from there.
    const int number = _howManyLevelsBeaten + 1;
    GetScene().Service<Engine::Analytics>().TrackDesignEvent(
        "Levels:Reached:" + std::to_string(number), static_cast<float>(GetTime().RealTimeSinceStart()));
}

} // namespace Morvane
