/*
 * Keeps a rider state's references, looking up on creation those not set beforehand, and switches
 * the machine to FightingState on Next(), which does nothing without a machine.
 */
#include "combat/WaitFight.h"

#include "combat/FightingState.h"
#include "flow/States.h"
#include "flow/WaitTime.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void WaitFight::SetWaitTime(WaitTime* waitTime) {
    _waitTime = waitTime;
}

void WaitFight::SetStates(States* states) {
    _states = states;
}

void WaitFight::OnCreated() {
    if (!_waitTime) _waitTime = Object().GetComponent<WaitTime>();
    if (!_states) _states = Object().GetComponentInParent<States>();
}

void WaitFight::Next() {
    if (States* states = _states.Get()) states->SetState<FightingState>();
}

} // namespace Morvane
