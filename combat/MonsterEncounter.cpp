/*
 * Runs one fight between a rider and a monster, from its start to victory or defeat, and keeps the
 * monster's progress label. Begin works out a shared delay and sets both sides fighting, each with
 * a callback for its own defeat: the rider's leads to Failed, the monster's to Victory. Both
 * endings use the character stored by Begin. UpdateLabel refreshes Unlocked, which Begin reads for
 * the delay and the new-monster event.
 */
#include "combat/MonsterEncounter.h"

#include "combat/Character.h"
#include "combat/FightingState.h"
#include "combat/Monster.h"
#include "combat/MonsterVictoryLogic.h"
#include "flow/Debugger.h"
#include "flow/ITextLabel.h"
#include "flow/ObjectPools.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "ui/UIAnimation.h"

#include <string>

namespace Morvane {

Engine::Event<>& MonsterEncounter::OnVictory() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& MonsterEncounter::OnFailed() {
    static Engine::Event<> event;
    return event;
}

void MonsterEncounter::SetEnemy(Monster* enemy) {
    _enemy = enemy;
}
void MonsterEncounter::SetText(ITextLabel* text) {
    _text = text;
}
void MonsterEncounter::SetPopup(UIAnimation* popup) {
    _popup = popup;
}
void MonsterEncounter::SetResponse(OnDeathUnlockableResponse* response) {
    _response = response;
}
void MonsterEncounter::SetVictoryLogic(MonsterVictoryLogic* logic) {
    _victoryLogic = logic;
}
void MonsterEncounter::SetCharacter(Character* character) {
    _character = character;
}
void MonsterEncounter::SetLabelCamera(Engine::Camera* camera) {
    _labelCamera = camera;
}

// The text is held as an interface, so it has to be cast to a component to reach its object; when
// that fails, the canvas stands in, and the result is null without either.
Engine::SceneObject* MonsterEncounter::LabelObject() const {
    if (auto* text = dynamic_cast<Engine::Component*>(_text.Get())) return &text->Object();
    return _canvas.Get();
}

void MonsterEncounter::OnCreated() {
    Encounter::OnCreated();
    Engine::SceneObject& object = Object();
    // Links set beforehand are kept; only empty ones are searched for.
    if (!_response) _response = object.GetComponentInChildren<OnDeathUnlockableResponse>(true);
    if (!_victoryLogic) _victoryLogic = object.GetComponent<MonsterVictoryLogic>();
    if (!_enemy) _enemy = object.GetComponentInChildren<Monster>(true);
    if (!IsCPI) return;
    Show();
    // The inactive label also keeps UpdateLabel from writing any text to it.
    if (Engine::SceneObject* label = LabelObject()) label->SetActive(false);
}

void MonsterEncounter::Begin(Character& character) {
    Monster* enemy = _enemy.Get();
    if (!enemy) {
        Debugger::Logger<WarningLogger>().Log("Monster Encounter Without A Monster. Must Fix.", &Object());
        return;
    }
    // Stored before either side starts to fight, since Victory and Failed read it.
    _character = character;
    if (!IsCPI && !Unlocked) _onNewMonster.Raise();
    if (UIAnimation* popup = _popup.Get(); popup && popup->Object().ActiveSelf()) popup->Show();
    Show();
    // A monster not yet unlocked waits longer: with _startDelay 1 and _newDelay 0.5 it starts
    // after 1.5 s, an unlocked one after 1 s. IsCPI replaces the sum with a fixed delay.
    const float delay = IsCPI ? CPI_DELAY : _startDelay + (Unlocked ? 0.0f : _newDelay);
    _lastDelay = delay;
    if (!IsCPI) _onDelay.Raise(delay);
    _onBegin.Raise();
    if (FightingState* fighting = character.GetFightingState()) fighting->Fighting = true;
    // The callbacks outlive this call in the fighters; they reach the encounter through a handle,
    // so a level rebuilt meanwhile leaves them harmless.
    const Engine::Ref<MonsterEncounter> self(this);
    character.Fight(
        enemy, delay,
        [self] {
            if (MonsterEncounter* encounter = self.Get()) encounter->Failed();
        },
        _state);
    enemy->Fight(character, delay, [self] {
        if (MonsterEncounter* encounter = self.Get()) encounter->Victory();
    });
}

void MonsterEncounter::Victory() {
    Character* character = _character.Get();
    // The fighting flag set by Begin is cleared first, so it is down on both ways out, with a
    // victory logic or without.
    if (character)
        if (FightingState* fighting = character->GetFightingState()) fighting->Fighting = false;
    if (MonsterVictoryLogic* logic = _victoryLogic.Get()) {
        logic->Victory();
        return;
    }
    // Without a victory logic the rider would stand still for ever: ride on, as the default does.
    Debugger::Logger<WarningLogger>().Log("Monster Encounter Without A Victory Logic. Must Fix.", &Object());
    Stop();
    if (character) character->Move();
    InvokeVictory();
}

// The bullets go back to their pools and the enemy stops before the rider dies, and OnFailed
// listeners run after the rider's death.
void MonsterEncounter::Failed() {
    Stop();
    if (Character* character = _character.Get()) character->Die();
    OnFailed().Raise();
    if (Monster* enemy = _enemy.Get()) enemy->Stop();
}

void MonsterEncounter::Stop() {
    // The pools are looked up by scene and keyed by bullet template; an empty entry in the list is
    // skipped.
    ObjectPools& pools = ObjectPools::Of(GetScene());
    for (const Engine::Template* bullet : _bulletsToReturn)
        if (bullet) pools.Get(*bullet).ReturnAll();
    if (Monster* enemy = _enemy.Get()) enemy->Stop();
}

void MonsterEncounter::UpdateLabel(int num, int total) {
    _labelNumber = num;
    _labelTotal = total;
    ++_labelUpdates;
    const OnDeathUnlockableResponse* response = _response.Get();
    // No response counts as not unlocked. This and the pole are updated before the early return
    // below, so they stay right while the label is hidden.
    Unlocked = response && response->Unlocked();
    if (Monster* enemy = _enemy.Get()) enemy->UpdatePole(Unlocked);
    const Engine::SceneObject* label = LabelObject();
    ITextLabel* text = _text.Get();
    if (!label || !label->ActiveSelf() || !text) return;
    // For 3 of 10 this gives "NEW! 3/10" while locked and "3/10" once unlocked.
    _labelText = Unlocked ? std::string() : std::string("NEW! ");
    _labelText += std::to_string(num);
    _labelText += '/';
    _labelText += std::to_string(total);
    text->SetText(_labelText);
}

} // namespace Morvane
