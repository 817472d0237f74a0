/*
 * Loads an assets folder in two stages: JSON files become data records, then the records become
 * run-time levels and templates. The stages run in a fixed order, since levels are read against
 * the placeables, the catalogue against the level names, and templates are built from all of them.
 * Problems are added to a shared fault list instead of stopping the load, so later files are still
 * read. Afterwards the library answers lookups by name and hands the catalogue to a level manager.
 */
#include "level/assets/AssetLibrary.h"

#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "level/LevelTheme.h"
#include "level/Placeable.h"
#include "level/assets/CatalogueLoader.h"
#include "level/assets/LandingStripTemplateBuilder.h"
#include "level/assets/LevelLoader.h"
#include "level/assets/LevelTemplateBuilder.h"
#include "level/assets/NameSuggestion.h"
#include "level/assets/PlaceableLoader.h"
#include "level/assets/PlaceableTemplateBuilder.h"
#include "platform/core/Template.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

namespace Morvane {

namespace fs = std::filesystem;

namespace {
constexpr const char* kCatalogueFile = "catalogue.json";
const std::array<std::string, 2> kFolders{"levels", "placeables"};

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
    try {
        // The arguments after the text are: no parser callback, throw on a syntax error (caught
        // below), and ignore comments.
        return JsonReader::Json::parse(text.str(), nullptr, true, true);
    } catch (const JsonReader::Json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag.
        std::string message = error.what();
        if (const auto end = message.find("] ");
            message.starts_with("[json.exception") && end != std::string::npos)
            message.erase(0, end + 2);
        faults.Add(relative, "", "well-formed JSON (" + message + ")");
        return std::nullopt;
    }
}

// The .json files of a subfolder, sorted by name so that loading and its faults keep one order.
// Any other visible file there is a fault: a misnamed asset must not be skipped silently.
std::vector<std::string> JsonFiles(const fs::path& folder, const std::string& sub, AssetFaults& faults) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing subfolder yields an empty list without a fault.
    if (!fs::is_directory(folder / sub, error)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / sub, error)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(".")) continue;
        // A directory named like "x.json" fails the regular-file test and is reported. The stem is
        // kept, so "gem.json" is known as "gem".
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
        else
            faults.Add(sub + "/" + file, "", "only <name>.json asset files in " + sub + "/");
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

AssetLibrary::~AssetLibrary() = default;

std::unique_ptr<AssetLibrary> AssetLibrary::Load(const fs::path& folder, AssetFaults& faults) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<AssetLibrary> library(new AssetLibrary());
    library->_folder = folder;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        faults.Add("", "", "an assets folder at " + folder.string());
        // The result is never null. Here it is an empty library without a landing strip template,
        // because the run-time stage is not reached, and the fault tells the caller why.
        return library;
    }
    library->CheckFolder(faults);
    library->ReadPlaceables(faults);
    library->ReadLevels(faults);
    library->ReadCatalogue(faults);
    library->MakeRuntimeAssets();
    return library;
}

void AssetLibrary::CheckFolder(AssetFaults& faults) const {
    std::vector<std::string> entries;
    std::error_code error;
    // Directory iteration has no defined order, so the names are gathered and sorted first to keep
    // the faults in the same order on every run.
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    for (const std::string& name : entries) {
        const fs::path path = _folder / name;
        if (fs::is_directory(path, error)) {
            if (std::find(kFolders.begin(), kFolders.end(), name) != kFolders.end()) continue;
            // Only a folder that holds assets is taken for a misnamed asset folder.
            bool holdsJson = false;
            // Looks only at the folder's direct entries. A folder of notes or images passes
            // without a fault, while one with a .json file directly inside is reported.
            for (const fs::directory_entry& inner : fs::directory_iterator(path, error))
                holdsJson = holdsJson || inner.path().extension() == ".json";
            if (!holdsJson) continue;
            std::string expected = "an asset folder: " + QuotedList(kFolders);
            if (std::string hint = DidYouMean(name, kFolders); !hint.empty()) expected += " (" + hint + ")";
            faults.Add(name + "/", "", std::move(expected));
        } else if (path.extension() == ".json" && name != kCatalogueFile) {
            faults.Add(name, "",
                       "no other .json file than catalogue.json here (levels and placeables go in "
                       "levels/ and placeables/)");
        }
    }
}

