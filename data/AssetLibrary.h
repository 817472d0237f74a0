#pragma once
#include "data/AssetFault.h"
#include "data/animations/AnimationData.h"
#include "data/catalogue/CatalogueData.h"
#include "data/levels/LevelData.h"
#include "data/models/ModelData.h"
#include "data/placeables/PlaceableData.h"
#include "data/riders/RiderData.h"
#include "data/screens/ScreenData.h"
#include "data/sounds/SoundData.h"
#include "data/sprites/SpriteData.h"
#include "data/themes/ThemeData.h"
#include "data/unlockables/UnlockablesData.h"
#include "data/weapons/WeaponData.h"
#include "data/weapons/WeaponTemplateBuilder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Template;
struct VectorSprite;
} // namespace Engine

namespace Morvane {

class Level;
class LevelManager;
class PlaceableTemplate;
class Unlockable;
struct LevelTheme;
struct NumberLevelGroup;

// Every designer asset of the game, read from an assets folder:
//   catalogue.json       the level catalogue (levels in play order, extras, landing strip)
//   levels/<name>.json   one level each: the level asset and its instance
//   placeables/<name>.json  one placeable template each (pickables, obstacle, encounter)
//   riders/<name>.json   one rider (roster entry) each
//   weapons/<name>.json  one weapon each, with its bullets
//   themes/<name>.json   one level theme each
//   models/<name>.json   one model each: the parts a rider, monster, pickable or obstacle is drawn with
//   unlockables.json     the collection: the unlockable characters and monsters, rarities, costs
//   sprites/<name>.json  one interface picture each: vector shapes, or a model of the game
//   animations/<name>.json  one interface animation each (popups, presses)
//   screens/<name>.json  one interface screen each: its element tree and its states
// It holds both what the files say (the *Data records) and the run-time assets made from them:
// the `Level` assets, the themes, the collection's catalogue and its unlockables, and the object
// templates that build level instances, placeables, riders, bullets and the landing strip. Those share what
// they use, so they stay usable after the library is gone.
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
    const RiderIndex& Riders() const { return _riders; }
    const WeaponIndex& Weapons() const { return _weapons; }
    const ThemeIndex& Themes() const { return _themes; }
    // sounds/<name>.json: the synthesised sounds, by file name.
    const SoundIndex& Sounds() const { return _sounds; }
    const ModelIndex& Models() const { return _models; }
    const SpriteIndex& Sprites() const { return _sprites; }
    const AnimationIndex& Animations() const { return _animations; }
    const ScreenIndex& Screens() const { return _screens; }
    // The sprite of a sprite file, made once; none for an unknown name.
    std::shared_ptr<const Engine::VectorSprite> FindSprite(std::string_view name) const;
    const AnimationData* FindAnimation(std::string_view name) const;
    const ScreenData* FindScreen(std::string_view name) const;
    // A model of the game alone, coloured as the placeable or rider that wears it (interface model
    // views and icons); none for an unknown model.
    std::shared_ptr<const Engine::Template> ModelTemplate(std::string_view name) const;
    // A model file's model, else the built-in solid of that name; none for another name.
    const ModelData* FindModel(std::string_view name) const;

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

    // --- riders: roster-entry templates (Switchable at the root), none for an unknown name
    std::shared_ptr<const Engine::Template> FindRider(std::string_view name) const;
    // The riders of a category, by file name.
    std::vector<std::shared_ptr<const Engine::Template>> RidersOf(LevelCategory category) const;
    // The catalogue's default rider and special ride; none when it names none.
    std::shared_ptr<const Engine::Template> DefaultRider() const {
        return FindRider(_catalogue.riders.defaultRider);
    }
    std::shared_ptr<const Engine::Template> SpecialRide() const {
        return FindRider(_catalogue.riders.special);
    }

    // --- the collection (unlockables.json; an empty catalogue when the folder has none)
    const UnlockablesData& UnlockablesFile() const { return _unlockables; }
    // The catalogue every game scene made from this library shares; each start binds it to that
    // scene's stored settings.
    const std::shared_ptr<Game::Meta::MetaAssets>& Collection() const { return _collection; }
    // The unlockable of that asset name, none for an unknown name.
    std::shared_ptr<Unlockable> FindUnlockable(std::string_view name) const;

    // --- weapons and themes
    std::shared_ptr<const WeaponAsset> FindWeapon(std::string_view name) const;
    // Every theme, in file-name order (the draw for repeating levels); levels share these objects.
    const std::vector<std::shared_ptr<const LevelTheme>>& LevelThemes() const { return _levelThemes; }
    std::shared_ptr<const LevelTheme> FindLevelTheme(std::string_view name) const;
    // What a theme file says, none for an unknown name.
    const ThemeData* FindTheme(std::string_view name) const;
    // The run-time theme of a theme file: its ground texture, its background scenery template,
    // its sky and fog.
    static std::shared_ptr<const LevelTheme> MakeLevelTheme(const ThemeData& data);

private:
    AssetLibrary() = default;
    void ReadModels(AssetFaults& faults);
    void ReadThemes(AssetFaults& faults);
    void ReadWeapons(AssetFaults& faults);
    void ReadRiders(AssetFaults& faults);
    void ReadPlaceables(AssetFaults& faults);
    void ReadLevels(AssetFaults& faults);
    void ReadCatalogue(AssetFaults& faults);
    void ReadUnlockables(AssetFaults& faults);
    void CheckFolder(AssetFaults& faults) const;
    void CheckScreens(AssetFaults& faults) const;
    void MakeRuntimeAssets();

    std::filesystem::path _folder;
    ThemeIndex _themes;
    SoundIndex _sounds;
    ModelIndex _models;
    std::vector<std::string> _modelNames; // the files' and the built-in solids'
    WeaponIndex _weapons;
    RiderIndex _riders;
    PlaceableIndex _placeables;
    LevelIndex _levels;
    CatalogueData _catalogue;
    UnlockablesData _unlockables;
    SpriteIndex _sprites;
    AnimationIndex _animations;
    ScreenIndex _screens;
    std::map<std::string, std::shared_ptr<const Engine::VectorSprite>, std::less<>> _builtSprites;

    WeaponAssetIndex _weaponAssets;
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> _riderTemplates;
    std::shared_ptr<Game::Meta::MetaAssets> _collection;
    std::shared_ptr<const Engine::Template> _captureBullet;
    std::vector<std::shared_ptr<const LevelTheme>> _levelThemes;

    PlaceableTemplateIndex _placeableTemplates;
    std::map<std::string, std::shared_ptr<Level>, std::less<>> _levelAssets;
    std::shared_ptr<const Engine::Template> _landingStrip;
};

} // namespace Morvane
