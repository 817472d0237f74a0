/*
 * Writes small asset folders, loads them through AssetCheck::Load and compares the reported
 * faults, word for word, with the expected ones. Baseline is a complete set of files that loads
 * without a fault; a case replaces, adds or removes files in it, and LoadFaults writes the result
 * to a temporary folder and returns what the load reported. Five case tables share one test body.
 * Because the number, order and text of the faults all count, a changed message or range in a
 * loader needs a change in the tables too. The plain tests cover the sound baseline, partly fixed
 * messages, extreme nesting, comments and default values.
 */
#include "data/TempAssetFolder.h"

#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Morvane {
namespace {

using Testing::TempAssetFolder;

// A sound level instance with the given roads; `extra` adds fields after the boss.
std::string Instance(const std::string& roads = "[{}]", const std::string& extra = "",
                     const std::string& boss = R"({"template": "boss"})") {
    return R"({"path": {"points": [[0,0,0],[0,0,100]]}, "roads": )" + roads + R"(, "boss": )" + boss + extra +
           "}";
}
// The extra top-level text goes between the category and the instance, so it must end with a
// comma, as in `"old": true, `; this is the reverse of the rule for Instance. The category is
// fixed to land, and cases that need it missing or misspelt write out the whole file instead.
// Cases with a bad path or no boss pass their own instance text, since Instance supplies a sound
// path and a boss.
std::string Level(const std::string& instance = Instance(), const std::string& top = "") {
    return R"({"category": "land", )" + top + R"("instance": )" + instance + "}";
}
// A road with one generator of the given fields.
std::string Road(const std::string& generator) {
    // The result is the complete roads list, brackets included, and goes straight into Instance as
    // its first argument. It has one road and one generator, which is why the faults of these
    // cases are found at index 0 of both lists. Cases that want an encounter to load without
    // complaint give the generator a "from" of 0.5, which moves it well past the start of the
    // path.
    return R"([{"generators": [)" + generator + "]}]";
}

// Cannot be mistaken for the content of an asset file, as it is not valid JSON. LoadFaults
// compares the whole text with it and drops the file from the folder on a match.
const std::string kRemove = "<remove>";

// A collection of one common rarity: a starting character in every category and a wolf to unlock,
// by a random draw on land.
std::string
Collection(const std::string& land = R"({"name": "hero", "template": "hero", "alwaysUnlocked": true}, )"
                                     R"({"name": "wolf", "template": "hero"})",
           const std::string& more = "", const std::string& progression = R"(["wolf"])") {
    // The land entries, the progression and the additional text are raw JSON, and the additional
    // text must start with a comma. Water and sky switch the random draw off, so the cost rules
    // under randomUnlocks are needed for land alone. The default progression names the wolf, so a
    // case that replaces the land entries has to keep a wolf among them or expect a second fault:
    // an empty land list is reported both for the category and for the name that no longer exists.
    return R"({"rarities": {"common": {"price": 100}},)"
           R"( "categories": {"land": {}, "water": {"random": false}, "sky": {"random": false}},)"
           R"( "unlockables": {"land": [)" +
           land +
           R"(], "water": [{"name": "fin", "template": "fin"}], "sky": [{"name": "wing", "template": "wing"}]},)"
           R"( "progression": )" +
           progression + R"(, "randomUnlocks": {"land": [{"rarity": "common"}]})" + more + "}";
}

// Two sound levels, a gem, an obstacle, two encounters, a weapon, a rider per category, a theme and
// the collection; each case changes one file.
std::map<std::string, std::string> Baseline() {
    // The files refer to each other: the catalogue names both levels and the hero, the riders name
    // the gun, the levels name the boss, and the collection names the three riders. Renaming or
    // removing one of them therefore brings faults in others. Two levels are needed because the
    // catalogue must keep enough randomizable ones; with just one left it is refused, as a later
    // test shows. The gem, the rock, the wolf and the theme are not used by any baseline file, so
    // a case can break them without touching a level.
    return {
        {"catalogue.json", R"({"levels": ["a", "b"], "riders": {"default": "hero"}})"},
        {"weapons/gun.json", "{}"},
        {"riders/hero.json", R"({"category": "land", "weapon": "gun"})"},
        {"riders/fin.json", R"({"category": "water", "weapon": "gun"})"},
        {"riders/wing.json", R"({"category": "sky", "weapon": "gun"})"},
        {"unlockables.json", Collection()},
        {"themes/sunny.json", "{}"},
        {"levels/a.json", Level()},
        {"levels/b.json", Level()},
        {"placeables/gem.json", R"({"kind": "gem"})"},
        {"placeables/rock.json", R"({"kind": "obstacle"})"},
        {"placeables/wolf.json", R"({"kind": "encounter"})"},
        {"placeables/boss.json", R"({"kind": "encounter"})"},
    };
}

// One row of a table: what to change in the baseline and what the load must then report. The same
// test body runs for each row, so a new rule needs a new row and no new code.
struct Case {
    // Becomes the last part of the test's name, so it must consist of letters and digits and be
    // unique within its table. The same name may appear in two tables, as UnknownTemplateWithHint
    // does, because the table's prefix keeps them apart.
    std::string name;
    // Keys are paths relative to the asset folder. A path the baseline does not have adds a file,
    // which is how the detonator, the explosive, the stray text file and the misnamed folder come
    // in.
    std::map<std::string, std::string> files; // replaced (or removed) in the baseline
    // A fault is the file, the path of the field inside it and the text of what was expected
    // there. The field is empty when the fault concerns the file or folder as a whole, as with
    // malformed JSON or a missing catalogue. An empty list means that the change must load without
    // a fault; two cases on tap roads use this to show where the rule about encounters on the last
    // road stops.
    std::vector<AssetFault> expected;
};

// GoogleTest finds this function through the namespace of Case, so it has to stay in the same one.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Takes the changes to the baseline, not a full set of files, so an empty map loads the baseline
// itself.
std::vector<AssetFault> LoadFaults(const std::map<std::string, std::string>& changes) {
    // A copy of its own for each call, so no case sees the changes of another.
    std::map<std::string, std::string> files = Baseline();
    for (const auto& [name, text] : changes) {
        // Assignment by key both replaces an existing file and adds a new one, while erasing a
        // name that is not there does nothing. A misspelt path in a case therefore goes unnoticed
        // here and shows up as an unexpected list of faults.
        if (text == kRemove)
            files.erase(name);
        else
            files[name] = text;
    }
    // A named local and not a temporary, so that the folder lasts until the load is done.
    TempAssetFolder folder(files);
    AssetFaults faults;
    // The library that Load returns is dropped, since these tests look at the faults alone;
    // DefaultsFillTheUsualCase calls Load itself because it needs the loaded data.
    AssetCheck::Load(folder.Path(), faults);
    // Returned by value, so the list outlives the local collector.
    return faults.All();
}

// Every table builds on this result. If the baseline had a fault of its own, it would be added to
// the list of nearly every case, so when many cases fail at once this test is the first to look
// at.
TEST(AssetLoader, BaselineIsSound) {
    EXPECT_EQ(LoadFaults({}), std::vector<AssetFault>{});
}

// Empty, because a case carries all its data; it exists to give the tables one common type. A
// further table needs another instantiation with its own prefix and nothing else.
class AssetFaultCase : public ::testing::TestWithParam<Case> {};

TEST_P(AssetFaultCase, ReportsExactlyTheFault) {
    // Compares whole lists, so a case also fails on an additional fault, on a missing one or on
    // the same faults in another order. This catches follow-on faults: a single mistake in a file
    // must not set off complaints elsewhere unless the case lists them.
    EXPECT_EQ(LoadFaults(GetParam().files), GetParam().expected);
}

// Most cases break this level and leave level b as it is. They replace the whole text of the file,
// so whatever a case leaves out is really missing. The malformed case contains the JSON parser's
// own words, with column 14 being the closing brace in `{"category": }`, and so depends on that
// parser's wording. In the hint cases a near miss such as "lnad" is answered with the closest
// name, while "banana", which is close to nothing, gets the list of known fields.
const char* kA = "levels/a.json";
// The path of the generator that Road builds; callers wrap it in std::string because two C strings
// cannot be joined with a plus. Indices in such a path count from 0, but tracks, slots, roads and
// generators inside the files count from 1. The limits in the messages follow the generator: track
// 6 is refused because there are 5 tracks by default, and with slots of 8, 8, 8, 8 and 4 a
// horizontal row may go up to 4, the shortest track.
const char* kGen = "instance.roads[0].generators[0]";

// Faults of shape, type, range and reference, as the loaders report them.
INSTANTIATE_TEST_SUITE_P(
    Loader, AssetFaultCase,
    ::testing::Values(
        Case{"MalformedJson",
             {{kA, R"({"category": })"}},
             {{kA, "",
               "well-formed JSON (parse error at line 1, column 14: syntax error while parsing value - "
               "unexpected "
               "'}'; expected '[', '{', or a literal)"}}},
        Case{"RootNotAnObject", {{kA, "[]"}}, {{kA, "", "an object { ... }"}}},
        Case{"NumberTooLargeForADouble",
             {{kA, Level(Instance(R"([{"from": 1e999}])"))}},
             {{kA, "instance.roads[0].from", "a number within the range of a double (1e999 is too large)"}}},
        Case{
            "NegativeNumberTooLargeInAList",
            {{kA,
              Level(
                  R"({"path": {"points": [[0,0,0],[0,-1e999,0]]}, "roads": [{}], "boss": {"template": "boss"}})")}},
            {{kA, "instance.path.points[1][1]",
              "a number within the range of a double (-1e999 is too large)"}}},
        Case{"KeyGivenTwice",
             {{kA, R"({"category": "land", "instance": )" + Instance() + R"(, "category": "sky"})"}},
             {{kA, "category", R"(each key once in an object ("category" is given twice))"}}},
        Case{"KeyGivenTwiceInANestedObject",
             {{kA, Level(Instance(R"([{"from": 0, "to": 0.5}, {"from": 0.5, "to": 0.9, "to": 1}])"))}},
             {{kA, "instance.roads[1].to", R"(each key once in an object ("to" is given twice))"}}},

        Case{"MissingRequiredField",
             {{kA, R"({"instance": )" + Instance() + "}"}},
             {{kA, "category", R"(one of "land", "water", "sky" (missing))"}}},
        Case{"EnumValueWithHint",
             {{kA, R"({"category": "lnad", "instance": )" + Instance() + "}"}},
             {{kA, "category", R"(one of "land", "water", "sky" (did you mean "land"?))"}}},
        Case{"WrongType",
             {{kA, Level(Instance(), R"("randomizable": "yes", )")}},
             {{kA, "randomizable", "true or false"}}},
        Case{"UnknownFieldWithHint",
             {{kA, Level(Instance(), R"("offerSpecail": false, )")}},
             {{kA, "offerSpecail", R"(a known field (did you mean "offerSpecial"?))"}}},
        Case{"UnknownFieldListsTheKnownOnes",
             {{kA, Level(Instance(R"([{"banana": 1}])"))}},
             {{kA, "instance.roads[0].banana", R"(a known field: "from", "to", "generators", "placed")"}}},
        Case{"IntOutOfRange",
             {{kA, Level(Instance(Road(R"({"tracks": 0})")))}},
             {{kA, std::string(kGen) + ".tracks", "a whole number from 1 to 100"}}},
        Case{"FractionOutOfRange",
             {{kA, Level(Instance(R"([{"from": 1.5}])"))}},
             {{kA, "instance.roads[0].from", "a number from 0 to 1"}}},
        Case{"EmptySpan",
             {{kA, Level(Instance(R"([{"from": 0.5, "to": 0.5}])"))}},
             {{kA, "instance.roads[0].to", R"(a number above "from" (0.5))"}}},
        Case{
            "BadPoint",
            {{kA,
              Level(
                  R"({"path": {"points": [[0,0,0],[0,0],[0,0,100]]}, "roads": [{}], "boss": {"template": "boss"}})")}},
            {{kA, "instance.path.points[1]", "a point of three numbers [x, y, z], each from -1000 to 1000"}}},
        Case{
            "PathWithoutLength",
            {{kA,
              Level(
                  R"({"path": {"points": [[1,1,1],[1,1,1]]}, "roads": [{}], "boss": {"template": "boss"}})")}},
            {{kA, "instance.path.points", "points that do not all coincide (the path has no length)"}}},
        Case{"PathWithBothForms",
             {{kA,
               Level(
                   R"({"path": {"points": [], "knots": []}, "roads": [{}], "boss": {"template": "boss"}})")}},
             {{kA, "instance.path", R"(either "points" or "knots", not both)"}}},
        Case{"MissingObject",
             {{kA, Level(R"({"path": {"points": [[0,0,0],[0,0,9]]}, "roads": [{}]})")}},
             {{kA, "instance.boss", "an object { ... } (missing)"}}},
        Case{"BadColour",
             {{kA, Level(Instance("[{}]", R"(, "tapRoads": {"gradient": ["#12345"]})"))}},
             {{kA, "instance.tapRoads.gradient[0]", R"(a colour "#rrggbb" or "#rrggbbaa")"}}},
        Case{
            "GradientKeysGoingDown",
            {{kA,
              Level(Instance(
                  "[{}]",
                  R"(, "tapRoads": {"gradient": [{"at": 0.6, "color": "#ffffff"}, {"at": 0.2, "color": "#000000"}]})"))}},
            {{kA, "instance.tapRoads.gradient[1].at", "a number from 0.6 to 1"}}},
        Case{"TapValuesGoingDown",
             {{kA, Level(Instance("[{}]", R"(, "tapRoads": {"min": 50, "max": 10})"))}},
             {{kA, "instance.tapRoads.max", R"(a whole number from 50 to 1000000 (no lower than "min"))"}}},
        Case{"SidesReversed",
             {{kA, Level(Instance(), R"("sides": {"min": 2, "max": -2}, )")}},
             {{kA, "sides.max", R"("min" no greater than "max")"}}},
        Case{
            "UnknownTemplateWithHint",
            {{kA, Level(Instance(Road(R"({"informations": [{"track": 1, "template": "gme"}]})")))}},
            {{kA, std::string(kGen) + ".informations[0].template",
              R"(the name of a placeable template in placeables/ (there is none named "gme"; did you mean "gem"?))"}}},
        Case{"InformationWithoutTemplate",
             {{kA, Level(Instance(Road(R"({"informations": [{"track": 1}]})")))}},
             {{kA, std::string(kGen) + ".informations[0].template",
               R"(a placeable template name, or a "placeables" list (missing))"}}},
        Case{"TrackInRandomizedGenerator",
             {{kA, Level(Instance(
                       Road(R"({"randomized": true, "informations": [{"track": 2, "template": "gem"}]})")))}},
             {{kA, std::string(kGen) + ".informations[0].track",
               "no track in a randomized generator (it draws its own)"}}},
        Case{"SlotCountsNotOnePerTrack",
             {{kA, Level(Instance(Road(R"({"tracks": 3, "slots": [4, 4]})")))}},
             {{kA, std::string(kGen) + ".slots", "one slot count per track (3 numbers)"}}},
        Case{
            "TapMonsterWithoutFinale",
            {{"placeables/wolf.json", R"({"kind": "encounter", "outcome": "tap"})"},
             {kA, Level(Instance(Road(
                      R"({"from": 0.5, "slots": 1, "informations": [{"track": 1, "template": "wolf"}]})")))}},
            {{kA, std::string(kGen) + ".informations[0]",
              R"(a level with a tap-road finale ("wolf" has the outcome "tap": beaten, it sends the rider down the tap road))"}}},
        Case{"DetonatorWithNothingToSetOff",
             {{"placeables/pad.json", R"({"kind": "detonator"})"},
              {kA, Level(Instance(Road(R"({"informations": [{"track": 1, "template": "pad"}]})")))}},
             {{kA, std::string(kGen) + ".informations[0]",
               R"(an explosive on the same level ("pad" is a detonator with nothing to set off))"}}},
        Case{"ExplosiveBlastOutOfRange",
             {{"placeables/barrel.json", R"({"kind": "explosive", "radius": 0})"}},
             {{"placeables/barrel.json", "radius", "a number from 0.5 to 30"}}},
        Case{"HitPopOutOfRange",
             {{"placeables/wolf.json", R"({"kind": "encounter", "hitPop": {"from": 9}})"}},
             {{"placeables/wolf.json", "hitPop.from", "a number from 0.1 to 5"}}},
        Case{"BossThatIsNoEncounter",
             {{kA, Level(Instance("[{}]", "", R"({"template": "gem"})"))}},
             {{kA, "instance.boss.template",
               R"(the name of an encounter template ("gem" is not an encounter))"}}},
        Case{
            "PlaceableWithoutKind",
            {{"placeables/gem.json", R"({"amount": 2})"}},
            {{"placeables/gem.json", "kind",
              R"(one of "gem", "key", "health", "bullets", "obstacle", "encounter", "explosive", "detonator" (missing))"}}},
        Case{
            "PlaceableFieldOfAnotherKind",
            {{"placeables/rock.json", R"({"kind": "obstacle", "amount": 2})"}},
            {{"placeables/rock.json", "amount",
              R"(a known field: "kind", "model", "color", "accent", "scale", "size", "damage", "slowPercentage", "destroyable")"}}},
        Case{"ObstacleWithFlatBox",
             {{"placeables/rock.json", R"({"kind": "obstacle", "size": [1, 0, 1]})"}},
             {{"placeables/rock.json", "size", "a box of three sizes [x, y, z], each from 0.05 to 50"}}},
        Case{
            "CameraStateWithHint",
            {{"placeables/wolf.json", R"({"kind": "encounter", "camera": "batle"})"}},
            {{"placeables/wolf.json", "camera",
              R"(one of "default", "battle", "rotateAround", "nothing", "start", "endBoss", "tapRoad", "enemyTap", )"
              R"("followMonster", "followTransform", "shop" (did you mean "battle"?))"}}},
        Case{"CatalogueNamesNoLevel",
             {{"catalogue.json", R"({"levels": ["a", "bb"]})"}},
             {{"catalogue.json", "levels[1]",
               R"(the name of a level file in levels/ (there is none named "bb"; did you mean "b"?))"}}},
        Case{"NegativeExtraCount",
             {{"catalogue.json", R"({"levels": ["a", "b"], "extras": [{"beaten": -1, "level": "a"}]})"}},
             {{"catalogue.json", "extras[0].beaten", "a whole number from 0 to 999999999"}}},
        Case{"NoCatalogue",
             {{"catalogue.json", kRemove}},
             {{"catalogue.json", "", "the level catalogue file (missing)"}}},
        Case{"StrayFileInAssetFolder",
             {{"levels/c.txt", "{}"}},
             {{"levels/c.txt", "", "only <name>.json asset files in levels/"}}},
        Case{
            "MisnamedFolder",
            {{"placeable/x.json", "{}"}},
            {{"placeable/", "",
              R"(an asset folder: "animations", "levels", "models", "placeables", "riders", "screens", "sounds", "sprites", "themes", "weapons" (did you mean "placeables"?))"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// An empty object is a sound weapon in the baseline, so a case here writes down just the field it
// breaks. A fire rate of 0 is not a fault by itself: it is refused together with a reload of [0,
// 0], since then nothing would separate one volley from the next. Damage may be 0 but health may
// not, as the ranges start at 0 and at 1; both end at 100.
const char* kGun = "weapons/gun.json";
// Category and weapon are both required, so the cases that test another field repeat them to keep
// the fault a single one. The catalogue and the collection both name this rider, yet the cases
// that break its file expect no fault in those two. A rider file with faults still counts as an
// existing rider, and its missing category is not reported a second time by the collection.
const char* kHero = "riders/hero.json";
// No level places this encounter in the table below, so the faults come from its own file. Some
// fields become required through another one: the outcome "capture" needs a type and the outcome
// "ride" needs a rider, and the message then adds the reason after "missing". The collection also
// has an unlockable called wolf; it is a separate thing that uses the hero as its template, and
// changing one does not change the other.
const char* kWolf = "placeables/wolf.json";

// Faults of the weapon, rider and theme files, of the pickables that heal or load special bullets,
// of the combat data of encounters and of the catalogue's riders.
INSTANTIATE_TEST_SUITE_P(
    Combat, AssetFaultCase,
    ::testing::Values(
        Case{"WeaponWithoutGroups",
             {{kGun, R"({"groups": []})"}},
             {{kGun, "groups", "at least one fire group (a weapon without one never fires)"}}},
        Case{"WeaponUnknownFieldWithHint",
             {{kGun, R"({"fireRat": 0.5})"}},
             {{kGun, "fireRat", R"(a known field (did you mean "fireRate"?))"}}},
        Case{"BulletHitAboveTheHealthCeiling",
             {{kGun, R"({"specialBullet": {"damage": 500}})"}},
             {{kGun, "specialBullet.damage", "a whole number from 0 to 100"}}},
        Case{"WeaponThatNeverPauses",
             {{kGun, R"({"fireRate": 0, "reload": [0, 0]})"}},
             {{kGun, "reload",
               R"(a pause above 0 when "fireRate" is 0 (else the weapon fires every frame))"}}},
        Case{"RiderWithoutCategory",
             {{kHero, R"({"weapon": "gun"})"}},
             {{kHero, "category", R"(one of "land", "water", "sky" (missing))"}}},
        Case{"RiderWithoutWeapon",
             {{kHero, R"({"category": "land"})"}},
             {{kHero, "weapon", "the name of a weapon file in weapons/ (missing)"}}},
        Case{"RiderWeaponWithHint",
             {{kHero, R"({"category": "land", "weapon": "gnu"})"}},
             {{kHero, "weapon",
               R"(the name of a weapon file in weapons/ (there is none named "gnu"; did you mean "gun"?))"}}},
        Case{"RiderHealthAboveTheCeiling",
             {{kHero, R"({"category": "land", "weapon": "gun", "health": 150})"}},
             {{kHero, "health", "a whole number from 1 to 100"}}},
        Case{"ThemeBadColour",
             {{"themes/sunny.json", R"({"sky": "blue"})"}},
             {{"themes/sunny.json", "sky", R"(a colour "#rrggbb" or "#rrggbbaa")"}}},
        Case{"ThemeUnknownFieldWithHint",
             {{"themes/sunny.json", R"({"fogg": "#ffffff"})"}},
             {{"themes/sunny.json", "fogg", R"(a known field (did you mean "fog"?))"}}},
        Case{
            "LevelThemeWithHint",
            {{kA, Level(Instance(), R"("theme": "suny", )")}},
            {{kA, "theme",
              R"(the name of a theme file in themes/ (there is none named "suny"; did you mean "sunny"?))"}}},
        Case{"HealthPickupOfNothing",
             {{"placeables/gem.json", R"({"kind": "health", "amount": 0})"}},
             {{"placeables/gem.json", "amount", "a whole number from 1 to 1000"}}},
        Case{"BulletsPickupFieldOfAnotherKind",
             {{"placeables/gem.json", R"({"kind": "bullets", "damage": 3})"}},
             {{"placeables/gem.json", "damage",
               R"(a known field: "kind", "model", "color", "accent", "scale", "amount", "pickupRadius")"}}},
        Case{
            "CaptureWithoutKind",
            {{kWolf, R"({"kind": "encounter", "outcome": "capture"})"}},
            {{kWolf, "type",
              R"(one of "spider", "bird", "golem", "bee", "dragon" (missing; a capture flies its kind's icon))"}}},
        Case{"MonsterKindWithHint",
             {{kWolf, R"({"kind": "encounter", "type": "spdier"})"}},
             {{kWolf, "type",
               R"(one of "spider", "bird", "golem", "bee", "dragon" (did you mean "spider"?))"}}},
        Case{"RideWithoutRider",
             {{kWolf, R"({"kind": "encounter", "outcome": "ride"})"}},
             {{kWolf, "rider", "the name of a rider file in riders/ (missing; the rider jumps onto it)"}}},
        Case{"MonsterWeaponWithHint",
             {{kWolf, R"({"kind": "encounter", "weapon": "gnu"})"}},
             {{kWolf, "weapon",
               R"(the name of a weapon file in weapons/ (there is none named "gnu"; did you mean "gun"?))"}}},
        Case{"MonsterHealthAboveTheCeiling",
             {{kWolf, R"({"kind": "encounter", "health": 300})"}},
             {{kWolf, "health", "a whole number from 1 to 100"}}},
        Case{"CatalogueRiderWithHint",
             {{"catalogue.json", R"({"levels": ["a", "b"], "riders": {"special": "heor"}})"}},
             {{"catalogue.json", "riders.special",
               R"(the name of a rider file in riders/ (there is none named "heor"; did you mean "hero"?))"}}},
        Case{"CatalogueRiderOfAnotherCategory",
             {{"catalogue.json", R"({"levels": ["a", "b"], "riders": {"water": "hero"}})"}},
             {{"catalogue.json", "riders.water", R"(a known field: "default", "special")"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// An unlockable without a title goes by its name: the wolf titled "hero" clashes with the first
// entry, which has no title. For the same reason the duplicate-name case gives its second wolf the
// title "W", or a title fault would come on top. One change can bring two faults, and their order
// counts: the unknown rarity "rare" is reported at the unlockable first and then at the cost
// rules. In the progression of wlof, wolf, wolf, entry 0 is unknown, entry 1 is sound and entry 2
// is the repeat.
const char* kCollection = "unlockables.json";

// The collection's file and what other files name in it.
INSTANTIATE_TEST_SUITE_P(
    Collection, AssetFaultCase,
    ::testing::Values(
        Case{"UnknownTemplateWithHint",
             {{kCollection,
               Collection(R"({"name": "hero", "template": "heor"}, {"name": "wolf", "template": "hero"})")}},
             {{kCollection, "unlockables.land[0].template",
               R"(the name of a rider file in riders/ (there is none named "heor"; did you mean "hero"?))"}}},
        Case{"TemplateOfAnotherCategory",
             {{kCollection,
               Collection(R"({"name": "hero", "template": "fin"}, {"name": "wolf", "template": "hero"})")}},
             {{kCollection, "unlockables.land[0].template",
               R"(a rider of the unlockable's category ("fin" rides water levels))"}}},
        Case{
            "DuplicateName",
            {{kCollection,
              Collection(
                  R"({"name": "wolf", "template": "hero"}, {"name": "wolf", "title": "W", "template": "hero"})")}},
            {{kCollection, "unlockables.land[1].name",
              R"(a name no other unlockable has ("wolf" is unlockables.land[0]'s))"}}},
        Case{
            "DuplicateTitle",
            {{kCollection,
              Collection(
                  R"({"name": "hero", "template": "hero"}, {"name": "wolf", "title": "hero", "template": "hero"})")}},
            {{kCollection, "unlockables.land[1].title",
              R"(a title no other unlockable has ("hero" is unlockables.land[0]'s; titles key the stored settings))"}}},
        Case{"CategoryWithoutUnlockables",
             {{kCollection, Collection("")}},
             {{kCollection, "progression[0]",
               R"(the name of an unlockable of this file (there is none named "wolf"))"},
              {kCollection, "unlockables.land",
               "at least one unlockable (every category needs a character to equip)"}}},
        Case{
            "CategoryWithoutGalleryData",
            {{kCollection,
              R"({"rarities": {"common": {}}, "categories": {"land": {}, "water": {}},)"
              R"( "unlockables": {"land": [{"name": "hero", "template": "hero"}],)"
              R"( "water": [{"name": "fin", "template": "fin"}], "sky": [{"name": "wing", "template": "wing"}]},)"
              R"( "randomUnlocks": {"land": [{"rarity": "common"}], "water": [{"rarity": "common"}]}})"}},
            {{kCollection, "categories.sky", "the gallery data of the category (missing)"}}},
        Case{
            "CostTableWithoutARarity",
            {{kCollection,
              Collection(
                  R"({"name": "hero", "template": "hero"}, {"name": "wolf", "rarity": "rare", "template": "hero"})",
                  R"(, "moreGems": {"amount": 50})")}},
            {{kCollection, "unlockables.land[1].rarity",
              R"(a rarity of the rarities table ("rare" has no entry there))"},
             {kCollection, "randomUnlocks.land",
              R"(a cost rule for rarity "rare" (the category unlocks its pages by a random draw))"}}},
        Case{
            "ProgressionNameWithHintAndRepeat",
            {{kCollection,
              Collection(R"({"name": "hero", "template": "hero"}, {"name": "wolf", "template": "hero"})", "",
                         R"(["wlof", "wolf", "wolf"])")}},
            {{kCollection, "progression[0]",
              R"(the name of an unlockable of this file (there is none named "wlof"; did you mean "wolf"?))"},
             {kCollection, "progression[2]",
              R"(each unlockable once in the progression ("wolf" is already in it))"}}},
        Case{
            "PriceOutOfRange",
            {{kCollection,
              Collection(
                  R"({"name": "hero", "template": "hero", "price": -5}, {"name": "wolf", "template": "hero"})")}},
            {{kCollection, "unlockables.land[0].price", "a whole number from 0 to 1000000"}}},
        Case{
            "MonsterOfAnUnknownUnlockable",
            {{kWolf, R"({"kind": "encounter", "unlockable": "wlof"})"}},
            {{kWolf, "unlockable",
              R"(the name of an unlockable in unlockables.json (there is none named "wlof"; did you mean "wolf"?))"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The configuration rules of the game, as `validate` reports them.
INSTANTIATE_TEST_SUITE_P(
    Rules, AssetFaultCase,
    ::testing::Values(
        Case{"LevelWithoutRoads",
             {{kA, Level(Instance("[]"))}},
             {{kA, "instance.roads", "at least one road (the level's type is read from its last road)"}}},
        Case{
            "RandomizedWithSixInformations",
            {{kA,
              Level(Instance(Road(
                  R"({"randomized": true, "informations": [{"template": "gem"}, {"template": "gem"}, {"template": "gem"}, {"template": "gem"}, {"template": "gem"}, {"template": "gem"}]})")))}},
            {{kA, std::string(kGen) + ".informations",
              "at most 5 track informations in a randomized generator (each draws another track from 1 to "
              "5), not 6"}}},
        Case{"RandomizedOnTooFewTracks",
             {{kA, Level(Instance(Road(
                       R"({"randomized": true, "tracks": 3, "informations": [{"template": "gem"}]})")))}},
             {{kA, std::string(kGen) + ".tracks",
               "at least 5 tracks in a randomized generator (its draws may pick any track from 1 to 5)"}}},
        Case{"TrackBeyondGenerator",
             {{kA, Level(Instance(Road(R"({"informations": [{"track": 6, "template": "gem"}]})")))}},
             {{kA, std::string(kGen) + ".informations[0].track",
               "a track from 1 to 5 (the generator's tracks)"}}},
        Case{
            "RowBeyondShortestTrack",
            {{kA,
              Level(Instance(Road(
                  R"({"slots": [8, 8, 8, 8, 4], "informations": [{"axis": "horizontal", "track": 6, "template": "gem"}]})")))}},
            {{kA, std::string(kGen) + ".informations[0].track",
              "a row from 1 to 4 (the slots every track of the generator has)"}}},
        Case{"PlacementBeyondTrack",
             {{kA, Level(Instance(R"([{"placed": [{"track": 1, "slot": 9, "template": "gem"}]}])"))}},
             {{kA, "instance.roads[0].placed[0].slot", "a slot from 1 to 8 (the slots of that track)"}}},
        Case{"PlacementInMissingGenerator",
             {{kA, Level(Instance(
                       R"([{"placed": [{"generator": 2, "track": 1, "slot": 1, "template": "gem"}]}])"))}},
             {{kA, "instance.roads[0].placed[0].generator",
               "a generator from 1 to 1 (the road's generators)"}}},
        Case{"BossInMissingRoad",
             {{kA, Level(Instance("[{}]", "", R"({"template": "boss", "road": 3, "track": 1, "slot": 1})"))}},
             {{kA, "instance.boss.road", "a road from 1 to 1 (the level's roads)"}}},
        Case{
            "TapRoadsWithGeneratedEncounterOnLastRoad",
            {{kA,
              Level(Instance(
                  R"([{}, {"generators": [{"informations": [{"track": 1, "template": "gem"}, {"track": 2, "template": "wolf"}]}]}])",
                  R"(, "tapRoads": {})"))}},
            {{kA, "instance.tapRoads",
              "no tap-road finale in a level whose last road holds an encounter "
              "(instance.roads[1].generators[0].informations[1])"}}},
        Case{"TapRoadsWithBossOnLastRoad",
             {{kA, Level(Instance("[{}]", R"(, "tapRoads": {})",
                                  R"({"template": "boss", "road": 1, "track": 3, "slot": 8})"))}},
             {{kA, "instance.tapRoads",
               "no tap-road finale in a level whose last road holds an encounter (instance.boss)"}}},
        Case{"TapRoadsWithEncounterBuiltIntoAnOldLevel",
             {{kA, Level(Instance(R"([{"placed": [{"track": 1, "slot": 4, "template": "wolf"}]}])",
                                  R"(, "tapRoads": {})"),
                         R"("old": true, )")}},
             {{kA, "instance.tapRoads",
               "no tap-road finale in a level whose last road holds an encounter "
               "(instance.roads[0].placed[0])"}}},
        // Generation clears fixed placements of a generator with informations, so this encounter never stays.
        Case{
            "TapRoadsWithEncounterThatGenerationClears",
            {{kA,
              Level(Instance(
                  R"([{"generators": [{"informations": [{"track": 1, "template": "gem"}]}], "placed": [{"track": 2, "slot": 1, "template": "wolf"}]}])",
                  R"(, "tapRoads": {})"))}},
            {}},
        Case{"EncounterBeforeItsDetectorCanBeReached",
             {{kA, Level(Instance(
                       R"([{"generators": [{"informations": [{"track": 3, "template": "wolf"}]}]}])"))}},
             {{kA, std::string(kGen) + ".informations[0]",
               R"(an encounter the rider can meet: "wolf" stands 6.2 from the path's start, nearer than its )"
               R"(detector's distance (10.0); give it a generator further along the road)"}}},
        Case{
            "TapRoadsWithEncounterOnAnEarlierRoad",
            {{kA,
              Level(Instance(
                  R"([{"generators": [{"from": 0.5, "informations": [{"track": 1, "template": "wolf"}]}]}, {}])",
                  R"(, "tapRoads": {})"))}},
            {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The landing strip and the camera are set in the catalogue, so these cases replace that file and
// must repeat its levels; the riders are left out, and this is no fault. The values are valid
// numbers in readable JSON, so the range check alone can stop them. The long path shows that its
// length is not the sum of the straight lines between its points: those add up to 900 + 900 + 900
// = 2700, while the message says about 2800, and either is above the limit of 2000.
const char* kStrip = "catalogue.json";

// Numbers that pass their type but leave a level that can never end: each has a range a designer
// would accept, and outside it the file is at fault.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AssetFaultCase,
    ::testing::Values(
        Case{"RiderFasterThanAnyCourse",
             {{kHero, R"({"category": "land", "weapon": "gun", "forwardSpeed": 10000})"}},
             {{kHero, "forwardSpeed", "a number from 4 to 50"}}},
        Case{"RiderThatBarelyMoves",
             {{kHero, R"({"category": "land", "weapon": "gun", "forwardSpeed": 1e-6})"}},
             {{kHero, "forwardSpeed", "a number from 4 to 50"}}},
        Case{
            "PathPointFarAway",
            {{kA,
              Level(
                  R"({"path": {"points": [[0,0,0],[0,0,1e6],[0,0,100]]}, "roads": [{}], "boss": {"template": "boss"}})")}},
            {{kA, "instance.path.points[1]", "a point of three numbers [x, y, z], each from -1000 to 1000"}}},
        Case{
            "PathPointVeryFarAway",
            {{kA,
              Level(
                  R"({"path": {"points": [[0,0,0],[1e9,0,9],[0,0,100]]}, "roads": [{}], "boss": {"template": "boss"}})")}},
            {{kA, "instance.path.points[1]", "a point of three numbers [x, y, z], each from -1000 to 1000"}}},
        Case{
            "PathTooLongToRide",
            {{kA,
              Level(
                  R"({"path": {"points": [[0,0,0],[0,0,900],[900,0,900],[900,0,0]]}, "roads": [{}], "boss": {"template": "boss"}})")}},
            {{kA, "instance.path.points", "a path at most 2000 long (this one is about 2800)"}}},
        Case{"StripSegmentsLongerThanAThrow",
             {{kStrip, R"({"levels": ["a", "b"], "landingStrip": {"segmentLength": 1e4}})"}},
             {{kStrip, "landingStrip.segmentLength", "a number from 0.5 to 20"}}},
        Case{
            "CameraViewThatLooksNowhere",
            {{kStrip,
              R"({"levels": ["a", "b"], "camera": {"views": {"main": {"at": [0, 6, -10], "look": [0, 6, -10]}}}})"}},
            {{kStrip, "camera.views.main.look", "a point other than at (the camera must look somewhere)"}}},
        Case{"CameraViewFollowingTheSteeringTwice",
             {{kStrip, R"({"levels": ["a", "b"], "camera": {"views": {"battle": {"followSteering": 2}}}})"}},
             {{kStrip, "camera.views.battle.followSteering", "a number from 0 to 1"}}},
        Case{"CameraDuelFieldOfViewFlat",
             {{kStrip, R"({"levels": ["a", "b"], "camera": {"duel": {"fieldOfView": 170}}})"}},
             {{kStrip, "camera.duel.fieldOfView", "a number from 10 to 120"}}},
        Case{
            "CameraFightViewFarAway",
            {{kStrip, R"({"levels": ["a", "b"], "camera": {"fights": {"tapBattle": {"at": [0, 1e4, 0]}}}})"}},
            {{kStrip, "camera.fights.tapBattle.at",
              "a point of three numbers [x, y, z], each from -100 to 100"}}},
        Case{"EncounterThatWaitsForever",
             {{kWolf, R"({"kind": "encounter", "startDelay": 1e4})"}},
             {{kWolf, "startDelay", "a number from 0 to 10"}}},
        Case{"ObstacleBoxFarTooBig",
             {{"placeables/rock.json", R"({"kind": "obstacle", "size": [1, 1e5, 1]})"}},
             {{"placeables/rock.json", "size", "a box of three sizes [x, y, z], each from 0.05 to 50"}}},
        Case{"BulletThatLivesForever",
             {{kGun, R"({"bullet": {"lifetime": 1e30}})"}},
             {{kGun, "bullet.lifetime", "a number from 0.1 to 20"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The catalogue check comes from the level manager; its wording is its own.
TEST(AssetLoader, CatalogueWhoseRandomDrawCouldNeverEnd) {
    // Both levels can be drawn by default; switching this off in level b leaves level a as the
    // only one. The fault is reported for the catalogue although the changed file is the level,
    // because it is the list as a whole that no longer works.
    const std::vector<AssetFault> faults =
        LoadFaults({{"levels/b.json", Level(Instance(), R"("randomizable": false, )")}});
    // Stops the test on a wrong count, as the lines below read the first element.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].file, "catalogue.json");
    EXPECT_EQ(faults[0].field, "levels");
    // Checks the fixed beginning alone and prints the whole text on a failure, so the level
    // manager can reword its reason without breaking this test.
    EXPECT_TRUE(faults[0].expected.starts_with("a playable catalogue: ")) << faults[0].expected;
}

TEST(AssetLoader, EveryFaultOfAFileIsReportedInOnePass) {
    // Four mistakes in one file: a number where a yes or no belongs, a misspelt field, an empty
    // list of roads and a boss that no placeable file defines. A loader that gave up at the first
    // one would make a designer load again for each of them.
    const std::vector<AssetFault> faults =
        LoadFaults({{kA, R"({"category": "land", "old": 3, "tehme": "x", "instance": )" +
                             Instance("[]", "", R"({"template": "nobody"})") + "}"}});
    // Just the field paths are kept, since the wording of such faults is already covered by the
    // tables.
    std::vector<std::string> fields;
    for (const AssetFault& fault : faults)
        fields.push_back(fault.field);
    // The order is that of the checks and not of the text: "tehme" stands before the instance in
    // the file but comes after the boss here, and the rule about empty roads comes last.
    EXPECT_EQ(fields, (std::vector<std::string>{"old", "instance.boss.template", "tehme", "instance.roads"}));
}

// A million nested lists once ran the reader out of stack; now the depth is capped.
TEST(AssetLoader, NestingTooDeepIsAFaultNotACrash) {
    const std::size_t depth = 1000000;
    // Opening and closing brackets match, so the text is well formed and its depth is the one
    // thing to complain about. The lists stand where the roads belong, deep enough to pass the
    // limit many thousands of times over.
    const std::vector<AssetFault> faults =
        LoadFaults({{kA, Level(Instance(std::string(depth, '[') + std::string(depth, ']')))}});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].file, kA);
    // Only the start of the path is compared, because the path gains one index for each list it
    // goes into, up to the point where the reader stops.
    EXPECT_TRUE(faults[0].field.starts_with("instance.roads[0][0]")) << faults[0].field;
    EXPECT_EQ(faults[0].expected, "at most 64 levels of nested lists and objects");
}

TEST(AssetLoader, CommentsAreAllowed) {
    // Standard JSON has no comments, so accepting them is a choice of the loader that a change of
    // parser settings could undo. Both forms are tried: the line comment needs the real line break
    // after it, or it would swallow the levels, and the block comment stands between two list
    // elements.
    EXPECT_EQ(LoadFaults({{"catalogue.json", "// play order\n{\"levels\": [\"a\", /* then */ \"b\"]}"}}),
              std::vector<AssetFault>{});
}

// Leaves out whatever can be left out and reads the values that the loader filled in. Designers'
// files rely on these numbers without naming them, so changing a default changes every level that
// omits the field.
TEST(AssetLoader, DefaultsFillTheUsualCase) {
    TempAssetFolder folder(Baseline());
    // Overwrites the baseline's level in the folder before the load. Of the four roads just the
    // third says anything, and it gives slot counts without a number of tracks.
    folder.Write("levels/a.json", Level(Instance(R"([{}, {}, {"generators": [{"slots": [3, 4]}]}, {}])")));
    AssetFaults faults;
    // Has to stay in scope to the end of the test, because the level below is a reference to data
    // reached through it.
    const auto library = AssetCheck::Load(folder.Path(), faults);
    // Ends the test with the list of faults in its output; reading on after a failed load could
    // mean looking up a level that is not there.
    ASSERT_TRUE(faults.Empty()) << faults.Format("");
    // Levels are keyed by file name without the ending, so levels/a.json is found as "a".
    const LevelData& level = *library->Levels().at("a");
    EXPECT_TRUE(level.randomizable);
    EXPECT_FALSE(level.old);
    EXPECT_TRUE(level.offerSpecial);
    EXPECT_FLOAT_EQ(level.sides.Min, -4.0f);
    EXPECT_FLOAT_EQ(level.sides.Max, 4.0f);
    const auto& roads = level.instance.roads;
    ASSERT_EQ(roads.size(), 4u);
    // Roads without "from" and "to" share the path evenly: with four of them, road 2 runs from 0.5
    // to 0.75. The third road has a generator but no span, and so takes its share like the others.
    for (std::size_t i = 0; i < roads.size(); ++i) {
        EXPECT_FLOAT_EQ(roads[i].from, 0.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(roads[i].to, 0.25f * static_cast<float>(i + 1));
    }
    // This road was written as an empty object and still gets a generator, so an empty road is not
    // an empty stretch without tracks.
    ASSERT_EQ(roads[0].generators.size(), 1u);
    EXPECT_EQ(roads[0].generators[0].tracks, 5);
    // Five tracks of eight slots each. The parentheses matter: with braces this would be a list of
    // the two numbers 5 and 8.
    EXPECT_EQ(roads[0].generators[0].slots, std::vector<int>(5, 8));
    // A list of slot counts gives the number of tracks.
    EXPECT_EQ(roads[2].generators[0].tracks, 2);
    EXPECT_FLOAT_EQ(level.instance.boss.distance, 10.0f);
    EXPECT_FLOAT_EQ(level.instance.landingStrip.distance, 3.0f);
}

} // namespace
} // namespace Morvane