void AssetLibrary::ReadPlaceables(AssetFaults& faults) {
    for (const std::string& name : JsonFiles(_folder, "placeables", faults)) {
        const std::string file = "placeables/" + name + ".json";
        if (auto json = ReadJson(_folder, file, faults)) {
            _placeables.emplace(name, PlaceableLoader::Load(*json, file, name, faults));
        } else {
            // A file that failed to parse still gets a record, marked unreadable. Its name
            // therefore stays in the index that the level loader receives, and its own fault has
            // already been added.
            PlaceableData unreadable;
            unreadable.name = name;
            unreadable.file = file;
            unreadable.readable = false;
            _placeables.emplace(name, std::move(unreadable));
        }
    }
}

void AssetLibrary::ReadLevels(AssetFaults& faults) {
    for (const std::string& name : JsonFiles(_folder, "levels", faults)) {
        const std::string file = "levels/" + name + ".json";
        if (auto json = ReadJson(_folder, file, faults)) {
            // The record is shared and const: the template builder later receives this same
            // object, not a second reading of the file.
            _levels.emplace(name, std::make_shared<const LevelData>(
                                      LevelLoader::Load(*json, file, name, _placeables, faults)));
        } else {
            // As with placeables, the name survives a failed parse, so the catalogue loader still
            // finds it among the known level names.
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
    if (!fs::exists(_folder / kCatalogueFile, error)) {
        faults.Add(kCatalogueFile, "", "the level catalogue file (missing)");
        return;
    }
    std::vector<std::string> names;
    // The index is an ordered map, so the names come out sorted, unreadable levels included.
    for (const auto& [name, level] : _levels)
        names.push_back(name);
    // If the catalogue cannot be parsed, the default-constructed one stays in place.
    if (auto json = ReadJson(_folder, kCatalogueFile, faults))
        _catalogue = CatalogueLoader::Load(*json, kCatalogueFile, names, faults);
}

void AssetLibrary::MakeRuntimeAssets() {
    // Placeable templates come first because each level's template is built with the finished
    // index.
    for (const auto& [name, data] : _placeables)
        _placeableTemplates.emplace(name, PlaceableTemplateBuilder::Make(data));
    // Goes over every level record, whether or not the catalogue lists it, so FindLevel also knows
    // levels outside the play order.
    for (const auto& [name, data] : _levels) {
        auto level = std::make_shared<Level>();
        level->category = data->category;
        level->useWaterRenderer = data->useWaterRenderer;
        level->isBonusLevel = data->isBonusLevel;
        level->SetRandomizable(data->randomizable);
        level->SetOld(data->old);
        level->SetSideMinMax(std::make_shared<const SideMinMax>(data->sides));
        level->SetOfferSpecial(data->offerSpecial);
        // A level that names no theme gets none set here.
        if (!data->theme.empty())
            level->SetTheme(std::make_shared<const LevelTheme>(LevelTheme{data->theme}));
        level->SetPrefab(LevelTemplateBuilder::Make(data, _placeableTemplates));
        _levelAssets.emplace(name, std::move(level));
    }
    // Built even when the catalogue was missing or unreadable, then from the default landing strip
    // data.
    _landingStrip = LandingStripTemplateBuilder::Make(_catalogue.landingStrip);
}

std::shared_ptr<Level> AssetLibrary::FindLevel(std::string_view name) const {
    // The map's transparent comparison looks up a string_view without first building a
    // std::string.
    const auto found = _levelAssets.find(name);
    return found == _levelAssets.end() ? nullptr : found->second;
}

std::shared_ptr<const PlaceableTemplate> AssetLibrary::FindPlaceable(std::string_view name) const {
    const auto found = _placeableTemplates.find(name);
    return found == _placeableTemplates.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Level>> AssetLibrary::CatalogueLevels() const {
    std::vector<std::shared_ptr<Level>> levels;
    // A null result is kept, so entry i still matches the catalogue's entry i; skipping it would
    // shift the levels after it.
    for (const std::string& name : _catalogue.levels)
        levels.push_back(FindLevel(name));
    return levels;
}

std::vector<NumberLevelGroup> AssetLibrary::CatalogueExtras() const {
    std::vector<NumberLevelGroup> extras;
    // Each extra pairs its `beaten` number with the level asset, which is null when the name is
    // unknown.
    for (const ExtraLevelData& extra : _catalogue.extras)
        extras.push_back({extra.beaten, FindLevel(extra.level)});
    return extras;
}

// Levels and extras resolve to the same shared Level objects that FindLevel returns, so a level
// listed in both is one object for the manager.
void AssetLibrary::Configure(LevelManager& manager) const {
    manager.SetLevels(CatalogueLevels());
    manager.SetExtras(CatalogueExtras());
    manager.LandingStripPrefab = _landingStrip;
}

} // namespace Morvane
