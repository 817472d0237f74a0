// libFuzzer target: one designer file, read by every asset loader in turn. Whatever the bytes, the
// readers must end with faults, never with a crash, a hang or unbounded memory.
#include "data/AssetFault.h"
#include "data/animations/AnimationLoader.h"
#include "data/catalogue/CatalogueLoader.h"
#include "data/levels/LevelLoader.h"
#include "data/models/ModelLoader.h"
#include "data/placeables/PlaceableLoader.h"
#include "data/riders/RiderLoader.h"
#include "data/screens/ScreenLoader.h"
#include "data/sounds/SoundLoader.h"
#include "data/sprites/SpriteLoader.h"
#include "data/themes/ThemeLoader.h"
#include "data/unlockables/UnlockablesLoader.h"
#include "data/weapons/WeaponLoader.h"
#include "platform/json/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {
using namespace Morvane;

// The names a file may refer to, as a small assets folder would have them.
const std::vector<std::string> kNames{"a", "b", "gem", "boss", "gun", "hero", "sunny", "box", "sphere"};

PlaceableIndex Placeables() {
    PlaceableIndex index;
    PlaceableData gem;
    gem.name = "gem";
    index.emplace("gem", gem);
    PlaceableData boss;
    boss.name = "boss";
    boss.kind = PlaceableKind::Encounter;
    index.emplace("boss", boss);
    return index;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PlaceableIndex placeables = Placeables();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonReader::Json json;
    AssetFaults faults;
    if (auto fault = Engine::JsonText::Parse(text, json, {.comments = true})) return 0;
    LevelLoader::Load(json, "levels/f.json", "f", placeables, kNames, faults);
    PlaceableLoader::Load(json, "placeables/f.json", "f", PlaceableReferences{kNames, kNames, kNames},
                          faults);
    RiderLoader::Load(json, "riders/f.json", "f", kNames, kNames, faults);
    WeaponLoader::Load(json, "weapons/f.json", "f", faults);
    ThemeLoader::Load(json, "themes/f.json", "f", faults);
    ModelLoader::Load(json, "models/f.json", "f", faults);
    SoundLoader::Load(json, "sounds/f.json", "f", faults);
    CatalogueLoader::Load(json, "catalogue.json", kNames, kNames, faults);
    ScreenLoader::Load(json, "screens/f.json", "f", faults);
    SpriteLoader::Load(json, "sprites/f.json", "f", faults);
    AnimationLoader::Load(json, "animations/f.json", "f", faults);
    UnlockablesLoader::Load(json, UnlockablesLoader::FILE, UnlockablesReferences{kNames, kNames}, faults);
    return 0;
}
