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
    if (!reader.Valid()) {
        data.readable = false;
        return data;
    }
    data.category = reader.RequireEnum<LevelCategory>("category", kLevelCategories).value_or(data.category);
    data.title = reader.String("title", name);
    data.model = ModelLoader::ReadReference(reader, name, models);
    data.color = reader.Color("color", data.color);
    if (reader.Has("accent")) data.accent = reader.Color("accent", data.color);
    data.scale = reader.PositiveFloat("scale", data.scale);
    data.health = reader.Int("health", data.health, 1, Health::MAX);
    data.weapon = reader.AssetName("weapon", weapons, "a weapon file in weapons/", true);
    data.forwardSpeed = reader.PositiveFloat("forwardSpeed", data.forwardSpeed);
    if (reader.Has("sideSpeedTouch")) data.sideSpeedTouch = reader.PositiveFloat("sideSpeedTouch", 2.0f);
    if (reader.Has("sideSpeedMouse")) data.sideSpeedMouse = reader.PositiveFloat("sideSpeedMouse", 2.0f);
    data.magnetRadius = reader.PositiveFloat("magnetRadius", data.magnetRadius);
    data.ridingMonster = reader.Bool("ridingMonster", data.ridingMonster);
    return data;
}

} // namespace Morvane
