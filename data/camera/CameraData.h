#pragma once
#include <glm/vec3.hpp>

namespace Morvane {

// One camera view the game camera glides to, relative to the object that carries it (x to the
// right of the path, y up, z forward along it): where the camera stands, the point it looks at,
// and its vertical field of view on a screen of the rig's reference shape.
struct CameraViewData {
    glm::vec3 at{0.0f};
    glm::vec3 look{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;
    // The share of the rider's steering the view (and its look target) slides sideways with: 0
    // films from the centre line whatever the steering, 1 follows the rider all the way.
    float followSteering = 0.0f;
};

// How the game camera films a level: its lens, its pace, the views of the centre-line follower it
// films from while riding and fighting, and the boss duel's view.
struct CameraData {
    float fieldOfView = 60.0f;
    // The screen shape (width / height) the views are framed for. A taller screen widens the
    // vertical angle so the same width of the course stays in view; 0 keeps the views' angles.
    float referenceAspect = 9.0f / 16.0f;
    float movementSmooth = 0.5f;
    float rotationSmooth = 0.3f;
    float fieldOfViewSpeed = 2.0f;
    float bigBossMovementSmooth = 0.5f;
    float circleDegreesPerSecond = 90.0f;

    CameraViewData main{{0.0f, 6.0f, -10.0f}, {0.0f, 1.0f, 8.0f}, 60.0f};
    CameraViewData battle{{0.0f, 8.0f, -16.0f}, {0.0f, 1.0f, 10.0f}, 64.0f};
    CameraViewData endBoss{{0.0f, 8.0f, 8.0f}, {0.0f, 1.0f, 16.0f}, 64.0f};
    CameraViewData start{{6.0f, 3.0f, 6.0f}, {0.0f, 1.0f, 0.0f}, 58.0f};
    CameraViewData tap{{0.0f, 12.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, 66.0f};
    CameraViewData enemyTap{{-6.0f, 3.0f, 2.0f}, {0.0f, 1.0f, 2.0f}, 60.0f};
    CameraViewData shop{{0.0f, 2.0f, 4.0f}, {0.0f, 1.0f, 0.0f}, 50.0f};

    // The duel: the camera behind the rider's duel spot as seen from the boss (to the side, up,
    // back), looking at a point between the fighters, with this field of view.
    glm::vec3 duelViewOffset{2.5f, 5.0f, 9.0f};
    float duelViewFieldOfView = 60.0f;
    // The duel opens with a cut to its view, so its first frame shows the boss, instead of a
    // glide from wherever the circle around the rider ended.
    bool duelCut = true;

    // Where a fight's view stands while the fight lasts: to the side, up and back of the rider as
    // seen from the monster, looking `lookShare` of the way from the rider to the monster; not
    // `placed`, the fight films from its view as the views above put it.
    struct FightPlacement {
        bool placed = true;
        glm::vec3 at{0.0f, 6.0f, 9.0f};
        float lookShare = 0.5f;
    };
    FightPlacement battleFight;
    FightPlacement tapBattleFight{true, {2.5f, 4.0f, 7.0f}, 0.5f};
};

} // namespace Morvane
