/*
 * Reads an assets folder into records kept by name, then builds from them the templates, sprites
 * and levels the game asks for. Load runs the readers in a fixed order, because later ones check
 * their names against what earlier ones read. A fault goes into the caller's list and reading
 * carries on, with a placeholder record for an asset file that could not be parsed.
 * MakeRuntimeAssets runs last, and after it the Find methods look up either the records or the
 * objects built from them.
 */
#include "data/AssetLibrary.h"

#include "data/animations/AnimationLoader.h"
#include "data/models/ModelBuilder.h"
#include "data/screens/ScreenLoader.h"
#include "data/sprites/SpriteBuilder.h"
#include "data/sprites/SpriteLoader.h"
#include "platform/core/Template.h"

#include "combat/Bullet.h"
#include "data/NameSuggestion.h"
#include "data/catalogue/CatalogueLoader.h"
#include "data/catalogue/LandingStripTemplateBuilder.h"
#include "data/levels/LevelLoader.h"
#include "data/levels/LevelTemplateBuilder.h"
#include "data/models/ModelLoader.h"
#include "data/placeables/PlaceableLoader.h"
#include "data/placeables/PlaceableTemplateBuilder.h"
#include "data/riders/RiderLoader.h"
#include "data/riders/RiderTemplateBuilder.h"
#include "data/sounds/SoundLoader.h"
#include "data/themes/BackgroundTemplateBuilder.h"
#include "data/themes/ThemeLoader.h"
#include "data/unlockables/UnlockablesBuilder.h"
#include "data/unlockables/UnlockablesLoader.h"
#include "data/weapons/WeaponLoader.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "level/LevelTheme.h"
#include "level/Placeable.h"
#include "meta/MetaAssets.h"
#include "meta/Unlockable.h"
#include "platform/core/Template.h"
#include "platform/json/JsonText.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

namespace Morvane {

namespace fs = std::filesystem;

namespace {
constexpr const char* kCatalogueFile = "catalogue.json";
// CheckFolder accepts these names and offers them as hints, while Load names the folders it reads
// on its own. A new asset folder has to be added in both places, or its files are reported as
// misplaced.
const std::array<std::string, 10> kFolders{"animations", "levels", "models",  "placeables", "riders",
                                           "screens",    "sounds", "sprites", "themes",     "weapons"};
// The model every mount with a seat carries.
constexpr const char* kRiderFigureModel = "rider";

// The file's JSON, or none with a fault. Designers may write // and /* */ comments.
std::optional<JsonReader::Json> ReadJson(const fs::path& folder, const std::string& relative,
                                         AssetFaults& faults) {
    std::ifstream in(folder / relative, std::ios::binary);
    if (!in) {
        faults.Add(relative, "", "a readable file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    JsonReader::Json json;
    // The parser knows only the text, so the file name is joined to its fault here.
    if (auto fault = Engine::JsonText::Parse(text.str(), json, {.comments = true})) {
        faults.Add(relative, std::move(fault->field), std::move(fault->expected));
        return std::nullopt;
    }
    return json;
}

// The .json files of a subfolder, sorted by name so that loading and its faults keep one order.
// Any other visible file there is a fault: a misnamed asset must not be skipped silently.
std::vector<std::string> JsonFiles(const fs::path& folder, const std::string& sub, AssetFaults& faults) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing subfolder counts as an empty one and is no fault in itself.
    if (!fs::is_directory(folder / sub, error)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / sub, error)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(".")) continue;
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
        else
            faults.Add(sub + "/" + file, "", "only <name>.json asset files in " + sub + "/");
    }
    std::sort(names.begin(), names.end());
    return names;
}
// Reads every file of a subfolder into `index` with `load(json, file, name)`; an unreadable file
// keeps an entry marked unreadable, so that names referring to it are not reported again.
template <typename Index, typename LoadFn>
void ReadFolder(const fs::path& folder, const std::string& sub, Index& index, AssetFaults& faults,
                LoadFn load) {
    // The name of an asset is its file name without the extension: levels/meadow.json is "meadow".
    for (const std::string& name : JsonFiles(folder, sub, faults)) {
        const std::string file = sub + "/" + name + ".json";
        if (auto json = ReadJson(folder, file, faults)) {
            index.emplace(name, load(*json, file, name));
        } else {
            // The record type must have `name`, `file` and `readable` and be held by value in the
            // index. Everything else in the placeholder keeps its default.
            typename Index::mapped_type unreadable;
            unreadable.name = name;
            unreadable.file = file;
            unreadable.readable = false;
            index.emplace(name, std::move(unreadable));
        }
    }
}

// Unreadable entries are listed as well, which is what makes their placeholders count as known
// names when other files refer to them.
template <typename Index> std::vector<std::string> Names(const Index& index) {
    std::vector<std::string> names;
    for (const auto& [name, data] : index)
        names.push_back(name);
    return names;
}

// " (did you mean ...)" for a name that is not there, from the names that are.
std::string DescribeChoices(const std::string& name, const std::vector<std::string>& names) {
    const std::string hint = DidYouMean(name, names);
    return hint.empty() ? std::string() : " (" + hint + ")";
}

// Works for maps whose values are pointers, since an unknown name comes back as null. The name is
// looked up as a view, without making a string of it.
template <typename Map> auto FindIn(const Map& map, std::string_view name) -> typename Map::mapped_type {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}
} // namespace

