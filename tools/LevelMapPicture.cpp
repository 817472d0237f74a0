/*
 * Draws a LevelMap as a picture with a title, the course and a legend. MakeView first measures the
 * points of the map and fixes one transform from ground to pixels, which both CourseArea and Draw
 * use. Draw then paints in layers, since later shapes cover earlier ones: roads, path, grids, tap
 * markers, strip, boss, blasts, gate, marks, monster names, and last the title and legend. Write
 * runs Draw and saves the result as a PNG.
 */
#include "tools/LevelMapPicture.h"

#include "tools/LevelMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

namespace Morvane {

namespace {
// These sizes are in pixels and do not grow with the map's scale, so the title and legend look
// alike for every level.
constexpr float kMapMargin = 24.0f;
constexpr float kMapTitleHeight = 48.0f;
constexpr float kMapLegendRow = 30.0f;
constexpr int kMapLegendColumns = 3;
constexpr float kMapLegendColumnWidth = 420.0f;
// Room around the course for the labels standing over its edges, in world units.
constexpr float kMapPadding = 3.0f;

// Takes the colour as 0xRRGGBB and scales each byte to 0..1: 0x6FA8DC gives 111/255, 168/255 and
// 220/255, about 0.44, 0.66 and 0.86.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

const glm::vec4 kMapPaper = Hex(0xF6F2E7);
const glm::vec4 kMapInk = Hex(0x2B2B2B);
const glm::vec4 kMapSoftInk = Hex(0x6E6657);
// Used in turn by road index, so that two neighbouring roads can be told apart.
const glm::vec4 kMapRoadTints[] = {Hex(0xDCD2BA), Hex(0xCFC3A6)};
const glm::vec4 kMapPath = Hex(0x8C7A55);
const glm::vec4 kMapGenerator = Hex(0x6FA8DC, 0.14f);
const glm::vec4 kMapGeneratorEdge = Hex(0x6FA8DC, 0.6f);
const glm::vec4 kMapGeneratorText = Hex(0x3D7CB8);
const glm::vec4 kMapTrack = Hex(0xB3A78C);
const glm::vec4 kMapSlot = Hex(0x9A9384);
const glm::vec4 kMapTap = Hex(0x8E6BD1);
const glm::vec4 kMapTapStop = Hex(0x1F1F1F);
const glm::vec4 kMapBoss = Hex(0x6A1B9A);
const glm::vec4 kMapMonsterText = Hex(0x8A1C20);
const glm::vec4 kMapWhite = Hex(0xFFFFFF);
const glm::vec4 kMapGate = Hex(0x37474F);
const glm::vec4 kMapBlast = Hex(0x5D4037, 0.35f);

// Sets the order of the kinds in the legend, and its size enters the entry count below. A kind
// left out here is still drawn on the course but gets no legend line.
constexpr std::array<PlaceableKind, 8> kMapKinds{
    PlaceableKind::Gem,      PlaceableKind::Key,       PlaceableKind::Health,    PlaceableKind::Bullets,
    PlaceableKind::Obstacle, PlaceableKind::Encounter, PlaceableKind::Explosive, PlaceableKind::Detonator};
// The legend's entries: the path, roads and grids, each kind, then the markers, gate, boss and strip.
constexpr int kMapLegendEntries = 3 + static_cast<int>(kMapKinds.size()) + 4;

// From the ground plane to the picture: the course runs left to right along `forward` (from the
// path's start towards the last thing on the course), the rider's left up.
struct MapView {
    // The defaults look along +z and hold when the course has no extent to take a direction from.
    glm::vec2 forward{0.0f, 1.0f};
    glm::vec2 left{-1.0f, 0.0f};
    float minU = 0.0f;
    float maxV = 0.0f;
    float scale = 1.0f;
    glm::vec2 origin{0.0f}; // the picture point of (minU, maxV)
    Morvane::LevelMapPicture::Area course;
    int width = 1;
    int height = 1;

