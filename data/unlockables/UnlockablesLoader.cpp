/*
 * Reads the collection's JSON into UnlockablesData and reports what is inconsistent within it.
 * Load first fills the maps with the Read helpers, walking the fixed name tables so that a
 * category or rarity is looked up by its file key. The Check functions then compare the filled
 * maps with each other, which is why four of them run at the very end; CheckProgression runs
 * earlier but needs the unlockables to be read. Faults are collected rather than thrown, so one
 * load can report many, and the data is returned even when some were found.
 */
#include "data/unlockables/UnlockablesLoader.h"


#include <algorithm>
#include <array>
#include <set>

namespace Morvane {

namespace {
using Game::Meta::AssetUnlockMode;
using Game::Meta::UnlockableType;

// These names are both the keys looked up in the file and the words used in fault paths, so
// renaming one changes the file format. Load and CheckCategories loop over this table: a category
// without a row here is neither read nor checked.
constexpr std::array<EnumName<UnlockableType>, 3> kCategories{{
    {"land", UnlockableType::Land},
    {"water", UnlockableType::Water},
    {"sky", UnlockableType::Sky},
}};
constexpr std::array<EnumName<RarityType>, 3> kRarities{{
    {"common", RarityType::Common},
    {"rare", RarityType::Rare},
    {"legendary", RarityType::Legendary},
}};
constexpr std::array<EnumName<AssetUnlockMode>, 2> kUnlockModes{{
    {"price", AssetUnlockMode::Price},
    {"video", AssetUnlockMode::RewardVideo},
}};

// Goes from the enum back to the file's key, for fault messages; a value without a row gives an
// empty name.
std::string_view DesignerName(UnlockableType type) {
    for (const auto& entry : kCategories)
        if (entry.value == type) return entry.name;
    return "";
}
std::string_view DesignerName(RarityType rarity) {
    for (const auto& entry : kRarities)
        if (entry.value == rarity) return entry.name;
    return "";
}

Game::Meta::RarityData ReadRarity(JsonReader& reader, RarityType rarity) {
    Game::Meta::RarityData data;
    data.label = reader.String("label", std::string(NameOf(rarity)));
    data.price = reader.Int("price", data.price, 0, UnlockablesLoader::MAX_GEMS);
    data.titleColor = reader.Color("color", data.titleColor);
    data.order = reader.Int("order", data.order, 0, 100);
    return data;
}

Game::Meta::UnlockableTypeData ReadCategory(JsonReader& reader, UnlockableType type,
                                            std::span<const std::string> models) {
    Game::Meta::UnlockableTypeData data;
    data.label = reader.String("label", std::string(Game::Meta::NameOf(type)));
    data.icon = reader.AssetName("icon", models, "a model file in models/ or a built-in solid", false);
    data.color = reader.Color("color", glm::vec4(1.0f));
    // The fallback is the enum's numeric value, so reordering UnlockableType moves the categories
    // that give no order of their own.
    data.order = reader.Int("order", static_cast<int>(type), 0, 100);
    data.isUnlockedRandomly = reader.Bool("random", data.isUnlockedRandomly);
    return data;
}

UnlockableData ReadUnlockable(JsonReader& reader, UnlockableType type,
                              const UnlockablesReferences& references) {
    UnlockableData data;
    data.type = type;
    data.path = reader.Path();
    data.name = reader.RequireString("name").value_or("");
    // Needs the name to be read first. As the name stands in for a missing title, an entry named
    // "Fox" without a title clashes in CheckUnique with another one titled "Fox".
    data.title = reader.String("title", data.name);
    data.rarity = reader.Enum<RarityType>("rarity", data.rarity, kRarities);
    data.unlockMode = reader.Enum<AssetUnlockMode>("unlock", data.unlockMode, kUnlockModes);
    // Has keeps "no price" apart from a price of 0: left empty, the optional means the rarity's
    // price applies, while 0 is a price of its own.
    if (reader.Has("price")) data.price = reader.Int("price", 0, 0, UnlockablesLoader::MAX_GEMS);
    data.videos = reader.Int("videos", data.videos, 1, UnlockablesLoader::MAX_VIDEOS);
    data.alwaysUnlocked = reader.Bool("alwaysUnlocked", data.alwaysUnlocked);
    data.rider = reader.AssetName("template", references.riders, "a rider file in riders/", true);
    data.model =
        reader.AssetName("model", references.models, "a model file in models/ or a built-in solid", false);
    data.iconColor = reader.Color("iconColor", data.iconColor);
    return data;
}

Game::Meta::RandomUnlockData ReadRandomUnlock(JsonReader& reader) {
    Game::Meta::RandomUnlockData rule;
    rule.rarity = reader.RequireEnum<RarityType>("rarity", kRarities).value_or(rule.rarity);
    rule.startCost = reader.Int("startCost", rule.startCost, 0, UnlockablesLoader::MAX_GEMS);
    rule.step = reader.Int("step", rule.step, 0, UnlockablesLoader::MAX_GEMS);
    rule.useRemoteConfig = reader.Bool("remote", rule.useRemoteConfig);
    return rule;
}

// No two unlockables share a name or a title: they key stored settings.
void CheckUnique(const UnlockablesData& data, const std::string& file, AssetFaults& faults) {
    // Each map goes from a name or title to the path of its first holder, across all categories,
    // so a land and a water unlockable can clash too.
    std::map<std::string, std::string> names, titles;
    for (const auto& [type, list] : data.unlockables)
        for (const UnlockableData& unlockable : list) {
            // A missing name is read as an empty string; such entries are not duplicates of one
            // another.
            if (!unlockable.name.empty()) {
                // A failed emplace leaves the first holder in place and returns it. If land[0],
                // land[2] and land[5] share a name, the last two are reported, both pointing at
                // land[0].
                const auto [at, fresh] = names.emplace(unlockable.name, unlockable.path);
                if (!fresh)
                    faults.Add(file, unlockable.path + ".name",
                               "a name no other unlockable has (\"" + unlockable.name + "\" is " +
                                   at->second + "'s)");
            }
            const auto [at, fresh] = titles.emplace(unlockable.title, unlockable.path);
            if (!fresh)
                faults.Add(file, unlockable.path + ".title",
                           "a title no other unlockable has (\"" + unlockable.title + "\" is " + at->second +
                               "'s; titles key the stored settings)");
        }
}

void CheckCategories(const UnlockablesData& data, const std::string& file, AssetFaults& faults) {
    // Walks the table and not the maps, since a category missing from the file has no map entry to
    // come across.
    for (const auto& entry : kCategories) {
        const std::string name(entry.name);
        const auto list = data.unlockables.find(entry.value);
        // Load creates a list when it reads the first item, so an absent category and an empty one
        // both end up here.
        if (list == data.unlockables.end() || list->second.empty())
            faults.Add(file, "unlockables." + name,
                       "at least one unlockable (every category needs a character to equip)");
        if (!data.types.contains(entry.value))
            faults.Add(file, "categories." + name, "the gallery data of the category (missing)");
    }
}

// Reports per unlockable, not per rarity: three legendary entries without a "legendary" row give
// three faults. An entry that names no rarity carries the default, Common, and so needs the
// "common" row.
void CheckRarities(const UnlockablesData& data, const std::string& file, AssetFaults& faults) {
    for (const auto& [type, list] : data.unlockables)
        for (const UnlockableData& unlockable : list)
            if (!data.rarities.contains(unlockable.rarity))
                faults.Add(file, unlockable.path + ".rarity",
                           "a rarity of the rarities table (\"" +
                               std::string(DesignerName(unlockable.rarity)) + "\" has no entry there)");
}

// Appends the accepted names to the data in file order. A bad item costs only itself, and the ones
// after it are still read.
void CheckProgression(UnlockablesData& data, JsonReader& reader) {
    const std::vector<std::string> names = data.Names();
    std::set<std::string> seen;
    for (const JsonReader::Item& item : reader.Items("progression")) {
        std::string name;
        if (!reader.ToString(*item.value, item.path, name)) continue;
        // Comes before the repeat test, so an unknown name listed twice is reported as unknown
        // both times and never enters the seen set.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            reader.Faults().Add(reader.File(), item.path,
                                "the name of an unlockable of this file" +
                                    JsonReader::NoSuchName(name, names));
            continue;
        }
        // The first mention stays and later ones are dropped: "Fox", "Owl", "Fox" gives Fox, Owl
        // and a fault at the third item.
        if (!seen.insert(name).second) {
            reader.Faults().Add(reader.File(), item.path,
                                "each unlockable once in the progression (\"" + name +
                                    "\" is already in it)");
            continue;
        }
        data.progression.push_back(std::move(name));
    }
}

