#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <memory>

namespace Morvane {

class Level;

// One road section of a level instance, from its start point to its end point. Its generators
// fill its tracks at every build of a generated level.
class Road : public Engine::Component {
public:
    Engine::SceneObject* Start() const { return _start.Get(); }
    Engine::SceneObject* End() const { return _end.Get(); }
    void SetStart(Engine::SceneObject* start) { _start = start; }
    void SetEnd(Engine::SceneObject* end) { _end = end; }

    // Every road generator below the road, in hierarchy order, generates for `level`.
    void Generate(const std::shared_ptr<Level>& level);

private:
    Engine::Ref<Engine::SceneObject> _start;
    Engine::Ref<Engine::SceneObject> _end;
};

} // namespace Morvane
