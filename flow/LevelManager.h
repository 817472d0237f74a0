#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ForwardRendererData;
class Template;
} // namespace Engine

namespace Morvane {

class Level;

// A fixed level for a given count of beaten levels, played after the handcrafted run.
struct NumberLevelGroup {
    int Index = 0;
    std::shared_ptr<Morvane::Level> Data;
};

// The level catalogue: holds the handcrafted levels, decides which level comes next, keeps the
// progression in stored settings and announces each level to the phase sequence and the labels.
//
// Two regimes, switched by the stored completion flag of the last handcrafted level: first the
// handcrafted levels in list order; after that forever either the extra level for the new beaten
// count or a random randomizable level at another list position than the one just completed.
class LevelManager : public SingletonBase<LevelManager> {
public:
    static constexpr const char* PREVIOUS_LEVEL_INDEX_NAME = "LevelPrevious";
    static constexpr const char* CURRENT_LEVEL_INDEX_NAME = "LevelIndex";
    static constexpr const char* LEVEL_COMPLETED_NAME = "LevelCompleted";
    static constexpr const char* HOW_MANY_LEVELS_NAME = "HowManyLevels";
    // The beaten count stops here, whatever is stored: the level number (one more) and the next
    // level's label (two more) must still fit in an int. No player gets near it.
    static constexpr int MAX_LEVELS_BEATEN = 999'999'999;
    // Seconds of ride and boss fight after which a level is taken for one that cannot end.
    static constexpr float STALL_SECONDS = 600.0f;

    // --- editor data (set before the scene starts)
    void SetLevels(std::vector<std::shared_ptr<Morvane::Level>> levels) { _levels = std::move(levels); }
    void SetExtras(std::vector<NumberLevelGroup> extras) { _extras = std::move(extras); }
    // The boss landing strip, instantiated by the boss ejection.
    std::shared_ptr<const Engine::Template> LandingStripPrefab;
    // The render pipeline's settings, whose water caustics each level switches; none skips it.
    Engine::ForwardRendererData* forwardRendererData = nullptr;

    // Faults that make a catalogue unplayable, among them any list on which the random draw after
    // the handcrafted run could never end. Empty when the catalogue is sound; a loader rejects the
    // catalogue otherwise.
    static std::vector<std::string>
    CatalogueFaults(const std::vector<std::shared_ptr<Morvane::Level>>& levels,
                    const std::vector<NumberLevelGroup>& extras);
    std::vector<std::string> CatalogueFaults() const { return CatalogueFaults(_levels, _extras); }

    // --- state
    const std::shared_ptr<Morvane::Level>& Level() const { return _level; }
    // Play time of the current level in seconds; only the ride and the boss fight count.
    float LevelTime() const { return _levelTime; }
    // True while a level is being begun again through Restart.
    bool IsRestarting() const { return _isRestarting; }
    int Index() const { return _index; }
    int HowManyLevelsBeaten() const { return _howManyLevelsBeaten; }

    Engine::Event<>& OnLevelDefeat() { return _onLevelDefeat; }
    Engine::Event<const std::shared_ptr<Morvane::Level>&>& OnLevelUpdated() { return _onLevelUpdated; }
    Engine::Event<>& OnNewLevel() { return _onNewLevel; }

    // --- progression
    void Begin();
    void Next();
    void GoToNextLevel();
    void Restart();
    void BeginWithoutReseting();
    void Previous();
    bool HandcraftedLevelsCompleted() const;

    // --- the steps the above are made of
    void LoadValidateAssign();
    void CompletedAssign();
    void RandomizeValidate();
    void RandomizeIndex();
    void NextValidateAssign();
    void PreviousValidateAssign();
    void ValidateIndex();
    void AssignLevelByIndex();
    void LoadCurrentLevelIndex();
    void LoadPreviousIndex();
    void AssignRandomizedIndexDiscludingPrevious();
    void SavePreviousLevelIndex();
    void IncrementAndAssignHowManyLevels();
    void DecrementAndAssignHowManyLevels();

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    int LevelCount() const { return static_cast<int>(_levels.size()); }
    void SendLevelReached();

    std::vector<std::shared_ptr<Morvane::Level>> _levels;
    std::vector<NumberLevelGroup> _extras;
    std::shared_ptr<Morvane::Level> _level;
    float _levelTime = 0.0f;
    bool _isRestarting = false;
    int _previousIndexForRandomize = 0;
    int _index = 0;
    int _howManyLevelsBeaten = 0;
    float _playedSinceBegin = 0.0f; // ride and boss time since the latest begin or restart
    bool _stallReported = false;
    Engine::Event<> _onLevelDefeat;
    Engine::Event<const std::shared_ptr<Morvane::Level>&> _onLevelUpdated;
    Engine::Event<> _onNewLevel;
};

} // namespace Morvane
