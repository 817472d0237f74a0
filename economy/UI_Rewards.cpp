/*
 * Lays out the chest room each time its phase begins, passes used keys to the processor and
 * handles the way out. Prepare gives every chest a callback to KeyUsed, which hands over to the
 * processor. The next and no buttons both end in GoToProgressScreen, which picks the progress
 * phase or the next level.
 */
#include "economy/UI_Rewards.h"

#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_GemReward.h"
#include "economy/UI_KeyUsedProcessor.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "meta/Unlockables.h"
#include "platform/core/SceneObject.h"
#include "ui/ElementSetters.h"
#include "ui/UI_Button.h"

namespace Morvane {

void UI_Rewards::SetRewards(Rewards* rewards) {
    _rewards = rewards;
}

void UI_Rewards::SetProcessor(UI_KeyUsedProcessor* processor) {
    _processor = processor;
}

void UI_Rewards::SetPhase(RewardsPhase* phase) {
    const bool subscribed = _subscribed;
    // OnDisabled removes the handler from whatever _phase names at that moment, so it has to run
    // before the swap. The subscription comes back only if there was one.
    if (subscribed) OnDisabled();
    _phase = phase;
    if (subscribed) OnEnabled();
}

void UI_Rewards::SetChests(std::vector<UI_GemReward*> chests, UI_GemReward* best) {
    // A chest's position in this list is its slot: Prepare gives chest k the reward index k. An
    // empty entry keeps its place, so the chests after it do not shift.
    _chests.clear();
    for (UI_GemReward* chest : chests)
        _chests.emplace_back(chest);
    _best = best;
}

void UI_Rewards::SetButtons(UI_Button* next, Engine::SceneObject* ad, UI_Button* no) {
    const bool subscribed = _subscribed;
    if (subscribed) OnDisabled();
    _next = next;
    _ad = ad;
    _no = no;
    if (subscribed) OnEnabled();
}

void UI_Rewards::OnEnabled() {
    if (_subscribed) return;
    _subscribed = true;
    if (UI_Button* next = _next.Get())
        _nextPressed = next->OnPressed().Add([this] { GoToProgressScreen(); }, this);
    if (UI_Button* no = _no.Get()) _noPressed = no->OnPressed().Add([this] { GoToProgressScreen(); }, this);
    if (RewardsPhase* phase = _phase.Get()) _began = phase->OnBegan().Add([this] { Prepare(); }, this);
}

void UI_Rewards::OnDisabled() {
    if (!_subscribed) return;
    _subscribed = false;
    if (UI_Button* next = _next.Get()) next->OnPressed().Remove(_nextPressed);
    if (UI_Button* no = _no.Get()) no->OnPressed().Remove(_noPressed);
    if (RewardsPhase* phase = _phase.Get()) phase->OnBegan().Remove(_began);
}

void UI_Rewards::Prepare() {
    // Rearms the exit for this visit; left true from the last one, it would make both buttons do
    // nothing.
    _leaving = false;
    SetActiveOf(_keys.Get(), true);
    Rewards* rewards = _rewards.Get();
    const std::size_t count = rewards ? rewards->Awards().size() : 0;
    for (std::size_t k = 0; k < _chests.size(); ++k)
        if (UI_GemReward* chest = _chests[k].Get()) {
            // A slot beyond the rewards stays hidden rather than showing a reward it has not.
            SetActiveOf(&chest->Object(), k < count);
            chest->Prepare(rewards, static_cast<int>(k), false, [this] { KeyUsed(); });
        }
    // The best prize gets an empty callback, so it does not lead to KeyUsed as the chests do.
    // Without a reward set its slot is -1.
    if (UI_GemReward* best = _best.Get())
        best->Prepare(rewards, rewards ? rewards->BestSlot() : -1, true, {});
    // Hidden on each entry, as an earlier visit may have left them showing.
    SetActiveOf(_next.Get() ? &_next->Object() : nullptr, false);
    SetActiveOf(_ad.Get(), false);
    SetActiveOf(_no.Get() ? &_no->Object() : nullptr, false);
    _onPrepared.Raise();
    // A room entered without a key left (the game was closed right after the last chest) would
    // leave no way out: the player is offered what follows the last key at once.
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    // Comes last, so that anything the processor shows is not hidden again by the layout above.
    if (!keys || keys->Currency() <= 0) KeyUsed();
}

void UI_Rewards::KeyUsed() {
    if (UI_KeyUsedProcessor* processor = _processor.Get()) processor->Handle();
}

void UI_Rewards::GoToProgressScreen() {
    if (_leaving) return; // both buttons in one frame leave once
    LevelSequence* sequence = LevelSequence::Instance();
    // A press that arrives when the sequence is no longer in this room's phase is ignored.
    // _leaving is set only after this check, so an ignored press does not block a later one.
    if (!sequence || sequence->Current() != _phase.Get()) return;
    _leaving = true;
    const Unlockables* unlockables = Unlockables::Instance();
    // A missing Unlockables instance counts as nothing left to unlock.
    if (!unlockables || !unlockables->GetNextUnlockable()) {
        if (LevelManager* manager = LevelManager::Instance()) manager->GoToNextLevel();
        return;
    }
    sequence->SetState<ProgressPhase>();
}

} // namespace Morvane
