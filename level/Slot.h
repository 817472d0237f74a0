#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

class Placeable;
class PlaceableTemplate;

// One cell of a generator's grid. A placeable is put under the holder point; a holder that carries
// the level's boss spawn belongs to the boss and is never touched.
class Slot : public Engine::Component {
public:
    // The holder set in the level template, or the slot's own object when none is set.
    Engine::SceneObject& Holder() const;
    void SetHolder(Engine::SceneObject* holder) { _holder = holder; }

    // True when a boss spawn lies below the holder.
    bool HoldsBoss() const;

    // Replaces what the holder carries with a fresh copy of the template, at the holder's origin.
    // Returns the new copy, or none when the slot belongs to the boss or there is no template.
    Placeable* Place(const PlaceableTemplate* prefab);
    // Destroys every placeable below the holder, unless the slot belongs to the boss.
    void Cleanup();

private:
    Engine::Ref<Engine::SceneObject> _holder;
};

} // namespace Morvane