// The gallery draws at random on the pages of a category that unlocks randomly: every rarity it
// sells for gems there needs a cost rule.
void CheckRandomCosts(const UnlockablesData& data, const std::string& file, AssetFaults& faults) {
    // Starts from the gallery data, because that holds the random flag; a category without it is
    // left to CheckCategories.
    for (const auto& [type, category] : data.types) {
        if (!category.isUnlockedRandomly) continue;
        const auto list = data.unlockables.find(type);
        if (list == data.unlockables.end()) continue;
        // A set, so a missing rule is reported once however many unlockables share the rarity.
        // With two rare entries sold for gems, a legendary one unlocked by video and a common one
        // always unlocked, just Rare needs a rule.
        std::set<RarityType> sold;
        for (const UnlockableData& unlockable : list->second)
            if (!unlockable.alwaysUnlocked && unlockable.unlockMode == AssetUnlockMode::Price)
                sold.insert(unlockable.rarity);
        const auto rules = data.randomUnlocks.find(type);
        for (const RarityType rarity : sold) {
            // The end test has to come first: a category without rules has no list to search, and
            // its sold rarities then all count as uncovered.
            const bool covered = rules != data.randomUnlocks.end() &&
                                 std::any_of(rules->second.begin(), rules->second.end(),
                                             [&](const auto& rule) { return rule.rarity == rarity; });
            if (!covered)
                faults.Add(file, "randomUnlocks." + std::string(DesignerName(type)),
                           "a cost rule for rarity \"" + std::string(DesignerName(rarity)) +
                               "\" (the category unlocks its pages by a random draw)");
        }
    }
}
} // namespace

