#pragma once
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace Morvane {

class CameraFollowPoint;

// Places the camera view of the current rider's fight so that both fighters stand in the narrow
// portrait frame wherever the monster is: it may stand ahead on another track than the rider, or
// off the road to either side in a tap battle. The view stands behind the rider as seen from the
// monster (to the side, up and back) and looks at a point between the two, the way the boss duel
// is filmed. The camera still glides to the fight's own view (the centre line's Battle view, the
// rider's tap-battle view); only where that view stands changes, and only while the fight lasts.
class FightView : public Engine::Component {
public:
    // One kind of fight's placement.
    struct Placement {
        bool enabled = true;
        // From the rider: to the side, up and back, with back pointing away from the monster.
        glm::vec3 offset{0.0f, 6.0f, 9.0f};
        // Where between the rider (0) and the monster (1) the camera looks, 1.5 units above ground.
        float lookShare = 0.5f;
    };

    // --- designer data
    Placement battle;
    Placement tapBattle{true, {2.5f, 4.0f, 7.0f}, 0.5f};

    void OnUpdate() override;

private:
    static void Place(const Placement& placement, CameraFollowPoint& view, const glm::vec3& rider,
                      const glm::vec3& monster);
};

} // namespace Morvane