AssetLibrary::~AssetLibrary() = default;

std::unique_ptr<AssetLibrary> AssetLibrary::Load(const fs::path& folder, AssetFaults& faults) {
    std::unique_ptr<AssetLibrary> library(new AssetLibrary());
    library->_folder = folder;
    std::error_code error;
    // One fault stands for the whole missing folder. The library returned is empty but not null,
    // because AssetCheck::Load goes on to validate it.
    if (!fs::is_directory(folder, error)) {
        faults.Add("", "", "an assets folder at " + folder.string());
        return library;
    }
    // The order of these calls matters. Riders need the names of models and weapons, placeables
    // also those of riders, levels the placeable records and the theme names, and the catalogue
    // the levels and riders. A reader moved ahead of its sources would hand its loader lists with
    // names missing.
    library->CheckFolder(faults);
    library->ReadModels(faults);
    library->ReadThemes(faults);
    library->ReadWeapons(faults);
    library->ReadRiders(faults);
    library->ReadUnlockables(faults);
    library->ReadPlaceables(faults);
    library->ReadLevels(faults);
    library->ReadCatalogue(faults);
    // The loaders of these last four folders are given no names from other files, so their order
    // among themselves is free. The references that sprites and screens make are checked
    // afterwards in CheckScreens.
    ReadFolder(folder, "sounds", library->_sounds, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return SoundLoader::Load(json, file, name, faults);
               });
    ReadFolder(folder, "sprites", library->_sprites, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return SpriteLoader::Load(json, file, name, faults);
               });
    ReadFolder(folder, "animations", library->_animations, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return AnimationLoader::Load(json, file, name, faults);
               });
    ReadFolder(folder, "screens", library->_screens, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return ScreenLoader::Load(json, file, name, faults);
               });
    // Needs the models, sprites, animations and screens all read, since screens refer to the other
    // three.
    library->CheckScreens(faults);
    // Runs even when faults were found, so the steps in it have to cope with placeholder records
    // and names that lead nowhere.
    library->MakeRuntimeAssets();
    return library;
}

void AssetLibrary::CheckFolder(AssetFaults& faults) const {
    std::vector<std::string> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error))
        entries.push_back(entry.path().filename().string());
    // The order of a directory listing is not defined; sorting makes the faults come out the same
    // on each run.
    std::sort(entries.begin(), entries.end());
    for (const std::string& name : entries) {
        const fs::path path = _folder / name;
        if (fs::is_directory(path, error)) {
            if (std::find(kFolders.begin(), kFolders.end(), name) != kFolders.end()) continue;
            // Only a folder that holds assets is taken for a misnamed asset folder.
            bool holdsJson = false;
            // Looks only directly inside the folder. A folder "level" with a meadow.json in it is
            // reported, while one that holds only pictures or notes passes.
            for (const fs::directory_entry& inner : fs::directory_iterator(path, error))
                holdsJson = holdsJson || inner.path().extension() == ".json";
            if (!holdsJson) continue;
            std::string expected = "an asset folder: " + QuotedList(kFolders);
            if (std::string hint = DidYouMean(name, kFolders); !hint.empty()) expected += " (" + hint + ")";
            faults.Add(name + "/", "", std::move(expected));
        } else if (path.extension() == ".json" && name != kCatalogueFile && name != UnlockablesLoader::FILE) {
            faults.Add(name, "",
                       "no other .json file than catalogue.json and unlockables.json here (every "
                       "other asset goes in its folder: " +
                           QuotedList(kFolders) + ")");
        }
    }
}

