#pragma once

namespace Morvane {

// What the game camera does each frame; gameplay switches it, the camera itself only ends a circle.
enum class CameraState {
    Default = 0,         // glide to the Main view (the centre-line follower's once one is set)
    Battle = 1,          // glide to the Battle view (likewise)
    RotateAround = 2,    // circle the rider until it faces the camera, then Nothing
    Nothing = 3,         // stand still
    Start = 4,           // glide to the rider's Start view; the initial state
    EndBoss = 5,         // glide to the EndBoss view with the boss smoothing
    TapRoad = 6,         // glide to the rider's Main view with the tap smoothing
    EnemyTap = 7,        // glide to the rider's EnemyTap view
    FollowMonster = 8,   // stand still
    FollowTransform = 9, // glide to a given object, looking at another
    Shop = 10,           // glide to the Shop view (the centre-line follower's once one is set)
};

} // namespace Morvane
