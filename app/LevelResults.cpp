/*
 * Turns phase changes into a list of level outcomes. A start or fade-out phase notes the gem and
 * key balances; when the victory or defeat phase begins, End subtracts those from the balances of
 * that moment, stores the result and raises the event. The _ended flag lets one result through
 * until a start, main or boss phase clears it. SetPhases has to run before OnEnabled, which
 * subscribes to whichever phases are held at that time.
 */
#include "app/LevelResults.h"

#include "combat/DefeatPhase.h"
#include "combat/VictoryPhase.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/FadeOutPhase.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TapToBeginPhase.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"

#include <cstdio>
#include <typeinfo>

namespace Morvane {

namespace {
// Reads 0 while no instance exists, so a scene without the currency still gives results.
int Gems() {
    const CurrencyGems* gems = CurrencyGems::Instance();
    return gems ? gems->Currency() : 0;
}
int Keys() {
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    return keys ? keys->Currency() : 0;
}
} // namespace

std::string_view LevelResults::CategoryName(LevelCategory category) {
    switch (category) {
    case LevelCategory::Land:
        return "land";
    case LevelCategory::Water:
        return "water";
    case LevelCategory::Sky:
        return "sky";
    }
    return "land";
}

std::string_view LevelResults::TypeName(LevelType type) {
    switch (type) {
    case LevelType::Normal:
        return "normal";
    case LevelType::Legendary:
        return "legendary";
    case LevelType::Tap:
        return "tap";
    }
    return "normal";
}

std::string LevelResults::Line(const Result& r) {
    char line[192];
    // The names reach %s through data(), which works because CategoryName and TypeName return
    // views of whole string literals, each with its closing zero. Text past 191 characters is cut.
    std::snprintf(line, sizeof line, "level %d %s %s %s gems %+d (%d) keys %+d (%d) time %.2f s", r.level,
                  CategoryName(r.category).data(), TypeName(r.type).data(), r.won ? "won" : "lost", r.gems,
                  r.gemBalance, r.keys, r.keyBalance, static_cast<double>(r.playTime));
    return line;
}

std::string LevelResults::Totals(const std::vector<Result>& results) {
    int won = 0, gems = 0, keys = 0;
    double time = 0.0;
    for (const Result& r : results) {
        won += r.won ? 1 : 0;
        gems += r.gems;
        keys += r.keys;
        time += r.playTime;
    }
    // Gains are summed, but a balance is already a running figure, so the last result's stands for
    // the run. With no results yet, the live balances are read instead.
    const int gemBalance = results.empty() ? Gems() : results.back().gemBalance;
    const int keyBalance = results.empty() ? Keys() : results.back().keyBalance;
    char line[192];
    std::snprintf(line, sizeof line,
                  "%zu levels ended: %d won, %d lost; gems %+d (%d), keys %+d (%d); play time %.2f s",
                  results.size(), won, static_cast<int>(results.size()) - won, gems, gemBalance, keys,
                  keyBalance, time);
    return line;
}

void LevelResults::SetPhases(VictoryPhase* victory, DefeatPhase* defeat) {
    _victory = victory;
    _defeat = defeat;
}

void LevelResults::OnEnabled() {
    _phaseChanged = LevelSequence::PhaseChanged().Add([this](Phase* phase) { OnPhaseChanged(phase); }, this);
    if (VictoryPhase* victory = _victory.Get())
        _victoryBegan = victory->OnBegan().Add([this] { End(true); }, this);
    if (DefeatPhase* defeat = _defeat.Get())
        _defeatBegan = defeat->OnBegan().Add([this] { End(false); }, this);
}

void LevelResults::OnDisabled() {
    LevelSequence::PhaseChanged().Remove(_phaseChanged);
    if (VictoryPhase* victory = _victory.Get()) victory->OnBegan().Remove(_victoryBegan);
    if (DefeatPhase* defeat = _defeat.Get()) defeat->OnBegan().Remove(_defeatBegan);
}

void LevelResults::OnPhaseChanged(Phase* phase) {
    if (!phase) return;
    // Compares the exact dynamic type, so a class derived from one of these phases would not
    // match. The null check has to come first, since typeid throws on a dereferenced null pointer.
    const std::type_info& type = typeid(*phase);
    if (type == typeid(TapToBeginPhase) || type == typeid(FadeOutPhase)) {
        // On screen, after the builder reloaded the balances: the level counts from here.
        _startGems = Gems();
        _startKeys = Keys();
        _ended = false;
        return;
    }
    // A revive goes on counting from where the defeat left off.
    if (type == typeid(MainPhase) || phase->IsBossPhase()) _ended = false;
}

void LevelResults::End(bool won) {
    if (_ended) return;
    _ended = true;

    Result result;
    result.won = won;
    const LevelManager* manager = LevelManager::Instance();
    // Without a manager or a level the result is still recorded, with number 0, land and no play
    // time.
    if (manager && manager->Level()) {
        result.level = manager->Level()->LevelNumber();
        result.category = manager->Level()->Category();
        result.playTime = manager->LevelTime();
    }
    if (const LevelSequence* sequence = LevelSequence::Instance())
        if (const LevelBuilderPhase* builder = sequence->GetState<LevelBuilderPhase>())
            if (const LevelPrefab* instance = builder->LevelInstantiated())
                result.type = instance->LevelType();
    result.gemBalance = Gems();
    result.keyBalance = Keys();
    result.gems = result.gemBalance - _startGems;
    result.keys = result.keyBalance - _startKeys;
    // Moves the starting point to this ending, so a revived level's second result counts only what
    // came later. Starting at 100 gems, a defeat at 120 gives +20 and a win at 150 then gives +30,
    // which Totals adds up to 50.
    _startGems = result.gemBalance;
    _startKeys = result.keyBalance;
    _results.push_back(result);
    _onLevelEnded.Raise(_results.back());
}

} // namespace Morvane
