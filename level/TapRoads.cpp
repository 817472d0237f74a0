/*
 * Runs a level's tap finale. Initialize gathers the markers and colour changers, gives each marker
 * its gem amount and computes Data; only after that does OnUpdate start watching the rider. Each
 * update then checks whether the current character has completed this level's path while in its
 * movement state, and the first time it has, Tap is called and the watch ends. Another Initialize
 * arms it again. SetColors does not depend on that order.
 */
#include "level/TapRoads.h"

#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/MovementState.h"
#include "combat/Switchable.h"
#include "flow/States.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/TapRoad.h"
#include "level/TextureColorChanger.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/PathWalker.h"

#include <algorithm>
#include <typeinfo>

namespace Morvane {

namespace {
// inverse-lerp(0, count - 1, i); an empty range gives 0.
float FractionAlong(int i, std::size_t count) {
    // The count is unsigned, so 0 - 1 would wrap, and 1 - 1 would divide by zero. With 5 entries,
    // index 2 gives 2 / 4 = 0.5.
    if (count < 2) return 0.0f;
    return std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0f, 1.0f);
}
} // namespace

float TapRoads::GetPercentageAtRoad(int i) const {
    return FractionAlong(i, _roads.size());
}

void TapRoads::Initialize() {
    std::vector<TapRoad*> roads;
    GetLiveComponentsInChildren(Object(), roads, true);
    _roads.assign(roads.begin(), roads.end());
    CollectChangers();

    // A range of 10 to 50 over 5 markers writes 10, 20, 30, 40 and 50.
    for (std::size_t i = 0; i < _roads.size(); ++i)
        if (TapRoad* road = _roads[i].Get())
            road->Initialize(_minMax.GetValueBasedOnPercentage(GetPercentageAtRoad(static_cast<int>(i))));
    SetRoadData();
    _initialized = true;
    _runStarted = false;
}

void TapRoads::CollectChangers() {
    std::vector<TextureColorChanger*> changers;
    GetLiveComponentsInChildren(Object(), changers, true);
    _changers.assign(changers.begin(), changers.end());
    _changersCollected = true;
}

void TapRoads::SetRoadData() {
    const float p = std::clamp(_percentage, 0.0f, 1.0f);
    glm::vec3 position = Object().Position();
    const TapRoad* first = _roads.empty() ? nullptr : _roads.front().Get();
    const TapRoad* last = _roads.empty() ? nullptr : _roads.back().Get();
    // A straight line between the two end markers; the ones in between have no influence on it.
    if (first && last) position = first->GetPosition() + (last->GetPosition() - first->GetPosition()) * p;
    Data = TapRoadData(position, _minMax.GetValueBasedOnPercentage(_percentage));
}

void TapRoads::SetColors() {
    if (!_changersCollected) CollectChangers();
    for (std::size_t j = 0; j < _changers.size(); ++j)
        if (TextureColorChanger* changer = _changers[j].Get())
            changer->SetColors(FractionAlong(static_cast<int>(j), _changers.size()), _gradient);
}

void TapRoads::OnUpdate() {
    if (_initialized && !_runStarted) StartRunAtPathEnd();
}

void TapRoads::StartRunAtPathEnd() {
    const Characters* roster = Characters::Instance();
    const Switchable* current = roster ? roster->Current() : nullptr;
    Character* character = current ? current->GetCharacter() : nullptr;
    const Mover* mover = character ? character->GetMover() : nullptr;
    const Engine::PathWalker* walker = mover ? mover->Walker() : nullptr;
    if (!walker || !walker->Completed()) return;
    // Only the rider of this level, and only while it rides: a fight, a death or a run already
    // under way is left alone.
    const LevelPrefab* level = Object().GetComponentInParent<LevelPrefab>();
    // Comparing paths ties the rider to this level: a walker that completed another level's path
    // starts nothing here.
    if (!level || level->Path() != mover->Path()) return;
    const States* states = character->GetStates();
    const State* state = states ? states->Current() : nullptr;
    // An exact type match, so a state derived from MovementState does not count.
    if (!state || typeid(*state) != typeid(MovementState)) return;
    // Later updates stop at this flag, so Tap is called at most once per Initialize.
    _runStarted = true;
    character->Tap();
}

} // namespace Morvane
