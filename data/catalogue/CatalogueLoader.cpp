#include "data/catalogue/CatalogueLoader.h"

#include "data/NameSuggestion.h"
#include "data/camera/CameraLoader.h"
#include "flow/LevelManager.h"

#include <algorithm>

namespace Morvane {

namespace {
// Red to violet, the usual tint of a landing strip from its first segment to its last.
const GradientKeys kRainbow{
    {0.0f, {1.0f, 0.2f, 0.2f, 1.0f}},  {0.25f, {1.0f, 0.6f, 0.1f, 1.0f}},  {0.5f, {1.0f, 0.95f, 0.2f, 1.0f}},
    {0.75f, {0.2f, 0.8f, 0.3f, 1.0f}}, {1.0f, {0.55f, 0.3f, 0.95f, 1.0f}},
};

// A level name that must be one of the level files.
bool KnownLevel(const JsonReader& reader, const std::string& path, const std::string& name,
                std::span<const std::string> levelNames) {
    if (std::find(levelNames.begin(), levelNames.end(), name) != levelNames.end()) return true;
    // Adds to the fault list directly because the caller passes the full path of the value, which
    // for a list entry includes its place in the list.
    reader.Faults().Add(reader.File(), path,
                        "the name of a level file in levels/" + JsonReader::NoSuchName(name, levelNames));
    return false;
}

LandingStripData Strip(JsonReader& reader) {
    LandingStripData strip;
    strip.segments = reader.Int("segments", strip.segments, 1, 100);
    strip.segmentLength = reader.Float("segmentLength", strip.segmentLength, 0.5f, 20.0f);
    strip.width = reader.Float("width", strip.width, 0.5f, 50.0f);
    strip.showMultiplier = reader.Bool("showMultiplier", strip.showMultiplier);
    strip.rainbow = ReadGradient(reader, "rainbow", kRainbow);
    strip.launchHeight = reader.Float("launchHeight", strip.launchHeight, 0.0f, 50.0f);
    strip.ejectSpeed = reader.Float("ejectSpeed", strip.ejectSpeed, 0.5f, 100.0f);
    strip.forwardForce = reader.Range("forwardForce", strip.forwardForce, 0.0f, 2000.0f);
    strip.upForce = reader.Range("upForce", strip.upForce, 0.0f, 2000.0f);
    return strip;
}
} // namespace

CatalogueData CatalogueLoader::Load(const JsonReader::Json& root, const std::string& file,
                                    std::span<const std::string> levelNames,
                                    std::span<const std::string> riderNames, AssetFaults& faults) {
    CatalogueData catalogue;
    catalogue.file = file;
    // LandingStripData starts with an empty gradient, so the rainbow is set here for a catalogue
    // that has no "landingStrip".
    catalogue.landingStrip.rainbow = kRainbow;
    JsonReader reader(root, file, "", faults);
    if (!reader.Has("levels")) reader.Fault("levels", "a list of level names in play order (missing)");
    for (const JsonReader::Item& item : reader.Items("levels")) {
        std::string name;
        // ToString has to come first, as it fills the name that KnownLevel looks up.
        if (reader.ToString(*item.value, item.path, name) && KnownLevel(reader, item.path, name, levelNames))
            catalogue.levels.push_back(std::move(name));
        else
            catalogue.levels.emplace_back(); // keeps list positions in step with the file
    }
    for (JsonReader& extra : reader.Objects("extras")) {
        ExtraLevelData data;
        data.beaten = extra.RequireInt("beaten", 0, LevelManager::MAX_LEVELS_BEATEN).value_or(0);
        // An extra whose level is unknown is still added, with an empty level name.
        if (auto name = extra.RequireString("level");
            name && KnownLevel(extra, extra.FieldPath("level"), *name, levelNames))
            data.level = *name;
        catalogue.extras.push_back(std::move(data));
    }
    if (auto strip = reader.Object("landingStrip")) catalogue.landingStrip = Strip(*strip);
    if (auto camera = reader.Object("camera")) catalogue.camera = CameraLoader::Load(*camera);
    if (auto riders = reader.Object("riders")) {
        constexpr const char* kWhat = "a rider file in riders/";
        CatalogueRidersData& r = catalogue.riders;
        r.defaultRider = riders->AssetName("default", riderNames, kWhat, false);
        r.special = riders->AssetName("special", riderNames, kWhat, false);
    }
    if (reader.Has("chestRewards")) {
        // The defaults are dropped only when the file has its own list; otherwise the new chests
        // would follow the nine built-in ones.
        catalogue.chestRewards.clear();
        for (JsonReader& chest : reader.Objects("chestRewards")) {
            ChestRewardData data;
            // The top of the range is one below the limit for max, so there is room for a max
            // above any valid min.
            data.min = chest.RequireInt("min", 0, MAX_CHEST_GEMS - 1).value_or(0);
            // A missing max becomes min + 1, which passes the test below, so it does not bring a
            // second fault about the order. With min 10 that chest gives exactly 10 gems.
            data.max = chest.RequireInt("max", 1, MAX_CHEST_GEMS).value_or(data.min + 1);
            if (data.max <= data.min) {
                chest.Fault("max",
                            "a number above min (the gems are drawn from min up to, not including, max)");
                data.max = data.min + 1;
            }
            catalogue.chestRewards.push_back(data);
        }
        // Chests with a faulty min or max were repaired and added above, so they count here.
        if (catalogue.chestRewards.size() != CHEST_REWARDS)
            reader.Fault("chestRewards", "exactly 9 chests, one for each place in the chest room");
    }
    return catalogue;
}

} // namespace Morvane
