/*
 * Plays one crash sound per enabling; a collider without a Character on its own object is ignored
 * and does not use it up.
 */
#include "audio/OnObstacleCrashSoundResponse.h"

#include "combat/Character.h"
#include "combat/PooledSound.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Morvane {

void OnObstacleCrashSoundResponse::OnTriggerEnter(Engine::Collider& other) {
    if (_crashed || !other.Object().GetComponent<Character>()) return;
    _crashed = true;
    if (_audio) PlayPooledSound(GetScene(), *_audio);
}

} // namespace Morvane