void AssetLibrary::ReadModels(AssetFaults& faults) {
    ReadFolder(_folder, "models", _models, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return ModelLoader::Load(json, file, name, faults);
               });
    _modelNames = Names(_models);
    // A model file may take the name of a built-in model; the name is then listed once. The list
    // has to be complete before riders, unlockables and placeables are read, as their loaders
    // receive it.
    for (const std::string& solid : ModelLoader::BuiltInNames())
        if (!_models.contains(solid)) _modelNames.push_back(solid);
}

const ModelData* AssetLibrary::FindModel(std::string_view name) const {
    const auto found = _models.find(name);
    // The file's entry hides a built-in model of the same name even when the file is unreadable:
    // the answer is then null, not the built-in one.
    if (found != _models.end()) return found->second.readable ? &found->second : nullptr;
    return ModelLoader::BuiltIn(name);
}

void AssetLibrary::ReadThemes(AssetFaults& faults) {
    ReadFolder(_folder, "themes", _themes, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return ThemeLoader::Load(json, file, name, faults);
               });
}

void AssetLibrary::ReadWeapons(AssetFaults& faults) {
    ReadFolder(_folder, "weapons", _weapons, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return WeaponLoader::Load(json, file, name, faults);
               });
}

void AssetLibrary::ReadRiders(AssetFaults& faults) {
    const std::vector<std::string> weapons = Names(_weapons);
    ReadFolder(_folder, "riders", _riders, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return RiderLoader::Load(json, file, name, weapons, _modelNames, faults);
               });
}

void AssetLibrary::ReadPlaceables(AssetFaults& faults) {
    const std::vector<std::string> weapons = Names(_weapons), riders = Names(_riders);
    // Gathers the name lists the loader checks against. The two local lists are made before the
    // read loop, so they stay the same for each placeable file.
    const PlaceableReferences references{weapons, riders, _modelNames};
    ReadFolder(_folder, "placeables", _placeables, faults,
               [&](const JsonReader::Json& json, const std::string& file, const std::string& name) {
                   return PlaceableLoader::Load(json, file, name, references, faults);
               });
}

void AssetLibrary::ReadLevels(AssetFaults& faults) {
    const std::vector<std::string> themes = Names(_themes);
    // Has its own loop because levels are held through shared pointers, which ReadFolder cannot
    // fill in. The pointer is later handed on to the level's template builder. The loader also
    // takes the placeable records themselves, not just their names.
    for (const std::string& name : JsonFiles(_folder, "levels", faults)) {
        const std::string file = "levels/" + name + ".json";
        if (auto json = ReadJson(_folder, file, faults)) {
            _levels.emplace(name, std::make_shared<const LevelData>(
                                      LevelLoader::Load(*json, file, name, _placeables, themes, faults)));
        } else {
            auto unreadable = std::make_shared<LevelData>();
            unreadable->name = name;
            unreadable->file = file;
            unreadable->readable = false;
            _levels.emplace(name, std::move(unreadable));
        }
    }
}

void AssetLibrary::ReadCatalogue(AssetFaults& faults) {
    std::error_code error;
    // Asked before reading so that an absent catalogue is reported as missing rather than as
    // unreadable. The catalogue then keeps its default contents.
    if (!fs::exists(_folder / kCatalogueFile, error)) {
        faults.Add(kCatalogueFile, "", "the level catalogue file (missing)");
        return;
    }
    const std::vector<std::string> levels = Names(_levels), riders = Names(_riders);
    if (auto json = ReadJson(_folder, kCatalogueFile, faults))
        _catalogue = CatalogueLoader::Load(*json, kCatalogueFile, levels, riders, faults);
}

