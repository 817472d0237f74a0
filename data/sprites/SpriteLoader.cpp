/*
 * Reads one sprite file into SpriteData, recording faults as it goes and still returning what it
 * could read. Load takes the size first, because the border check and the default geometry of
 * shapes depend on it. A "model" then ends the reading; otherwise each entry of "shapes" goes
 * through ReadSpriteShape, which uses ReadSpritePoints for polygons and paths.
 */
#include "data/sprites/SpriteLoader.h"

#include "data/PointReader.h"

#include <array>

namespace Morvane {

namespace {
using Kind = Engine::SpriteShape::Kind;
constexpr std::array<EnumName<Kind>, 6> kSpriteShapeKinds{{
    {"roundedRect", Kind::RoundedRect},
    {"circle", Kind::Circle},
    {"ring", Kind::Ring},
    {"polygon", Kind::Polygon},
    {"star", Kind::Star},
    {"path", Kind::Path},
}};

// A list of [x, y] points; `groups` of three after the first for a path's curves.
std::vector<glm::vec2> ReadSpritePoints(JsonReader& reader, const char* key, std::size_t least, bool path) {
    // The result is either a complete, valid list or an empty one. One bad point rejects the whole
    // list, since leaving it out would shift the points after it and change which ones are curve
    // controls.
    std::vector<glm::vec2> points;
    const std::vector<JsonReader::Item> items = reader.Items(key);
    const std::string expected =
        path ? "a start point then three points (two controls and the end) per curve, each [x, y]"
             : "at least 3 points, each [x, y]";
    for (const JsonReader::Item& item : items) {
        const auto& v = *item.value;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            reader.Fault(key, expected);
            return {};
        }
        points.emplace_back(v[0].get<float>(), v[1].get<float>());
    }
    // A path needs 1 + 3n points: 4 make one curve and 7 make two, while 5 fail because (5 - 1) %
    // 3 is 1. `least` counts only for a polygon; a path ignores it.
    const bool countOk = path ? points.size() >= 4 && (points.size() - 1) % 3 == 0 : points.size() >= least;
    if (!countOk || points.size() > SpriteLoader::MAX_POINTS) {
        reader.Fault(key, expected + " (at most " + std::to_string(SpriteLoader::MAX_POINTS) + ")");
        return {};
    }
    return points;
}

// Reads the kind first, then the geometry keys that kind uses, then the paint shared by the kinds.
// `box` is the sprite's design size, from which missing geometry is filled in. A failed check
// records a fault but the shape is still returned.
Engine::SpriteShape ReadSpriteShape(JsonReader& r, glm::vec2 box) {
    Engine::SpriteShape s;
    const std::optional<Kind> kind = r.RequireEnum("kind", SpriteLoader::KindNames());
    // Without a kind there is no telling which keys apply, so the rest of the shape is not read.
    if (!kind) return s;
    s.kind = *kind;
    const float big = SpriteLoader::MAX_SIZE;
    switch (s.kind) {
    case Kind::RoundedRect: {
        const glm::vec2 min = ReadPoint(r, "min", {0.0f, 0.0f}, -big, big);
        // With neither corner given the rectangle fills the design box. A "min" alone moves only
        // the lower left corner.
        const glm::vec2 max = ReadPoint(r, "max", box, -big, big);
        if (max.x <= min.x || max.y <= min.y) r.Fault("max", "a corner above and right of \"min\"");
        s.rect = {min, max};
        s.radius = r.Float("radius", 0.0f, 0.0f, big);
        break;
    }
    case Kind::Circle:
    case Kind::Ring:
    case Kind::Star:
        s.center = ReadPoint(r, "center", box * 0.5f, -big, big);
        // Half the shorter side, the largest circle that fits a box around its centre: 30 for a
        // box of 100 by 60.
        s.radius = r.Float("radius", std::min(box.x, box.y) * 0.5f, 0.01f, big);
        if (s.kind == Kind::Ring || s.kind == Kind::Star) {
            // Defaults to half the radius just read, so "radius" must come first. The limits here
            // do not compare the two, hence the separate check; an equal inner radius is refused
            // as well.
            s.inner = r.Float("inner", s.radius * 0.5f, 0.0f, big);
            if (s.inner >= s.radius) r.Fault("inner", "an inner radius below \"radius\"");
        }
        if (s.kind == Kind::Star) {
            s.points = r.Int("points", 5, 2, 32);
            s.rotation = r.Float("rotation", 0.0f, -360.0f, 360.0f);
        }
        break;
    case Kind::Polygon:
        s.path = ReadSpritePoints(r, "points", 3, false);
        break;
    case Kind::Path:
        s.path = ReadSpritePoints(r, "points", 4, true);
        break;
    }
    s.fill = r.Color("fill", s.fill);
    if (std::optional<JsonReader> g = r.Object("gradient")) {
        // An omitted "to" repeats the fill, so "fill" has to be read before the gradient.
        s.gradientTo = g->Color("to", s.fill);
        s.gradientAngle = g->Float("angle", 90.0f, -360.0f, 360.0f);
    }
    if (std::optional<JsonReader> o = r.Object("outline")) {
        // The "outline" object switches the outline on: when it is there, a missing color means
        // opaque black and a missing width 2. Without the object the shape keeps its own defaults.
        s.outline = o->Color("color", glm::vec4(0, 0, 0, 1));
        s.outlineWidth = o->Float("width", 2.0f, 0.0f, big);
    }
    if (std::optional<JsonReader> sh = r.Object("shadow")) {
        s.shadow = sh->Color("color", glm::vec4(0, 0, 0, 0.35f));
        s.shadowOffset = ReadPoint(*sh, "offset", {0.0f, -4.0f}, -big, big);
    }
    return s;
}
} // namespace

