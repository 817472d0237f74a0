/*
 * Serves every request with a pooled Bullet taken from one fixed template.
 */
#include "combat/PrefabAmmunition.h"

#include "combat/Bullet.h"
#include "flow/ObjectPools.h"

namespace Morvane {

Bullet* PrefabAmmunition::Get() {
    if (!_default) return nullptr;
    return ObjectPools::Of(GetScene()).Take<Bullet>(*_default, nullptr, true, true);
}

} // namespace Morvane