    // Ground v grows to the rider's left but picture y grows downward, hence maxV - v. With minU
    // -3, maxV 5, scale 4 and origin (24, 48), the ground point (0, 0) lands on (36, 68).
    glm::vec2 operator()(const glm::vec2& p) const {
        const float u = glm::dot(p, forward), v = glm::dot(p, left);
        return origin + glm::vec2((u - minU) * scale, (maxV - v) * scale);
    }
    // A ground direction as a picture direction.
    glm::vec2 Direction(const glm::vec2& d) const { return {glm::dot(d, forward), -glm::dot(d, left)}; }
};

// Every ground point the picture must hold.
std::vector<glm::vec2> MapExtent(const LevelMap& map) {
    // The path, both road edges, slots and marks go in as they are; wider things below add their
    // outer points, or they would be cut off at the picture's edge.
    std::vector<glm::vec2> points = map.path;
    for (const auto& road : map.roads) {
        points.insert(points.end(), road.left.begin(), road.left.end());
        points.insert(points.end(), road.right.begin(), road.right.end());
    }
    for (const auto& slot : map.slots)
        points.push_back(slot.at);
    for (const auto& mark : map.marks)
        points.push_back(mark.at);
    for (const auto& marker : map.tapMarkers) {
        // Three units to each side, a little more than the 2.5 that Draw gives the bar.
        points.push_back(marker.at + marker.across * 3.0f);
        points.push_back(marker.at - marker.across * 3.0f);
    }
    if (map.boss) points.push_back(map.boss->at);
    if (map.finish) {
        points.push_back(map.finish->at + map.finish->across * (map.finish->width * 0.5f));
        points.push_back(map.finish->at - map.finish->across * (map.finish->width * 0.5f));
    }
    if (map.strip) {
        // The direction turned by a quarter, used to step half the strip's width to both sides at
        // its two ends; this gives the four corners.
        const glm::vec2 side(-map.strip->direction.y, map.strip->direction.x);
        const glm::vec2 end =
            map.strip->start +
            map.strip->direction * (map.strip->segmentLength * static_cast<float>(map.strip->segments));
        for (const glm::vec2& p : {map.strip->start, end})
            for (float s : {-0.5f, 0.5f})
                points.push_back(p + side * (map.strip->width * s));
    }
    // At least one point is returned, so the limits in MakeView never keep their starting values.
    if (points.empty()) points.push_back(glm::vec2(0.0f));
    return points;
}

// Works in a fixed order: the direction first, then the limits measured along it, then the scale,
// and from these the sizes. The limits are only good for the direction they were measured in.
MapView MakeView(const LevelMap& map, const LevelMapPicture::Options& options) {
    MapView view;
    const std::vector<glm::vec2> points = MapExtent(map);
    // The ride's direction: from the start of the path to the point of the course farthest from it.
    const glm::vec2 start = map.path.empty() ? glm::vec2(0.0f) : map.path.front();
    glm::vec2 far = start;
    for (const glm::vec2& p : points)
        if (glm::length(p - start) > glm::length(far - start)) far = p;
    // If all points lie on the start there is nothing to normalise, and the default direction
    // stays.
    if (glm::length(far - start) > 1e-3f) view.forward = glm::normalize(far - start);
    // The same quarter turn that LevelMap.cpp uses for the rider's left, so left road edges come
    // out on top when the ride runs straight along forward.
    view.left = {-view.forward.y, view.forward.x};

    // Starting values beyond any course, so the first point replaces all four.
    float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
    for (const glm::vec2& p : points) {
        const float u = glm::dot(p, view.forward), v = glm::dot(p, view.left);
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
    // Grown in ground units before the scale is chosen, so the padding is part of the length that
    // has to fit.
    minU -= kMapPadding;
    maxU += kMapPadding;
    minV -= kMapPadding;
    maxV += kMapPadding;
    const float length = std::max(maxU - minU, 1.0f);
    // A given pixelsPerUnit is taken as it is. Otherwise the course is fitted to maxWidth: 1200
    // pixels and a length of 200 give (1200 - 48) / 200 = 5.76. A length of 1000 would give 1.152
    // and is raised to 3, so a long course may end up wider than maxWidth.
    view.scale =
        options.pixelsPerUnit > 0.0f
            ? options.pixelsPerUnit
            : std::clamp((static_cast<float>(options.maxWidth) - 2.0f * kMapMargin) / length, 3.0f, 12.0f);
    view.minU = minU;
    view.maxV = maxV;
    view.origin = {kMapMargin, kMapTitleHeight};
    const glm::vec2 size(length * view.scale, std::max(maxV - minV, 1.0f) * view.scale);
    view.course = {view.origin, view.origin + size};
    // Division rounded up: 15 entries in 3 columns give (15 + 2) / 3 = 5 rows.
    const int legendRows = (kMapLegendEntries + kMapLegendColumns - 1) / kMapLegendColumns;
    // A short course does not narrow the picture below its legend: 3 columns of 420 and two
    // margins make at least 1308 pixels.
    view.width = static_cast<int>(std::ceil(
        std::max(size.x, kMapLegendColumnWidth * static_cast<float>(kMapLegendColumns)) + 2.0f * kMapMargin));
    // Below the course come a margin, 5 legend rows of 30 and another margin, 198 pixels in all.
    view.height = static_cast<int>(std::ceil(view.course.max.y + kMapMargin +
                                             kMapLegendRow * static_cast<float>(legendRows) + kMapMargin));
    return view;
}

// The filled shape of a kind's mark, `r` pixels across from its middle.
void DrawMark(Engine::Raster& raster, PlaceableKind kind, const glm::vec2& c, float r) {
    const glm::vec4 color = LevelMapPicture::KindColor(kind);
    switch (kind) {
    case PlaceableKind::Gem: {
        // The corners run top, right, bottom, left, as a negative y is up in the picture.
        const glm::vec2 diamond[] = {c + glm::vec2(0, -r), c + glm::vec2(r, 0), c + glm::vec2(0, r),
                                     c + glm::vec2(-r, 0)};
        raster.FillPolygon(diamond, color);
        break;
    }
    case PlaceableKind::Key:
        raster.FillCircle(c, r * 0.8f, color);
        break;
    case PlaceableKind::Health: {
        const float a = r * 0.35f;
        // Twelve corners in order around the outline of a plus whose arms are 0.7 r thick. The
        // order has to follow the edge, or the polygon would cross itself.
        const glm::vec2 plus[] = {c + glm::vec2(-a, -r), c + glm::vec2(a, -r),  c + glm::vec2(a, -a),
                                  c + glm::vec2(r, -a),  c + glm::vec2(r, a),   c + glm::vec2(a, a),
                                  c + glm::vec2(a, r),   c + glm::vec2(-a, r),  c + glm::vec2(-a, a),
                                  c + glm::vec2(-r, a),  c + glm::vec2(-r, -a), c + glm::vec2(-a, -a)};
        raster.FillPolygon(plus, color);
        break;
    }
    case PlaceableKind::Bullets: {
        const glm::vec2 triangle[] = {c + glm::vec2(r, 0), c + glm::vec2(-r * 0.7f, -r * 0.9f),
                                      c + glm::vec2(-r * 0.7f, r * 0.9f)};
        raster.FillPolygon(triangle, color);
        break;
    }
    case PlaceableKind::Obstacle:
        raster.FillRect(c - glm::vec2(r * 0.8f), c + glm::vec2(r * 0.8f), color);
        break;
    case PlaceableKind::Encounter:
        // The ring lies under the disc and reaches past it, which sets the mark off from the road
        // and tracks. With r at 10 the disc's radius is 13 and the ring's 15.
        raster.Ring(c, r * 1.3f + 2.0f, 2.0f, kMapWhite);
        raster.FillCircle(c, r * 1.3f, color);
        break;
    case PlaceableKind::Explosive: {
        std::array<glm::vec2, 6> hexagon;
        for (std::size_t i = 0; i < hexagon.size(); ++i) {
            // The first corner points right and the others follow in equal steps; six of them
            // close the turn.
            const float a = static_cast<float>(i) * 1.0471976f; // a sixth of a turn
            hexagon[i] = c + glm::vec2(std::cos(a), std::sin(a)) * r;
        }
        raster.FillPolygon(hexagon, color);
        break;
    }
    case PlaceableKind::Detonator:
        raster.Ring(c, r + 2.0f, 2.0f, kMapWhite);
        raster.FillRect(c - glm::vec2(r), c + glm::vec2(r), color);
        break;
    }
}

// What becomes of a beaten monster, after its name on the map.
std::string MonsterLabel(const LevelMap::Mark& mark) {
    // Destroy adds nothing to the name, as the plain case. It leaves the switch and shares the
    // last return with any other value.
    switch (mark.outcome) {
    case MonsterOutcome::Capture:
        return mark.monster + ", caught";
    case MonsterOutcome::Ride:
        return mark.monster + ", ridden";
    case MonsterOutcome::Tap:
        return mark.monster + ", to the tap road";
    case MonsterOutcome::Boss:
        return mark.monster + ", wins the level";
    case MonsterOutcome::Destroy:
        break;
    }
    return mark.monster;
}

// A rectangle `length` long along `direction` and `width` across, from `start`, as picture points.
std::array<glm::vec2, 4> Quad(const MapView& view, const glm::vec2& start, const glm::vec2& direction,
                              float length, float width) {
    // The width is laid out half to each side of the line from start to end. The four corners go
    // along one side and back along the other, which makes a proper outline for FillPolygon.
    const glm::vec2 side(-direction.y, direction.x);
    const glm::vec2 end = start + direction * length;
    return {view(start + side * (width * 0.5f)), view(end + side * (width * 0.5f)),
            view(end - side * (width * 0.5f)), view(start - side * (width * 0.5f))};
}

// A colour along the strip's rainbow: yellow at the near end to red at the far one.
glm::vec4 StripColor(int i, int count) {
    // The last segment has index count - 1 and must reach full red, hence the divisor. Among 5
    // segments the third gets 0.5; a single segment stays yellow instead of dividing by zero.
    const float f = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    return glm::mix(Hex(0xFFE066), Hex(0xF25C54), f);
}

std::string LevelDescription(const LevelMap& map) {
    // Land is the answer for whatever is neither water nor sky, just as normal is for the types
    // below.
    const char* category = map.category == LevelCategory::Water ? "water"
                           : map.category == LevelCategory::Sky ? "sky"
                                                                : "land";
    const char* type = map.type == LevelType::Tap         ? "tap-road finale"
                       : map.type == LevelType::Legendary ? "legendary"
                                                          : "normal";
    // snprintf stops at the buffer's size and ends the text itself, so a very long level name cuts
    // the title short.
    char line[256];
    std::snprintf(line, sizeof line, "%s  -  %s, %s%s  -  seed %llu", map.level.c_str(), category, type,
                  map.old ? ", as built (no generation)" : "", static_cast<unsigned long long>(map.seed));
    return line;
}

// Collects the entries first and then places them on a grid below the course. The list must stay
// as long as kMapLegendEntries says, because MakeView reserved the rows from that number before
// anything was drawn.
void DrawLegend(Engine::Raster& raster, const LevelMap& map, const MapView& view) {
    struct Entry {
        std::string text;
        // The number picks a case in the switch further down and says nothing about the place in
        // the list: the gate has 6 but comes before the boss with 4.
        int symbol; // < 0: a kind's mark; else one of the drawings below
        PlaceableKind kind = PlaceableKind::Gem;
    };
    std::vector<Entry> entries;
    entries.push_back({"Path (the centre line)", 0});
    entries.push_back({"Road: where the rider can steer", 1});
    entries.push_back({"Generator's tracks and slots", 2});
    for (PlaceableKind kind : kMapKinds) {
        std::string text =
            std::string(LevelMapPicture::KindName(kind)) + ": " + std::to_string(map.Count(kind));
        if (kind == PlaceableKind::Encounter) {
            // A set, so a monster met several times is named once and the names come in
            // alphabetical order.
            std::set<std::string> names;
            for (const auto& mark : map.marks)
                if (mark.kind == kind && !mark.monster.empty()) names.insert(mark.monster);
            std::string list;
            for (const std::string& name : names)
                list += (list.empty() ? "" : ", ") + name;
            if (!list.empty()) text += " (" + list + ")";
        }
        // Kinds that the map has none of are listed too, with a count of 0, which keeps the number
        // of entries fixed.
        entries.push_back({text, -1, kind});
    }
    entries.push_back({"Tap-road marker and its gems; the run stops at the ring", 3});
    entries.push_back({"Finish gate", 6});
    // The boss's entry is there without a boss as well; only the name after it depends on the map.
    entries.push_back(
        {"Boss" + (map.boss && !map.boss->monster.empty() ? ": " + map.boss->monster : std::string()), 4});
    entries.push_back({"Landing strip, its multipliers", 5});

    const float top = view.course.max.y + kMapMargin;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Fills row by row. Entry 4 gets column 1 and row 1, so its symbol stands at x = 24 + 420
        // + 12 = 456 and 45 pixels below the legend's top.
        const float column = static_cast<float>(i % kMapLegendColumns);
        const float row = static_cast<float>(i / kMapLegendColumns);
        const glm::vec2 c(kMapMargin + column * kMapLegendColumnWidth + 12.0f,
                          top + row * kMapLegendRow + kMapLegendRow * 0.5f);
        const Entry& e = entries[i];
        switch (e.symbol) {
        case -1:
            DrawMark(raster, e.kind, c, 7.0f);
            break;
        case 0:
            raster.Line(c - glm::vec2(10, 0), c + glm::vec2(10, 0), 2.5f, kMapPath);
            break;
        case 1:
            raster.FillRect(c - glm::vec2(11, 7), c + glm::vec2(11, 7), kMapRoadTints[0]);
            break;
        case 2:
            raster.FillRect(c - glm::vec2(11, 8), c + glm::vec2(11, 8), kMapGenerator);
            raster.Line(c - glm::vec2(11, 0), c + glm::vec2(11, 0), 1.5f, kMapTrack);
            raster.Ring(c - glm::vec2(5, 0), 3.5f, 1.5f, kMapSlot);
            raster.Ring(c + glm::vec2(5, 0), 3.5f, 1.5f, kMapSlot);
            break;
        case 3:
            raster.Line(c - glm::vec2(0, 9), c + glm::vec2(0, 9), 5.0f, kMapTap);
            break;
        case 4:
            raster.FillCircle(c, 8.0f, kMapBoss);
            break;
        case 5:
            // Shows just the two ends of the strip's colours, as a strip of two segments would
            // have them.
            raster.FillRect(c - glm::vec2(11, 6), c + glm::vec2(0, 6), StripColor(0, 2));
            raster.FillRect(c - glm::vec2(0, 6), c + glm::vec2(11, 6), StripColor(1, 2));
            break;
        case 6:
            raster.Line(c - glm::vec2(0, 10), c + glm::vec2(0, 10), 4.0f, kMapGate);
            raster.FillCircle(c - glm::vec2(0, 10), 3.0f, kMapGate);
            raster.FillCircle(c + glm::vec2(0, 10), 3.0f, kMapGate);
            break;
        default:
            break;
        }
        raster.Text(c + glm::vec2(20.0f, 0.0f), e.text, 15.0f, kMapInk);
    }
}
} // namespace

// Shared by the marks on the course and those in the legend, so the two cannot drift apart. A
// value outside the listed kinds falls through to the ink colour.
glm::vec4 LevelMapPicture::KindColor(PlaceableKind kind) {
    switch (kind) {
    case PlaceableKind::Gem:
        return Hex(0x12A4E0);
    case PlaceableKind::Key:
        return Hex(0xE8A800);
    case PlaceableKind::Health:
        return Hex(0xE0406A);
    case PlaceableKind::Bullets:
        return Hex(0xF57C00);
    case PlaceableKind::Obstacle:
        return Hex(0x4E5260);
    case PlaceableKind::Encounter:
        return Hex(0xC62828);
    case PlaceableKind::Explosive:
        return Hex(0x3E2723);
    case PlaceableKind::Detonator:
        return Hex(0x2E9E44);
    }
    return kMapInk;
}

// The words of the legend; an Encounter is called "Monster" there, unlike its name in the code.
const char* LevelMapPicture::KindName(PlaceableKind kind) {
    switch (kind) {
    case PlaceableKind::Gem:
        return "Gem";
    case PlaceableKind::Key:
        return "Key";
    case PlaceableKind::Health:
        return "Health";
    case PlaceableKind::Bullets:
        return "Bullets";
    case PlaceableKind::Obstacle:
        return "Obstacle";
    case PlaceableKind::Encounter:
        return "Monster";
    case PlaceableKind::Explosive:
        return "Explosive";
    case PlaceableKind::Detonator:
        return "Detonator";
    }
    return "?";
}

// Gives the course's rectangle without drawing. It agrees with a picture from Draw as long as the
// map and the options are the same.
LevelMapPicture::Area LevelMapPicture::CourseArea(const LevelMap& map, const Options& options) {
    return MakeView(map, options).course;
}

std::unique_ptr<Engine::Raster> LevelMapPicture::Draw(const LevelMap& map, const Options& options,
                                                      std::string& warning) {
    // Fixed before the raster is made, because the raster's size comes from it.
    const MapView view = MakeView(map, options);
    auto raster = std::make_unique<Engine::Raster>(view.width, view.height, kMapPaper);
    // An empty font name skips the loading and leaves the warning alone. A font that fails to load
    // does not stop the drawing; the caller gets the picture and the warning.
    if (!options.font.empty() && !raster->LoadFont(options.font, warning))
        warning += "; the map has no words";
    const float s = view.scale;
    // Follows the scale within limits: 12 pixels per unit give 7.2, while 3 would give 1.8 and is
    // raised to 5 so that the shapes can still be told apart.
    const float markRadius = std::clamp(0.6f * s, 5.0f, 10.0f);

    // Road bands, tinted in turn, each named at its start.
    for (std::size_t r = 0; r < map.roads.size(); ++r) {
        const auto& road = map.roads[r];
        // Goes along the left edge and back along the right one, which is why the second loop runs
        // in reverse; two forward runs would give a crossed shape.
        std::vector<glm::vec2> outline;
        for (const glm::vec2& p : road.left)
            outline.push_back(view(p));
        for (auto it = road.right.rbegin(); it != road.right.rend(); ++it)
            outline.push_back(view(*it));
        raster->FillPolygon(outline, kMapRoadTints[r % 2]);
        if (!road.left.empty())
            raster->Text(view(road.left.front()) + glm::vec2(4.0f, -10.0f),
                         "Road " + std::to_string(road.number), 14.0f, kMapSoftInk);
    }
    std::vector<glm::vec2> path;
    for (const glm::vec2& p : map.path)
        path.push_back(view(p));
    raster->Polyline(path, 2.0f, kMapPath);

    // Each generator's grid: a light ribbon from its first track to its last, then the tracks and slots.
    for (std::size_t i = 0; i < map.tracks.size();) {
        // Finds the run of tracks that belong to one generator. This counts on LevelMap::Make
        // adding them one after another. The first track always matches itself, so end passes i
        // and the outer loop moves on.
        std::size_t end = i;
        while (end < map.tracks.size() && map.tracks[end].road == map.tracks[i].road &&
               map.tracks[end].generator == map.tracks[i].generator)
            ++end;
        const auto& first = map.tracks[i].points;
        const auto& last = map.tracks[end - 1].points;
        // Both border tracks need two points to span a ribbon. With a single track, first and last
        // are the same and the ribbon has no width.
        if (first.size() > 1 && last.size() > 1) {
            std::vector<glm::vec2> ribbon;
            for (const glm::vec2& p : first)
                ribbon.push_back(view(p));
            for (auto it = last.rbegin(); it != last.rend(); ++it)
                ribbon.push_back(view(*it));
            raster->FillPolygon(ribbon, kMapGenerator);
            // Polyline gets the first point again to close the edge; the fill above did not need
            // it.
            ribbon.push_back(ribbon.front());
            raster->Polyline(ribbon, 1.0f, kMapGeneratorEdge);
        }
        // Named under its first slot on the rider's right, away from the road's own name.
        if (!last.empty())
            raster->Text(view(last.front()) + glm::vec2(0.0f, markRadius + 9.0f),
                         "G" + std::to_string(map.tracks[i].generator), 12.0f, kMapGeneratorText,
                         Engine::Raster::Align::Center);
        i = end;
    }
    // A loop of its own after all ribbons, so that no ribbon tints the tracks of another
    // generator.
    for (const auto& track : map.tracks) {
        std::vector<glm::vec2> points;
        for (const glm::vec2& p : track.points)
            points.push_back(view(p));
        raster->Polyline(points, 1.5f, kMapTrack);
    }
    for (const auto& slot : map.slots)
        raster->Ring(view(slot.at), markRadius * 0.75f, 1.5f, kMapSlot);

    // The tap-road finale: a bar across the road per marker, its gems beside it, a ring where the run stops.
    for (const auto& marker : map.tapMarkers) {
        // Half the bar's length on each side of the marker, 5 ground units in all whatever the
        // scale.
        const glm::vec2 a = view(marker.at + marker.across * 2.5f),
                        b = view(marker.at - marker.across * 2.5f);
        raster->Line(a, b, std::max(0.8f * s, 3.0f), kMapTap);
        // glm::min works on each coordinate, which gives the upper left corner of the bar's box;
        // the number stands above the bar whichever end is higher.
        raster->Text(glm::min(a, b) + glm::vec2(0.0f, -9.0f), std::to_string(marker.gems), 12.0f, kMapInk,
                     Engine::Raster::Align::Center);
    }
    if (map.tapTarget) {
        const glm::vec2 c = view(map.tapTarget->at);
        // Never smaller than 7 pixels. The label below uses the same radius plus 10, so it clears
        // the ring at any scale.
        raster->Ring(c, std::max(1.2f * s, 7.0f), 2.5f, kMapTapStop);
        raster->Text(c + glm::vec2(0.0f, std::max(1.2f * s, 7.0f) + 10.0f),
                     "stop: " + std::to_string(map.tapTarget->gems), 12.0f, kMapTapStop,
                     Engine::Raster::Align::Center);
    }

    // The landing strip, near to far, with its multipliers.
    if (map.strip) {
        const auto& strip = *map.strip;
        for (int i = 0; i < strip.segments; ++i) {
            const glm::vec2 start =
                strip.start + strip.direction * (strip.segmentLength * static_cast<float>(i));
            // Drawn a little shorter than its share, which leaves a gap before the next one: at a
            // length of 5 the second segment starts at 5 and ends at 9.7.
            const auto quad = Quad(view, start, strip.direction, strip.segmentLength * 0.94f, strip.width);
            raster->FillPolygon(quad, StripColor(i, strip.segments));
            // The middle of the full share, gap included, so the labels are evenly spaced.
            const glm::vec2 middle = view(start + strip.direction * (strip.segmentLength * 0.5f));
            raster->Text(middle, "x" + std::to_string(i + 1),
                         std::clamp(0.45f * strip.segmentLength * s, 9.0f, 14.0f), kMapInk,
                         Engine::Raster::Align::Center);
        }
    }
    if (map.boss) {
        const glm::vec2 c = view(map.boss->at);
        // Larger than the ordinary marks, with a floor of 9 pixels: a scale of 5 would give only
        // 7, while 12 gives 16.8.
        const float r = std::max(1.4f * s, 9.0f);
        raster->Ring(c, r + 2.5f, 2.5f, kMapWhite);
        raster->FillCircle(c, r, kMapBoss);
        raster->Text(c + glm::vec2(0.0f, -r - 12.0f),
                     "Boss" + (map.boss->monster.empty() ? std::string() : ": " + map.boss->monster), 14.0f,
                     kMapBoss, Engine::Raster::Align::Center);
    }

    // How far each explosive's blast reaches.
    for (const auto& mark : map.marks)
        if (mark.kind == PlaceableKind::Explosive && mark.radius > 0.0f)
            raster->Ring(view(mark.at), mark.radius * s, 1.5f, kMapBlast);
    if (map.finish) {
        // Half the gate's width to each side of its middle; MapExtent took in the same two points,
        // so both posts are inside the picture.
        const glm::vec2 a = view(map.finish->at + map.finish->across * (map.finish->width * 0.5f));
        const glm::vec2 b = view(map.finish->at - map.finish->across * (map.finish->width * 0.5f));
        // The line's thickness and the posts' radius share one formula, so the posts stand out at
        // both ends of the bar.
        raster->Line(a, b, std::max(0.5f * s, 3.0f), kMapGate);
        raster->FillCircle(a, std::max(0.5f * s, 3.0f), kMapGate);
        raster->FillCircle(b, std::max(0.5f * s, 3.0f), kMapGate);
        raster->Text(glm::min(a, b) + glm::vec2(0.0f, -10.0f), "Finish", 12.0f, kMapGate,
                     Engine::Raster::Align::Center);
    }
    for (const auto& mark : map.marks)
        DrawMark(*raster, mark.kind, view(mark.at), markRadius);
    // A second pass over the marks, so that no mark is painted over a monster's name.
    for (const auto& mark : map.marks)
        if (mark.kind == PlaceableKind::Encounter && !mark.monster.empty())
            raster->Text(view(mark.at) + glm::vec2(markRadius * 1.3f + 5.0f, -markRadius), MonsterLabel(mark),
                         13.0f, kMapMonsterText);

    // The title stands in the strip above the course that MakeView left free by starting the
    // course at kMapTitleHeight.
    raster->Text({kMapMargin, kMapTitleHeight * 0.5f}, LevelDescription(map), 20.0f, kMapInk);
    DrawLegend(*raster, map, view);
    return raster;
}

bool LevelMapPicture::Write(const LevelMap& map, const Options& options, const std::filesystem::path& file,
                            std::string& error, std::string& warning) {
    // A missing font only fills the warning and the file is still written; the result tells
    // whether the PNG was saved, with the reason for a failure left to WritePng.
    const auto raster = Draw(map, options, warning);
    return raster->WritePng(file, error);
}

} // namespace Morvane