std::span<const EnumName<Engine::SpriteShape::Kind>> SpriteLoader::KindNames() {
    return kSpriteShapeKinds;
}

SpriteData SpriteLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                              AssetFaults& faults) {
    SpriteData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) return data;
    data.size = ReadPoint(reader, "size", data.size, 1.0f, MAX_SIZE);
    if (reader.Has("border")) {
        const std::vector<JsonReader::Item> b = reader.Items("border");
        if (b.size() != 4) {
            reader.Fault("border", "four widths [left, bottom, right, top] in design units");
        } else {
            float v[4] = {0, 0, 0, 0};
            for (std::size_t i = 0; i < 4; ++i)
                reader.ToFloat(*b[i].value, b[i].path, 0.0f, MAX_SIZE, v[i]);
            data.border = {v[0], v[1], v[2], v[3]};
            // The widths are ordered left, bottom, right, top, so 0 and 2 share the x axis, 1 and
            // 3 the y axis. Bands may just meet: in a width of 100, 40 and 60 pass, 50 and 60 do
            // not.
            if (v[0] + v[2] > data.size.x || v[1] + v[3] > data.size.y)
                reader.Fault("border", "bands that fit inside \"size\"");
        }
    }
    // Size and border apply to a model icon too, so they are read before this branch. "yaw" and
    // "pitch" are read only here, and the pitch stops at 89 degrees, short of looking straight up
    // or down.
    if (reader.Has("model")) {
        data.model = reader.String("model", "");
        data.yaw = reader.Float("yaw", data.yaw, -360.0f, 360.0f);
        data.pitch = reader.Float("pitch", data.pitch, -89.0f, 89.0f);
        if (reader.Has("shapes")) reader.Fault("shapes", "either \"shapes\" or \"model\", not both");
        return data;
    }
    std::vector<JsonReader> shapes = reader.Objects("shapes");
    if (shapes.empty()) reader.Fault("shapes", "a list of shapes (or a \"model\" to picture)");
    // Shapes are kept in file order, and a faulted one still takes its place, so indexes match the
    // file.
    for (JsonReader& shape : shapes)
        data.shapes.push_back(ReadSpriteShape(shape, data.size));
    return data;
}

} // namespace Morvane
