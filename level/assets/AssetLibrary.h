#pragma once
#include "level/assets/AssetFault.h"
#include "level/assets/CatalogueData.h"
#include "level/assets/LevelData.h"
#include "level/assets/PlaceableData.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane {

class Level;
class LevelManager;
class PlaceableTemplate;
struct NumberLevelGroup;

// Every designer asset of the game, read from an assets folder:
//   catalogue.json       the level catalogue (levels in play order, extras, landing strip)
//   levels/<name>.json   one level each: the level asset and its instance
//   placeables/<name>.json  one placeable template each (gem, key, obstacle, encounter)
// It holds both what the files say (the *Data records) and the run-time assets made from them:
// the `Level` assets and the object templates that build level instances, placeables and the
// landing strip. Those share what they use, so they stay usable after the library is gone.
class AssetLibrary {
public:
    using LevelIndex = std::map<std::string, std::shared_ptr<const LevelData>, std::less<>>;

    // Reads every asset below `folder`, adding each fault to `faults`; what could be read is kept,
    // so one pass lists every fault. AssetValidator then checks the rules of the game.
    static std::unique_ptr<AssetLibrary> Load(const std::filesystem::path& folder, AssetFaults& faults);

    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;
    ~AssetLibrary();

    const std::filesystem::path& Folder() const { return _folder; }
    const CatalogueData& Catalogue() const { return _catalogue; }
    const LevelIndex& Levels() const { return _levels; }
    const PlaceableIndex& Placeables() const { return _placeables; }

    // --- run-time assets (none for an unknown name)
    std::shared_ptr<Level> FindLevel(std::string_view name) const;
    std::shared_ptr<const PlaceableTemplate> FindPlaceable(std::string_view name) const;
    const PlaceableTemplateIndex& PlaceableTemplates() const { return _placeableTemplates; }
    // The catalogue's levels in play order; an unknown name gives an empty entry.
    std::vector<std::shared_ptr<Level>> CatalogueLevels() const;
    std::vector<NumberLevelGroup> CatalogueExtras() const;
    const std::shared_ptr<const Engine::Template>& LandingStripTemplate() const { return _landingStrip; }
    // Gives a level manager the catalogue: its levels, its extras and the landing strip.
    void Configure(LevelManager& manager) const;

private:
    AssetLibrary() = default;
    void ReadPlaceables(AssetFaults& faults);
    void ReadLevels(AssetFaults& faults);
    void ReadCatalogue(AssetFaults& faults);
    void CheckFolder(AssetFaults& faults) const;
    void MakeRuntimeAssets();

    std::filesystem::path _folder;
    PlaceableIndex _placeables;
    LevelIndex _levels;
    CatalogueData _catalogue;

    PlaceableTemplateIndex _placeableTemplates;
    std::map<std::string, std::shared_ptr<Level>, std::less<>> _levelAssets;
    std::shared_ptr<const Engine::Template> _landingStrip;
};

} // namespace Morvane
