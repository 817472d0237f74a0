#pragma once
#include "combat/Encounter.h"
#include "movement/CameraState.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine

namespace Morvane {

class ITextLabel;
class Monster;
class MonsterVictoryLogic;
class OnDeathUnlockableResponse;
class UIAnimation;

// The encounter of a monster on the course. When begun it shows itself, announces the start delay,
// and sends the rider and the monster into their fight: the monster's death is the encounter's
// victory (handed to its victory logic), the rider's death its failure. The level numbers the
// encounters on their labels, "3/7", with "NEW! " before a monster not yet unlocked.
class MonsterEncounter : public Encounter {
public:
    static constexpr float CPI_DELAY = 0.3f;

    // --- editor data
    void SetEnemy(Monster* enemy);
    // The label: its world-space canvas, the text on it, and a pop-up shown on the begin.
    void SetCanvas(Engine::SceneObject* canvas) { _canvas = canvas; }
    void SetText(ITextLabel* text);
    void SetPopup(UIAnimation* popup);
    // Every pooled copy of these templates is returned when the encounter stops.
    void SetBulletsToReturn(std::vector<const Engine::Template*> bullets) {
        _bulletsToReturn = std::move(bullets);
    }
    void SetCameraState(CameraState state) { _state = state; }
    void SetStartDelay(float seconds) { _startDelay = seconds; }
    void SetNewDelay(float seconds) { _newDelay = seconds; }
    // Normally found when created: the unlockable responder (on this object or below it) and the
    // victory logic on this object.
    void SetResponse(OnDeathUnlockableResponse* response);
    void SetVictoryLogic(MonsterVictoryLogic* logic);

    // Presentation mode: visuals shown from the start, no label, a short delay, no delay flash.
    bool IsCPI = false;

    // --- reads
    Monster* Enemy() const { return _enemy.Get(); }
    CameraState GetCameraState() const { return _state; }
    float StartDelay() const { return _startDelay; }
    float NewDelay() const { return _newDelay; }
    MonsterVictoryLogic* VictoryLogic() const { return _victoryLogic.Get(); }
    // The monster's unlockable responder, or none.
    OnDeathUnlockableResponse* Response() const { return _response.Get(); }
    // The monster's unlockable was already unlocked when the level numbered this encounter.
    bool Unlocked = false;
    // The rider of the current or last fight.
    Character* GetCharacter() const { return _character.Get(); }
    void SetCharacter(Character* character);
    // The delay the last begin used.
    float LastDelay() const { return _lastDelay; }

    // --- the label (the level numbers its encounters through these)
    void Initialize(Engine::Camera* camera) { SetLabelCamera(camera); }
    void SetLabelCamera(Engine::Camera* camera);
    Engine::Camera* LabelCamera() const { return _labelCamera.Get(); }
    void UpdateLabel(int num, int total);
    // The numbering last given (0 of 0 before any), whether or not a label shows it.
    int LabelNumber() const { return _labelNumber; }
    int LabelTotal() const { return _labelTotal; }
    int LabelUpdates() const { return _labelUpdates; }
    // The text last written to the label.
    const std::string& LabelText() const { return _labelText; }

    // --- the fight
    // Begins (or, after a revive, begins again) the fight with `character`.
    void Begin(Character& character) override;
    // The monster died: the rider stops fighting and the victory logic decides the rest.
    void Victory() override;
    // The rider died: everything stops and the rider dies.
    void Failed() override;
    // Returns every bullet of the listed templates and stops the monster.
    void Stop();
    // Raises the static OnVictory.
    void InvokeVictory() { OnVictory().Raise(); }

    // Raised with the start delay when a fight begins (not in presentation mode).
    Engine::Event<float>& OnDelay() { return _onDelay; }
    // Raised when a fight begins.
    Engine::Event<>& OnBegin() { return _onBegin; }
    // Raised when a fight with a monster not yet unlocked begins (not in presentation mode): the
    // "new" effect listens.
    Engine::Event<>& OnNewMonster() { return _onNewMonster; }
    // Shared by all encounters: a monster beaten (counted by the monster progress), a rider lost.
    static Engine::Event<>& OnVictory();
    static Engine::Event<>& OnFailed();

    void OnCreated() override;

private:
    Engine::SceneObject* LabelObject() const;

    Engine::Ref<Monster> _enemy;
    Engine::Ref<Engine::SceneObject> _canvas;
    Engine::Ref<ITextLabel> _text;
    Engine::Ref<UIAnimation> _popup;
    std::vector<const Engine::Template*> _bulletsToReturn; // assets: live for the whole run
    CameraState _state = CameraState::Battle;
    float _startDelay = 1.5f;
    float _newDelay = 1.0f;
    Engine::Ref<OnDeathUnlockableResponse> _response;
    Engine::Ref<MonsterVictoryLogic> _victoryLogic;
    Engine::Ref<Character> _character;
    Engine::Ref<Engine::Camera> _labelCamera;
    float _lastDelay = 0.0f;

    int _labelNumber = 0;
    int _labelTotal = 0;
    int _labelUpdates = 0;
    std::string _labelText;

    Engine::Event<float> _onDelay;
    Engine::Event<> _onBegin;
    Engine::Event<> _onNewMonster;
};

} // namespace Morvane