void AssetLibrary::ReadUnlockables(AssetFaults& faults) {
    std::error_code error;
    // Unlike the catalogue, this file may be absent without a fault.
    if (!fs::exists(_folder / UnlockablesLoader::FILE, error)) return; // no collection
    const std::vector<std::string> riders = Names(_riders);
    const UnlockablesReferences references{riders, _modelNames};
    if (auto json = ReadJson(_folder, UnlockablesLoader::FILE, faults))
        _unlockables = UnlockablesLoader::Load(*json, UnlockablesLoader::FILE, references, faults);
    else
        _unlockables.file = UnlockablesLoader::FILE;
}

std::shared_ptr<Unlockable> AssetLibrary::FindUnlockable(std::string_view name) const {
    // The collection exists only once MakeRuntimeAssets has made it; until then each name gives
    // null. Placeables and levels are therefore built after it.
    return _collection ? _collection->FindAsset(name) : nullptr;
}

void AssetLibrary::CheckScreens(AssetFaults& faults) const {
    const std::vector<std::string> sprites = Names(_sprites);
    const std::vector<std::string> animations = Names(_animations);
    // A sprite may leave its model empty; only a name that is given has to lead to a model.
    for (const auto& [name, data] : _sprites)
        if (!data.model.empty() && !FindModel(data.model))
            faults.Add(data.file, "model", "the name of a model" + DescribeChoices(data.model, _modelNames));
    for (const auto& entry : _screens) {
        const ScreenData& screen = entry.second; // a plain reference: lambdas may not capture bindings
        ScreenLoader::ForEach(screen.root, [&](const ScreenElementData& e) {
            // Puts the element's path before the key: "children[0]" and "popup" give
            // "children[0].popup", while an element with an empty path gives just "popup".
            const auto field = [&](const char* key) {
                return e.path.empty() ? std::string(key) : e.path + "." + key;
            };
            if (e.image && !e.image->sprite.empty() && !_sprites.count(e.image->sprite))
                faults.Add(screen.file, field("image.sprite"),
                           "the name of a sprite file" + DescribeChoices(e.image->sprite, sprites));
            // The button's two pointers are null for an element without a button, and empty names
            // mean no animation, so both are skipped. Comparing addresses, not texts, tells the
            // popup from the button even when both name the same animation.
            for (const std::string* a :
                 {&e.popup, e.button ? &e.button->down : nullptr, e.button ? &e.button->up : nullptr})
                if (a && !a->empty() && !_animations.count(*a))
                    faults.Add(screen.file, field(a == &e.popup ? "popup" : "button"),
                               "the name of an animation file" + DescribeChoices(*a, animations));
            // FindModel also knows the built-in models, so a screen may show one that has no file.
            if (e.model && !FindModel(e.model->model))
                faults.Add(screen.file, field("model.name"),
                           "the name of a model" + DescribeChoices(e.model->model, _modelNames));
        });
    }
}

std::shared_ptr<const Engine::VectorSprite> AssetLibrary::FindSprite(std::string_view name) const {
    // Only readable sprites were built, so an unreadable one gives null just like an unknown name.
    return FindIn(_builtSprites, name);
}

const AnimationData* AssetLibrary::FindAnimation(std::string_view name) const {
    const auto it = _animations.find(name);
    // The placeholder of an unreadable file is there for name checks only and is not handed out.
    // The pointer refers into the library, so it must not be used after the library is gone.
    return it == _animations.end() || !it->second.readable ? nullptr : &it->second;
}

const ScreenData* AssetLibrary::FindScreen(std::string_view name) const {
    const auto it = _screens.find(name);
    // As with animations, unknown and unreadable screens both give null, and the record stays
    // owned by the library.
    return it == _screens.end() || !it->second.readable ? nullptr : &it->second;
}

std::shared_ptr<const Engine::Template> AssetLibrary::ModelTemplate(std::string_view name) const {
    const ModelData* model = FindModel(name);
    if (!model) return nullptr;
    // A model has no body colour of its own here, so it borrows one from an asset that uses it.
    // This light grey is left when no placeable or rider does.
    glm::vec4 body(0.75f, 0.75f, 0.8f, 1.0f);
    std::optional<glm::vec4> accent;
    for (const auto& [n, p] : _placeables)
        if (p.model == name) {
            body = p.color;
            accent = p.accent;
            break;
        }
    // Runs after the placeables and overwrites their choice: a model used by a red placeable and a
    // blue rider is shown in blue. Within each loop the first match wins.
    for (const auto& [n, r] : _riders)
        if (r.model == name) {
            body = r.color;
            accent = r.accent;
            break;
        }
    const std::shared_ptr<const ModelLook> look =
        ModelLook::Make(*model, ModelPalette::From(body, accent), name);
    // The template shares ownership of the look, so it can build objects long after this call, and
    // each build uses the same look.
    return std::make_shared<const Engine::Template>(std::string(name),
                                                    [look](Engine::SceneObject& root) { look->Build(root); });
}

