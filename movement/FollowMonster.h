#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Morvane {

// Keeps this object in a fixed relation to a monster from the moment Follow is called: at the
// monster's position plus the monster-minus-follower offset taken then (a follower placed on the
// monster stays on it; one placed elsewhere sits at the point mirrored through the monster).
class FollowMonster : public Engine::Component {
public:
    // `monster` is the monster's component (the boss spawn passes its monster when it launches).
    void Follow(Engine::Component& monster);
    bool Following() const { return _follow; }

    void OnUpdate() override;

private:
    Engine::Ref<Engine::Component> _monster;
    glm::vec3 _offset{0.0f};
    bool _follow = false;
};

} // namespace Morvane
