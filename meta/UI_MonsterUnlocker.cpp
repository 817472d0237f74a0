/*
 * Turns captures into shown buttons on the monster bar, by way of a short flight. Bind builds the
 * buttons and keeps them by kind; while enabled, the component hears captures and phase changes.
 * Collect dresses the captured kind's button and starts the flight, OnUpdate moves it, and Arrive
 * ends it by showing the button and raising the event. There is room for a single flight in
 * _flight, so a path that would replace or abandon one lands it first through Arrive.
 */
#include "meta/UI_MonsterUnlocker.h"

#include "combat/TakeControlMonsterVictoryLogic.h"
#include "data/screens/ScreenBuilder.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "level/LevelBuilderPhase.h"
#include "meta/UI_MonsterButton.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiModels.h"
#include "ui/ElementSetters.h"
#include "ui/UI_Button.h"

#include <algorithm>

namespace Morvane {

namespace {
// The buttons' element names, by kind (TypeMonster's order).
constexpr const char* kButtonNames[UI_MonsterUnlocker::KINDS] = {
    "MonsterSpider", "MonsterBird", "MonsterGolem", "MonsterBee", "MonsterDragon"};

// Quick at first, settling onto the button.
float FlightEaseOut(float t) {
    // The cube of the remaining share makes the ease: t = 0.5 leaves u = 0.5 and gives 1 - 0.125 =
    // 0.875, so half the time covers seven eighths of the way. Clamping keeps the result within 0
    // to 1.
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

glm::vec2 CentreOf(const Engine::SceneObject& object) {
    const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    return rect ? rect->Rect().min + rect->Rect().Size() * 0.5f : glm::vec2(0.0f);
}
} // namespace

void UI_MonsterUnlocker::OnCreated() {
    SingletonBase<UI_MonsterUnlocker>::OnCreated();
}

void UI_MonsterUnlocker::Bind(BuiltScreen& screen, Engine::Camera* camera) {
    _root = screen.Root();
    _canvas = screen.Canvas();
    _camera = camera;
    _bar = screen.Find("MonsterButtons");
    if (!_bar.Get()) screen.Get<Engine::RectTransform>("MonsterButtons"); // names it among the faults
    _flyer = screen.Find("MonsterFlyer");
    _flyerModel = screen.Get<Engine::ModelView>("MonsterFlyer");
    Engine::SceneObject& host = _bar.Get() ? *_bar.Get() : *screen.Root();
    UI_MonsterButtonManager& manager = host.AddComponent<UI_MonsterButtonManager>();
    _manager = &manager;
    // Must keep the order of kButtonNames and of TypeMonster, because one index k serves all
    // three; the golem's slot is _shadow.
    Engine::Ref<UI_MonsterButton>* slots[KINDS] = {&manager._spider, &manager._bird, &manager._shadow,
                                                   &manager._bee, &manager._dragon};
    for (int k = 0; k < KINDS; ++k) {
        const std::string name = kButtonNames[k];
        UI_Button* press = screen.Get<UI_Button>(name);
        // A missing button leaves its kind empty: Button then returns null and Collect ignores
        // captures of that kind.
        if (!press) continue;
        UI_MonsterButton& button = press->Object().AddComponent<UI_MonsterButton>();
        button._manager = &manager;
        button._pressed = screen.Find(name + "Pressed");
        button._unpressed = screen.Find(name + "Unpressed");
        _models[static_cast<std::size_t>(k)] = screen.Get<Engine::ModelView>(name + "Model");
        // The handler asks this handle at each press instead of keeping a raw pointer to the
        // button.
        const Engine::Ref<UI_MonsterButton> ref(&button);
        press->OnPressed().Add(
            [ref] {
                if (UI_MonsterButton* b = ref.Get()) b->PressAndChange();
            },
            this);
        *slots[k] = &button;
        _buttons[static_cast<std::size_t>(k)] = &button;
        manager._buttons.push_back(&button);
    }
    manager.HideAll();
    SetActiveOf(_flyer.Get(), false);
    _faults = screen.Faults();
    ShowBar();
}

UI_MonsterButton* UI_MonsterUnlocker::Button(TypeMonster kind) const {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < KINDS ? _buttons[static_cast<std::size_t>(k)].Get() : nullptr;
}

void UI_MonsterUnlocker::OnEnabled() {
    // A duplicate does not subscribe, so one capture is not collected twice.
    if (_listening || IsDuplicate()) return;
    _listening = true;
    _captured = TakeControlMonsterVictoryLogic::OnCaptured().Add(
        [this](TypeMonster kind, const glm::vec3& at, const std::shared_ptr<Unlockable>& unlockable) {
            Collect(kind, at, unlockable);
        },
        this);
    _phase = LevelSequence::PhaseChanged().Add([this](Phase* phase) { PhaseChanged(phase); }, this);
}

void UI_MonsterUnlocker::OnDisabled() {
    if (!_listening) return;
    _listening = false;
    TakeControlMonsterVictoryLogic::OnCaptured().Remove(_captured);
    LevelSequence::PhaseChanged().Remove(_phase);
}

void UI_MonsterUnlocker::PhaseChanged(Phase* phase) {
    // A new level: nothing of it was caught yet.
    if (dynamic_cast<LevelBuilderPhase*>(phase)) {
        // Landed before HideAll: Arrive shows its button, and HideAll then hides it with the rest.
        // The other order would carry the old level's monster into the new bar.
        if (_flight.moving) Arrive();
        if (UI_MonsterButtonManager* manager = _manager.Get()) manager->HideAll();
    }
    _inRide = dynamic_cast<MainPhase*>(phase) != nullptr;
    // Leaving the ride mid-flight: the button shows at once.
    if (!_inRide && _flight.moving) Arrive();
    ShowBar();
}

// The bar is on screen in the ride once something of this level was caught (or is flying in).
void UI_MonsterUnlocker::ShowBar() {
    const UI_MonsterButtonManager* manager = _manager.Get();
    SetActiveOf(_root.Get(), _inRide && (_flight.moving || (manager && manager->AnyShown())));
}

void UI_MonsterUnlocker::Collect(TypeMonster kind, const glm::vec3& worldPosition,
                                 const std::shared_ptr<Unlockable>& unlockable) {
    UI_MonsterButton* button = Button(kind);
    if (!button) return;
    // The kind's button rides the captured monster's roster entry and pictures its model.
    std::shared_ptr<const Engine::Template> model;
    if (unlockable) {
        // Replaced only when the unlockable has an entry, so an earlier one is kept otherwise.
        if (unlockable->Prefab()) button->_prefab = unlockable->Prefab();
        model = Engine::UiModels::Of(GetScene()).Find(unlockable->Icon);
        if (Engine::ModelView* view = _models[static_cast<std::size_t>(kind)].Get(); view && model) {
            view->SetColor(unlockable->IconColor);
            view->SetModel(model);
        }
    }
    if (_flight.moving) Arrive(); // one flight at a time: the one before lands at once
    // The slot is measured rather than the button, which stays inactive until its kind has landed.
    Engine::SceneObject* slot = button->Object().Parent();
    Engine::SceneObject* root = _root.Get();
    Engine::UiCanvas* canvas = _canvas.Get();
    const Engine::Camera* camera = _camera.Get();
    Engine::ModelView* flyer = _flyerModel.Get();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
    // Nothing to fly (no camera, not in the ride, behind the camera): the button shows at once.
    if (!slot || !root || !canvas || !flyer || !model || !_inRide || screen.z <= 0.0f) {
        // Arrive reads the kind from _flight, so it is set even though nothing moves. Without a
        // camera the zero vector's z of 0 already leads here.
        _flight.kind = kind;
        _flight.moving = true;
        Arrive();
        return;
    }
    // The bar comes on screen for the flight; laid out now, so the flight knows where it lands.
    _flight.moving = true;
    // ShowBar reads _flight.moving, so the flag above has to be set first: on a level's first
    // capture no button is shown yet and the bar would stay hidden.
    ShowBar();
    if (Engine::UiCanvas* layout = _canvas.Get()) layout->Layout();
    // Both ends are taken relative to the root's min corner, since the flyer is placed by
    // anchoredPosition: a root min of (100, 0) turns a slot centre of (500, 80) into (400, 80).
    const glm::vec2 origin = Engine::RectOf(*root)->Rect().min;
    _flight = Flight{kind, canvas->ScreenToCanvas(glm::vec2(screen)) - origin, CentreOf(*slot) - origin, 0.0f,
                     true};
    // A model is found only through an unlockable, so the pointer is not null here.
    flyer->SetColor(unlockable->IconColor);
    flyer->SetModel(model);
    SetActiveOf(_flyer.Get(), true);
    if (Engine::RectTransform* rect = Engine::RectOf(*_flyer.Get())) rect->anchoredPosition = _flight.from;
}

void UI_MonsterUnlocker::OnUpdate() {
    if (!_flight.moving) return;
    // Counts in shares of the flight, not in seconds: 0.35 s adds 0.5, and after 0.7 s the flight
    // lands.
    _flight.t += DeltaTime() / FLIGHT_SECONDS;
    if (Engine::SceneObject* flyer = _flyer.Get())
        if (Engine::RectTransform* rect = Engine::RectOf(*flyer))
            rect->anchoredPosition =
                _flight.from + (_flight.to - _flight.from) * FlightEaseOut(std::min(_flight.t, 1.0f));
    if (_flight.t >= 1.0f) Arrive();
}

void UI_MonsterUnlocker::Arrive() {
    _flight.moving = false;
    SetActiveOf(_flyer.Get(), false);
    if (UI_MonsterButtonManager* manager = _manager.Get()) {
        switch (_flight.kind) {
        case TypeMonster::Bird:
            manager->UnlockBird();
            break;
        case TypeMonster::Spider:
            manager->UnlockSpider();
            break;
        case TypeMonster::Golem:
            manager->UnlockShadow();
            break;
        case TypeMonster::Bee:
            manager->UnlockBee();
            break;
        case TypeMonster::Dragon:
            manager->UnlockDragon();
            break;
        }
    }
    ShowBar();
    // Raised last, so listeners find the button and the bar already up to date.
    _onArrived.Raise(_flight.kind);
}

} // namespace Morvane