UnlockablesData UnlockablesLoader::Load(const JsonReader::Json& root, const std::string& file,
                                        const UnlockablesReferences& references, AssetFaults& faults) {
    UnlockablesData data;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    // An unreadable root returns here with readable still false, so the checks below do not add
    // faults about data that was never read.
    if (!reader.Valid()) return data;
    data.readable = true;

    // A rarity absent from the file is no fault at this point; CheckRarities reports it if an
    // unlockable uses it.
    if (auto rarities = reader.RequireObject("rarities"))
        for (const auto& entry : kRarities)
            if (auto rarity = rarities->Object(entry.name))
                data.rarities.emplace(entry.value, ReadRarity(*rarity, entry.value));
    if (auto categories = reader.RequireObject("categories"))
        for (const auto& entry : kCategories)
            if (auto category = categories->Object(entry.name))
                data.types.emplace(entry.value, ReadCategory(*category, entry.value, references.models));
    // Entries with faults are kept as well, so the later checks and the progression can still see
    // their names.
    if (auto unlockables = reader.RequireObject("unlockables"))
        for (const auto& entry : kCategories)
            for (JsonReader& item : unlockables->Objects(entry.name))
                data.unlockables[entry.value].push_back(ReadUnlockable(item, entry.value, references));
    // Must follow the unlockables, whose names it accepts; run earlier, it would reject the whole
    // progression.
    CheckProgression(data, reader);
    if (auto random = reader.Object("randomUnlocks"))
        for (const auto& entry : kCategories)
            for (JsonReader& item : random->Objects(entry.name))
                data.randomUnlocks[entry.value].push_back(ReadRandomUnlock(item));
    // Optional: without it the amount stays remote, with 100 as the local value.
    if (auto gems = reader.Object("moreGems")) {
        data.moreGemsRemote = gems->Bool("remote", data.moreGemsRemote);
        data.moreGemsAmount = gems->Int("amount", data.moreGemsAmount, 0, MAX_GEMS);
    }

    // These only add faults and leave the data as it is, so their order decides nothing but the
    // order of the reports. They must stay below the reading of randomUnlocks, or CheckRandomCosts
    // would find no rules.
    CheckCategories(data, file, faults);
    CheckUnique(data, file, faults);
    CheckRarities(data, file, faults);
    CheckRandomCosts(data, file, faults);
    return data;
}

} // namespace Morvane
