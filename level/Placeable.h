#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

#include <string>

namespace Morvane {

class Slot;

// The root component of every template that road generation places: an obstacle, a pickable or a
// monster encounter. Generation only needs to know whether it is a monster.
class Placeable : public Engine::Component {
public:
    Placeable() = default;
    explicit Placeable(bool isMonster) : _isMonster(isMonster) {}

    bool IsMonster() const { return _isMonster; }
    void SetIsMonster(bool isMonster) { _isMonster = isMonster; }
    // The transform that represents the placeable; its own object unless the template names another.
    Engine::SceneObject* Transform() const { return _transform.Get(); }
    void SetTransform(Engine::SceneObject* transform) { _transform = transform; }

    // Hook for placeables that react to being put into a slot; the plain placeable does nothing.
    virtual void Place(Slot& /*slot*/) {}

    void OnCreated() override;

private:
    Engine::Ref<Engine::SceneObject> _transform;
    bool _isMonster = false;
};

// A placeable's object template together with the values of the Placeable at its root. The build
// step always adds that Placeable first, so the flag generation reads here (to tell a monster track
// from a mixed one without building a copy) is the one the placed copy carries.
class PlaceableTemplate {
public:
    PlaceableTemplate(std::string name, bool isMonster, Engine::Template::Build build = {});
    PlaceableTemplate(const PlaceableTemplate&) = delete;
    PlaceableTemplate& operator=(const PlaceableTemplate&) = delete;

    const Engine::Template& Template() const { return _template; }
    const std::string& Name() const { return _template.Name(); }
    bool IsMonster() const { return _isMonster; }

private:
    bool _isMonster;
    Engine::Template _template;
};

} // namespace Morvane
