/*
 * Fills a ThemeData from a theme's JSON, each colour passing its default as the fallback; an
 * unusable root ends the load early with readable set to false.
 */
#include "level/assets/ThemeLoader.h"

namespace Morvane {

ThemeData ThemeLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                            AssetFaults& faults) {
    ThemeData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) {
        data.readable = false;
        return data;
    }
    data.sky = reader.Color("sky", data.sky);
    data.ground = reader.Color("ground", data.ground);
    data.fog = reader.Color("fog", data.fog);
    return data;
}

} // namespace Morvane