// Each step looks up what earlier ones built: riders need weapons, the collection needs riders,
// placeables need weapons, riders, the capture bullet and the collection, and levels need themes,
// the collection and placeables. Swapping steps would leave nulls in the later objects.
void AssetLibrary::MakeRuntimeAssets() {
    for (const auto& [name, data] : _sprites)
        if (data.readable) _builtSprites.emplace(name, SpriteBuilder::Build(data));
    for (const auto& [name, data] : _themes)
        _levelThemes.push_back(MakeLevelTheme(data));
    for (const auto& [name, data] : _weapons)
        _weaponAssets.emplace(name, WeaponTemplateBuilder::Make(data));
    // A rider whose weapon could not be read still gets a working one; its fault stops the game.
    const auto fallbackWeapon = WeaponTemplateBuilder::Make(WeaponData{});
    for (const auto& [name, data] : _riders) {
        // Null when no weapon file has that name. A weapon file that exists but could not be
        // parsed has an asset made from default values.
        auto weapon = FindWeapon(data.weapon);
        auto rider = RiderTemplateBuilder::Make(data, weapon ? weapon : fallbackWeapon, FindModel(data.model),
                                                FindModel(kRiderFigureModel));
        _riderTemplates.emplace(name, std::move(rider));
    }
    // The lookup reads the rider templates, which the loop above has just filled.
    _collection = UnlockablesBuilder::Make(_unlockables, _riders,
                                           [this](std::string_view rider) { return FindRider(rider); });
    // The capture projectile only marks the catch: the monster is already beaten.
    BulletData capture;
    capture.damage = 0;
    capture.color = {0.4f, 1.0f, 0.6f, 1.0f};
    _captureBullet = WeaponTemplateBuilder::Bullet<DefaultBullet>("CaptureBullet", capture);
    for (const auto& [name, data] : _placeables) {
        MonsterParts parts;
        // Placeables that are not monsters pass on empty parts. For a monster, a weapon, rider or
        // unlockable whose name is not found stays null.
        if (data.IsMonster()) {
            parts.weapon = FindWeapon(data.encounter.weapon);
            parts.rider = FindRider(data.encounter.rider);
            parts.capture = _captureBullet;
            parts.unlockable = FindUnlockable(data.encounter.unlockable);
        }
        _placeableTemplates.emplace(
            name, PlaceableTemplateBuilder::Make(data, std::move(parts), FindModel(data.model)));
    }
    for (const auto& [name, data] : _levels) {
        // The level object holds the settings read from the file; its contents come from the
        // template set as its prefab below.
        auto level = std::make_shared<Level>();
        level->category = data->category;
        level->useWaterRenderer = data->useWaterRenderer;
        level->isBonusLevel = data->isBonusLevel;
        // The character the bonus offer shows and the won bonus level unlocks.
        if (!data->bonusCharacter.empty())
            level->bonusLevelUnlockableCharacter = FindUnlockable(data->bonusCharacter);
        level->SetRandomizable(data->randomizable);
        level->SetOld(data->old);
        // The level gets its own shared copy of the side limits, apart from the record.
        level->SetSideMinMax(std::make_shared<const SideMinMax>(data->sides));
        level->SetOfferSpecial(data->offerSpecial);
        // A level without a theme name keeps the theme unset; a name that matches no theme sets
        // null.
        if (!data->theme.empty()) level->SetTheme(FindLevelTheme(data->theme));
        // Takes the shared record together with the templates of all placeables, which is why the
        // loop over placeables has to be finished by now.
        level->SetPrefab(LevelTemplateBuilder::Make(data, _placeableTemplates));
        _levelAssets.emplace(name, std::move(level));
    }
    // When the catalogue was missing or unreadable, this builds from the default landing strip
    // values.
    _landingStrip = LandingStripTemplateBuilder::Make(_catalogue.landingStrip);
}

