#include "combat/PickableMagnet.h"

#include "combat/Pickable.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace Morvane {

void PickableMagnet::Begin() {
    _began = true;
    for (const Engine::Ref<Pickable>& ref : _pickables)
        if (Pickable* pickable = ref.Get()) pickable->Attract(Object());
}

void PickableMagnet::OnCreated() {
    _pickables.reserve(kReserved);
}

void PickableMagnet::OnEnabled() {
    _beginSubscription = MainPhase::OnBeginGlobal().Add([this] { Begin(); }, this);
    // A magnet switched on while the ride is under way (a rider taken over mid-level) would wait
    // for a begin that already happened; it pulls from now on instead.
    const LevelSequence* sequence = LevelSequence::Instance();
    if (sequence && dynamic_cast<const MainPhase*>(sequence->Current())) Begin();
}

void PickableMagnet::OnDisabled() {
    MainPhase::OnBeginGlobal().Remove(_beginSubscription);
    _began = false;
    _pickables.clear();
}

void PickableMagnet::OnTriggerEnter(Engine::Collider& other) {
    Pickable* pickable = other.Object().GetComponent<Pickable>();
    if (!pickable) return;
    // A pickable with two colliders enters twice; it is listed once.
    if (std::find(_pickables.begin(), _pickables.end(), pickable) == _pickables.end())
        _pickables.emplace_back(pickable);
    if (_began) pickable->Attract(Object());
}

void PickableMagnet::OnTriggerExit(Engine::Collider& other) {
    Pickable* pickable = other.Object().GetComponent<Pickable>();
    if (!pickable) return;
    // Entries of pickables destroyed meanwhile go too.
    std::erase_if(_pickables,
                  [pickable](const Engine::Ref<Pickable>& ref) { return !ref || ref == pickable; });
}

} // namespace Morvane
