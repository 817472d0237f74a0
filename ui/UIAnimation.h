#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Shows and hides one piece of interface. This base does it the plainest way: showing activates
// the visual object (its own object unless another is given) and hiding deactivates it, calling the
// completion action first. The animated kinds (scale, position and colour popups) override it.
class UIAnimation : public Engine::Component {
public:
    using Completed = std::function<void()>;

    virtual void Show(const Completed& onCompleted = {});
    virtual void Hide(const Completed& onCompleted = {});
    virtual void HideInstantly();
    virtual void ShowInstantly();

    void SetVisualObject(Engine::SceneObject* visual);

protected:
    Engine::SceneObject& VisualObject() const;

private:
    Engine::Ref<Engine::SceneObject> _visualObject;
};

} // namespace Morvane