std::shared_ptr<Level> AssetLibrary::FindLevel(std::string_view name) const {
    const auto found = _levelAssets.find(name);
    return found == _levelAssets.end() ? nullptr : found->second;
}

std::shared_ptr<const PlaceableTemplate> AssetLibrary::FindPlaceable(std::string_view name) const {
    const auto found = _placeableTemplates.find(name);
    return found == _placeableTemplates.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Level>> AssetLibrary::CatalogueLevels() const {
    std::vector<std::shared_ptr<Level>> levels;
    // Keeps the catalogue's order. A name without a level adds a null entry rather than being left
    // out, so positions still match the catalogue.
    for (const std::string& name : _catalogue.levels)
        levels.push_back(FindLevel(name));
    return levels;
}

std::vector<NumberLevelGroup> AssetLibrary::CatalogueExtras() const {
    std::vector<NumberLevelGroup> extras;
    // Pairs the `beaten` number of each extra with its level, which is null when the name is
    // unknown.
    for (const ExtraLevelData& extra : _catalogue.extras)
        extras.push_back({extra.beaten, FindLevel(extra.level)});
    return extras;
}

std::shared_ptr<const Engine::Template> AssetLibrary::FindRider(std::string_view name) const {
    return FindIn(_riderTemplates, name);
}

std::vector<std::shared_ptr<const Engine::Template>> AssetLibrary::RidersOf(LevelCategory category) const {
    std::vector<std::shared_ptr<const Engine::Template>> riders;
    for (const auto& [name, data] : _riders)
        if (data.readable && data.category == category) riders.push_back(FindRider(name));
    return riders;
}

std::shared_ptr<const WeaponAsset> AssetLibrary::FindWeapon(std::string_view name) const {
    return FindIn(_weaponAssets, name);
}

std::shared_ptr<const LevelTheme> AssetLibrary::MakeLevelTheme(const ThemeData& data) {
    auto theme = std::make_shared<LevelTheme>();
    // FindLevelTheme searches by this name, so it has to be the name the level files use.
    theme->Name = data.name;
    // Describes the ground texture; the pattern, colours, cells and tiling come from the theme's
    // ground section, the seed from the theme itself.
    Engine::TextureDesc ground;
    ground.pattern = data.ground.pattern;
    ground.first = data.ground.color;
    ground.second = data.ground.accent;
    ground.cells = data.ground.cells;
    ground.seed = data.seed;
    ground.worldSize = data.ground.tiling;
    // Noise and speckle need the finer grain; plain patterns read the same at any size.
    ground.size = data.ground.pattern == Engine::TexturePattern::Noise ||
                          data.ground.pattern == Engine::TexturePattern::Speckle
                      ? 128
                      : 64;
    theme->Texture = Engine::Texture::Make(ground);
    theme->Background = BackgroundTemplateBuilder::Make(data);
    theme->Sky = data.sky;
    theme->Horizon = data.horizon;
    theme->Fog = data.fog;
    theme->FogStart = data.fogStart;
    theme->FogEnd = data.fogEnd;
    theme->Road = data.road;
    return theme;
}

std::shared_ptr<const LevelTheme> AssetLibrary::FindLevelTheme(std::string_view name) const {
    // The themes are kept as a list and searched in order, and an unknown name gives null.
    for (const auto& theme : _levelThemes)
        if (theme->Name == name) return theme;
    return nullptr;
}

const ThemeData* AssetLibrary::FindTheme(std::string_view name) const {
    const auto found = _themes.find(name);
    // Unlike FindAnimation and FindScreen, this also hands out the placeholder of an unreadable
    // theme, so null means only that no theme file has the name.
    return found == _themes.end() ? nullptr : &found->second;
}

// Expects a library that Load has filled. After a missing assets folder the two lists are empty
// and no landing strip was built.
void AssetLibrary::Configure(LevelManager& manager) const {
    manager.SetLevels(CatalogueLevels());
    manager.SetExtras(CatalogueExtras());
    manager.LandingStripPrefab = _landingStrip;
}

} // namespace Morvane
