#pragma once
#include "flow/Debugger.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace Morvane {

// Base of the one-instance manager components. The first instance created registers itself as
// Instance; a later one destroys its own scene object and reports the fault. Instance is held as a
// Ref, so once the registered instance is destroyed it reads as none rather than dangling, and the
// next instance created takes its place.
//
// Derived classes that override OnCreated call SingletonBase<T>::OnCreated() first and skip their
// own creation work when IsDuplicate() is true (their object is already on its way out).
template <typename T> class SingletonBase : public Engine::Component {
public:
    // The registered instance, or none.
    static T* Instance() { return _instance.Get(); }

    // True when this component lost to an existing instance at creation.
    bool IsDuplicate() const { return _duplicate; }

    void OnCreated() override {
        T* existing = _instance.Get();
        if (existing && existing != this) {
            _duplicate = true;
            Engine::SceneObject& object = Object();
            GetScene().Destroy(object);
            Debugger::Logger<WarningLogger>().Log(
                "An Instance Of Singleton Already Exists :: " + object.Name() + ". Must Fix.", &object);
            return;
        }
        _instance = static_cast<T*>(this);
    }

protected:
    SingletonBase() = default;

private:
    static inline Engine::Ref<T> _instance;
    bool _duplicate = false;
};

} // namespace Morvane
