#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Morvane {

// A thing a blast can destroy: it announces its destruction and hides its visuals. It is
// destroyed once; a second blast that reaches it changes nothing.
class Destroyable : public Engine::Component {
public:
    // --- editor data
    void SetVisuals(Engine::SceneObject* visuals);

    bool IsDestroyed() const { return _destroyed; }
    // Raises the destruction event, then hides the visuals (the first time only).
    void Destroy();

    // Raised by Destroy, with this thing. (Named apart from the component's own end-of-life hook.)
    Engine::Event<Destroyable&>& OnDestroyedEvent() { return _onDestroyed; }

private:
    Engine::Ref<Engine::SceneObject> _visuals;
    bool _destroyed = false;
    Engine::Event<Destroyable&> _onDestroyed;
};

} // namespace Morvane
