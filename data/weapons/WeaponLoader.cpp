/*
 * Turns the parsed JSON of one weapon into a WeaponData. The record starts with the defaults of
 * its struct, and each read passes the present value along with the range allowed for it. The two
 * faults raised here are reported through the reader and do not end the load. The check on pauses
 * comes last because it needs both the fire rate and the reload.
 */
#include "data/weapons/WeaponLoader.h"

#include "combat/Health.h"

namespace Morvane {

namespace {
// Takes the bullet by value, so the caller's copy brings the starting values and stays untouched
// until the result is assigned.
BulletData ReadBullet(JsonReader& reader, BulletData bullet) {
    bullet.speed = reader.Float("speed", bullet.speed, 1.0f, 500.0f);
    // A hit can take at most every hit point a fighter may have.
    bullet.damage = reader.Int("damage", bullet.damage, 0, Health::MAX);
    bullet.lifetime = reader.Float("lifetime", bullet.lifetime, 0.1f, 20.0f);
    bullet.radius = reader.Float("radius", bullet.radius, 0.01f, 5.0f);
    bullet.color = reader.Color("color", bullet.color);
    return bullet;
}
} // namespace

WeaponData WeaponLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                              AssetFaults& faults) {
    WeaponData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) {
        // Name and file are already set, so the caller can still tell which weapon failed; the
        // rest keeps its defaults.
        data.readable = false;
        return data;
    }
    if (const JsonReader::Json* groups = reader.Find("groups")) {
        if (groups->is_array() && groups->empty())
            reader.Fault("groups", "at least one fire group (a weapon without one never fires)");
        std::vector<FireGroupData> read;
        for (JsonReader& group : reader.Objects("groups")) {
            FireGroupData g;
            g.target = group.Bool("target", g.target);
            g.speed = group.Float("speed", g.speed, -10.0f, 10.0f);
            read.push_back(g);
        }
        // An empty list leaves the default group in place: "groups": [] yields one lane that aims
        // and does not step sideways.
        if (!read.empty()) data.groups = std::move(read);
    }
    data.fireRate = reader.Float("fireRate", data.fireRate, 0.0f, 10.0f);
    data.reload = reader.Range("reload", data.reload, 0.0f, 30.0f);
    data.from = reader.Float("from", data.from, 0.0f, 20.0f);
    data.to = reader.Float("to", data.to, 0.0f, 20.0f);
    data.updateBarrel = reader.Bool("updateBarrel", data.updateBarrel);
    if (auto bullet = reader.Object("bullet")) data.bullet = ReadBullet(*bullet, data.bullet);
    // Starts from the special bullet's own defaults (damage 30, radius 0.45), not from the
    // ordinary bullet read above.
    if (auto special = reader.Object("specialBullet"))
        data.specialBullet = ReadBullet(*special, data.specialBullet);
    // A volley that takes no time at all would fire every frame without end.
    if (data.fireRate <= 0.0f && data.reload.y <= 0.0f)
        reader.Fault("reload", "a pause above 0 when \"fireRate\" is 0 (else the weapon fires every frame)");
    return data;
}

} // namespace Morvane
