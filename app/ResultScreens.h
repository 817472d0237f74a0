#pragma once
#include "economy/CurrencyGems.h"
#include "economy/UI_Currency.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace Ads {
class RewardedVideoButton;
}

namespace Morvane {

class BuiltScreen;
class CurrencyGems;
class DefeatPhase;
class GoToChestRoomPhase;
class GameScreens;
class LevelSequence;
class ReportPhase;
class Rewards;
class RewardsPhase;
class Stopwatch;
class TextLabel;
class UI_Defeat;
class UI_KeyUsedProcessor;
class UI_Phase;
class UI_ProgressPhase;
class UI_Report;
class UI_Rewards;

// The screens after a level, made from their files and bound to the game by element name:
//   chestRoom  "Chest0".."Chest8" (each with its "Shut", "Open", "Gem" and "Amount"), the best prize
//              ("BestShut", "BestOpen", "BestAmount"), the keys "Key0".."Key2" in "ChestKeys",
//              "ChestNext", "ChestMoreKeys" (the video for three keys), "ChestNo", "ChestMessage",
//              the gem counter "ChestGemsCount" that an opened chest's gems burst into ("ChestGemsIcon")
//   progress   "ProgressLevel", the card "ProgressSilhouette"/"ProgressName"/"ProgressFill"/
//              "ProgressPercent", "ProgressEarned" with "ProgressEarnedCount", "ProgressVideo",
//              "ProgressNo", the gem counter "ProgressGemsCount" (doubled gems burst from
//              "ProgressEarnedGem" into "ProgressGemsIcon"), "ProgressMessage" (a full bar's
//              creature is offered on its own unlock screen)
//   report     "ReportLabel", "ReportChest", "ReportNext", the unlockables panel "ReportUnlockables"
//              (its tabs and cards as the assets README lists them)
//   defeat     "DefeatCountdown" with "DefeatCountdownNumber", "Revive", "Retry", "DefeatMessage"
//   goToChestRoom  "GoToChestRoomNext" (into the chest room)
// Each screen is its phase's interface, shown while the phase is current. The message lines say
// what a video did (none right now, failed, closed early) and are set only when they change.
class ResultScreens : public Engine::Component {
public:
    struct Game {
        LevelSequence* sequence = nullptr;
        Rewards* rewards = nullptr;
        RewardsPhase* rewardsPhase = nullptr;
        UI_Phase* chestRoomUI = nullptr;
        UI_ProgressPhase* progress = nullptr;
        UI_Phase* progressUI = nullptr;
        ReportPhase* report = nullptr;
        UI_Phase* reportUI = nullptr;
        UI_Defeat* defeat = nullptr;
        DefeatPhase* defeatPhase = nullptr;
        UI_Phase* defeatUI = nullptr;
        GoToChestRoomPhase* goToChestRoom = nullptr;
        UI_Phase* goToChestRoomUI = nullptr;
        CurrencyGems* gems = nullptr; // the screens' own gem counters
    };

    static ResultScreens& Add(Engine::SceneObject& managers, GameScreens& screens, const Game& game);
    const std::vector<std::string>& Faults() const { return _faults; }

    void OnLateUpdate() override;

private:
    void BindChestRoom(BuiltScreen& screen, const Game& game);
    void BindProgress(BuiltScreen& screen, const Game& game);
    void BindReport(BuiltScreen& screen, const Game& game);
    void BindDefeat(BuiltScreen& screen, const Game& game);
    void BindGoToChestRoom(BuiltScreen& screen, const Game& game);
    void Collect(const BuiltScreen& screen);

    std::vector<std::string> _faults;
    Engine::Ref<UI_Rewards> _room;
    Engine::Ref<UI_KeyUsedProcessor> _processor;
    Engine::Ref<Ads::RewardedVideoButton> _moreKeys;
    Engine::Ref<TextLabel> _chestMessage, _progressMessage, _defeatMessage, _moreKeysLabel, _videoLabel;
    Engine::Ref<UI_ProgressPhase> _progress;
    Engine::Ref<UI_Defeat> _defeat;
    Engine::Ref<UI_Currency<CurrencyGems>> _hudGems;
};

} // namespace Morvane
