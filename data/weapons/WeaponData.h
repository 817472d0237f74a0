#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

namespace Morvane {

// One lane of a weapon's barrel as a designer wrote it: whether its bullets aim at the target (or
// fly straight ahead) and how far it steps sideways after every volley.
struct FireGroupData {
    bool target = true;
    float speed = 0.0f;
};

// A bullet the weapon fires: its flight, its hit and its look.
struct BulletData {
    float speed = 40.0f;
    int damage = 10;
    float lifetime = 2.0f;
    float radius = 0.3f;
    glm::vec4 color{1.0f, 0.9f, 0.4f, 1.0f};
};

// One weapon file (weapons/<name>.json); its name is the file name without ".json". Riders shoot
// its bullet endlessly and its special bullet while special-bullet pickups last; monsters shoot
// only its bullet.
struct WeaponData {
    std::string name;
    std::string file; // relative to the assets folder
    std::vector<FireGroupData> groups{FireGroupData{}};
    float fireRate = 0.2f;
    glm::vec2 reload{1.0f, 1.0f};
    float from = 4.0f;
    float to = 4.0f;
    bool updateBarrel = false;
    BulletData bullet;
    BulletData specialBullet{40.0f, 30, 2.0f, 0.45f, {1.0f, 0.35f, 0.9f, 1.0f}};
    bool readable = true;
};

using WeaponIndex = std::map<std::string, WeaponData, std::less<>>;

} // namespace Morvane
