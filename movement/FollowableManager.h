#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Handle.h"

namespace Morvane {

class PlayerFollower;

// Holds the scene's one player follower, which the roster points at every new rider.
class FollowableManager : public SingletonBase<FollowableManager> {
public:
    // Set in the scene setup.
    Engine::Ref<PlayerFollower> PlayerFollowable;
};

} // namespace Morvane
