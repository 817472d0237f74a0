#include "combat/DamagedShakeResponse.h"

#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "platform/service/Haptics.h"

namespace Morvane {

void DamagedShakeResponse::OnCreated() {
    DamagedResponse::OnCreated();
    // The phone's haptics are made with the response, not on the first hit taken.
    Engine::Haptics::Of(GetScene());
}

void DamagedShakeResponse::OnDamaged(Damageable&) {
    Engine::Haptics::Of(GetScene()).Pulse(Engine::Haptics::SHORT_PULSE);
    if (!_preset) return;
    if (CameraShaker* shaker = CameraShaker::Instance()) shaker->Shake(*_preset);
}

} // namespace Morvane
