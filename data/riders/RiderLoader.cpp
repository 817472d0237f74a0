/*
 * Turns the parsed JSON of one rider into a RiderData, handing the struct's own initial values to
 * the reader as fallbacks. A bad field does not end the load; only an unusable root does, and then
 * the result comes back early with `readable` false.
 */
#include "data/riders/RiderLoader.h"

#include "combat/Health.h"
#include "data/catalogue/LevelCategoryNames.h"
#include "data/models/ModelLoader.h"

namespace Morvane {

RiderData RiderLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                            std::span<const std::string> weapons, std::span<const std::string> models,
                            AssetFaults& faults) {
    RiderData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    // Name and file are already set here, so an unreadable entry still says which one it is.
    if (!reader.Valid()) {
        data.readable = false;
        return data;
    }
    data.category = reader.RequireEnum<LevelCategory>("category", kLevelCategories).value_or(data.category);
    data.title = reader.String("title", name);
    data.model = ModelLoader::ReadReference(reader, name, models);
    data.color = reader.Color("color", data.color);
    // Read after `color`, which is its fallback; without the key it stays empty.
    if (reader.Has("accent")) data.accent = reader.Color("accent", data.color);
    data.scale = reader.Float("scale", data.scale, 0.1f, 10.0f);
    data.health = reader.Int("health", data.health, 1, Health::MAX);
    data.weapon = reader.AssetName("weapon", weapons, "a weapon file in weapons/", true);
    // Slow enough that the longest course is still ridden in minutes, fast enough to steer.
    data.forwardSpeed = reader.Float("forwardSpeed", data.forwardSpeed, 4.0f, 50.0f);
    // Without the key the optional stays empty, and the builder leaves the mover's own gain alone.
    if (reader.Has("sideSpeedTouch")) data.sideSpeedTouch = reader.Float("sideSpeedTouch", 2.0f, 0.1f, 20.0f);
    if (reader.Has("sideSpeedMouse")) data.sideSpeedMouse = reader.Float("sideSpeedMouse", 2.0f, 0.1f, 20.0f);
    data.magnetRadius = reader.Float("magnetRadius", data.magnetRadius, 0.1f, 30.0f);
    data.ridingMonster = reader.Bool("ridingMonster", data.ridingMonster);
    return data;
}

} // namespace Morvane
