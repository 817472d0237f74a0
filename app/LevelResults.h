#pragma once
#include "flow/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Morvane {

class DefeatPhase;
class Phase;
class VictoryPhase;

// What the headless run reports of each level as it ends: the number shown to the player, the
// category and type, won or lost, the gems and keys it brought (and the balances then), and its
// play time. A level ends on the victory or the defeat phase; a level revived after a defeat and
// then won ends twice.
class LevelResults : public Engine::Component {
public:
    struct Result {
        int level = 0;
        LevelCategory category = LevelCategory::Land;
        LevelType type = LevelType::Normal;
        bool won = false;
        int gems = 0; // gained in the level
        int gemBalance = 0;
        int keys = 0; // gained in the level
        int keyBalance = 0;
        float playTime = 0.0f; // seconds of ride and boss fight
    };

    // The phases whose begin ends a level. Their begin is heard rather than the sequence's change
    // announcement, which never names a phase that hands over at once.
    void SetPhases(VictoryPhase* victory, DefeatPhase* defeat);

    const std::vector<Result>& Results() const { return _results; }
    int Ended() const { return static_cast<int>(_results.size()); }
    // Raised as each level ends, with its result.
    Engine::Event<const Result&>& OnLevelEnded() { return _onLevelEnded; }

    static std::string_view CategoryName(LevelCategory category);
    static std::string_view TypeName(LevelType type);
    // "level 3 water tap won gems +40 (140) keys +1 (2) time 31.52 s"
    static std::string Line(const Result& result);
    // Totals over the results: "3 levels ended: 2 won, 1 lost; gems +80 (140), keys +2 (2);
    // play time 95.10 s"
    static std::string Totals(const std::vector<Result>& results);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnPhaseChanged(Phase* phase);
    void End(bool won);

    std::vector<Result> _results;
    Engine::Event<const Result&> _onLevelEnded;
    Engine::Subscription _phaseChanged;
    Engine::Ref<VictoryPhase> _victory;
    Engine::Ref<DefeatPhase> _defeat;
    Engine::Subscription _victoryBegan;
    Engine::Subscription _defeatBegan;
    // Balances when the current level was put on screen, once the builder reloaded them.
    int _startGems = 0;
    int _startKeys = 0;
    // The current level has ended and not been revived or built again since.
    bool _ended = false;
};

} // namespace Morvane
