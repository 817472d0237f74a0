/*
 * Reads a screen's JSON into plain data and reports what is wrong with it on the way. Load reads
 * the element tree first, through a recursive reader that hands the image, text and padding parts
 * to helpers, and then the named states, whose targets are checked against the names gathered from
 * the tree. A fault does not stop the reading: the entry keeps a default or the value read, and
 * loading goes on. The text of a fault says what was expected at that key, not what was found.
 */
#include "data/screens/ScreenLoader.h"

#include "data/PointReader.h"

#include <array>
#include <set>

namespace Morvane {

namespace {
// A named shortcut for the two anchors and the pivot, given as fractions of the parent and of the
// element, with y growing upwards.
struct AnchorPreset {
    std::string_view name;
    glm::vec2 min, max, pivot;
};
// The pivot lies on the edge or corner the preset names, so "top-right" has both anchors and the
// pivot at (1, 1) and position zero puts the element flush in that corner. The "stretch" presets
// set the anchors apart on one or both axes, and their pivot is centred along the stretched ones.
constexpr std::array<AnchorPreset, 12> kAnchorPresets{{
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}},
    {"bottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}},
    {"left", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}},
    {"right", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}},
    {"top-left", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},
    {"top-right", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
    {"bottom-left", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"bottom-right", {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},
    {"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}},
    {"stretch-top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}},
    {"stretch-bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}},
}};

// These tables hold the words a file may use for each enum. Renaming a word here breaks the screen
// files that use it.
constexpr std::array<EnumName<Engine::Image::Type>, 3> kImageTypes{{{"simple", Engine::Image::Type::Simple},
                                                                    {"sliced", Engine::Image::Type::Sliced},
                                                                    {"filled", Engine::Image::Type::Filled}}};
constexpr std::array<EnumName<Engine::Image::FillMethod>, 3> kFillMethods{
    {{"horizontal", Engine::Image::FillMethod::Horizontal},
     {"vertical", Engine::Image::FillMethod::Vertical},
     {"radial", Engine::Image::FillMethod::Radial360}}};
constexpr std::array<EnumName<Engine::UiFonts::Font>, 3> kFonts{{{"body", Engine::UiFonts::Body},
                                                                 {"bold", Engine::UiFonts::Bold},
                                                                 {"display", Engine::UiFonts::Display}}};
// One table serves both "align" and "valign", so Start stands for left and bottom, End for right
// and top, and the centre has two words.
constexpr std::array<EnumName<Engine::Label::Align>, 6> kAligns{{{"left", Engine::Label::Align::Start},
                                                                 {"bottom", Engine::Label::Align::Start},
                                                                 {"center", Engine::Label::Align::Center},
                                                                 {"middle", Engine::Label::Align::Center},
                                                                 {"right", Engine::Label::Align::End},
                                                                 {"top", Engine::Label::Align::End}}};
constexpr std::array<EnumName<ScreenButtonKind>, 3> kButtonKinds{{{"press", ScreenButtonKind::Press},
                                                                  {"toggle", ScreenButtonKind::Toggle},
                                                                  {"old", ScreenButtonKind::Old}}};
constexpr std::array<EnumName<Engine::LayoutGroup::Kind>, 3> kLayoutKinds{
    {{"row", Engine::LayoutGroup::Kind::Horizontal},
     {"column", Engine::LayoutGroup::Kind::Vertical},
     {"grid", Engine::LayoutGroup::Kind::Grid}}};

// Reads four widths in the order left, bottom, right, top into x, y, z, w: [10, 20, 10, 0] gives a
// bottom padding of 20 and none at the top. No entries mean no padding, and any other count than
// four is a fault and also gives zero.
glm::vec4 ReadScreenInsets(JsonReader& r, const char* key) {
    const std::vector<JsonReader::Item> items = r.Items(key);
    if (items.empty()) return glm::vec4(0.0f);
    if (items.size() != 4) {
        r.Fault(key, "four widths [left, bottom, right, top]");
        return glm::vec4(0.0f);
    }
    // Starts at zero so that an entry ToFloat does not fill in counts as no padding.
    float v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i)
        r.ToFloat(*items[i].value, items[i].path, 0.0f, ScreenLoader::MAX_UNITS, v[i]);
    return {v[0], v[1], v[2], v[3]};
}

// Most defaults repeat those of ScreenImageData, so an empty "image" object gives a plain white
// image, fully filled.
ScreenImageData ReadScreenImage(JsonReader& r) {
    ScreenImageData i;
    i.color = r.Color("color", i.color);
    i.sprite = r.String("sprite", "");
    i.type = r.Enum("type", i.sprite.empty() ? Engine::Image::Type::Simple : Engine::Image::Type::Simple,
                    std::span<const EnumName<Engine::Image::Type>>(kImageTypes));
    i.fill = r.Enum("fill", i.fill, std::span<const EnumName<Engine::Image::FillMethod>>(kFillMethods));
    i.origin = r.Int("origin", 0, 0, 3);
    i.clockwise = r.Bool("clockwise", true);
    i.amount = r.Float("amount", 1.0f, 0.0f, 1.0f);
    i.preserveAspect = r.Bool("preserveAspect", false);
    i.radius = r.Float("radius", 0.0f, 0.0f, ScreenLoader::MAX_UNITS);
    i.blocks = r.Bool("blocks", false);
    // Slicing needs something with corners: a sprite or a radius above zero. A sliced image with
    // radius 12 and no sprite is accepted.
    if (i.type == Engine::Image::Type::Sliced && i.sprite.empty() && i.radius <= 0.0f)
        r.Fault("type", "a \"sprite\" with a border to slice");
    return i;
}

ScreenTextData ReadScreenText(JsonReader& r) {
    ScreenTextData t;
    t.text = r.String("text", "");
    t.font = r.Enum("font", t.font, std::span<const EnumName<Engine::UiFonts::Font>>(kFonts));
    t.size = r.Float("size", t.size, 1.0f, 1000.0f);
    t.color = r.Color("color", t.color);
    t.horizontal = r.Enum("align", t.horizontal, std::span<const EnumName<Engine::Label::Align>>(kAligns));
    t.vertical = r.Enum("valign", t.vertical, std::span<const EnumName<Engine::Label::Align>>(kAligns));
    t.wrap = r.Bool("wrap", false);
    // The size has to be read before this, as it is the default upper bound: with size 48 the
    // default range is 16 to 48. Has is asked first so that the optional stays empty, and
    // automatic sizing off, when the key is absent.
    if (r.Has("autoSize")) t.autoSize = ReadPoint(r, "autoSize", {16.0f, t.size}, 1.0f, 1000.0f);
    // Merely having the object turns the outline on, in opaque black and 3 wide unless it says
    // otherwise. Without it the struct's transparent colour and zero width remain. The shadow
    // below works the same way, with half-transparent black.
    if (std::optional<JsonReader> o = r.Object("outline")) {
        t.outline = o->Color("color", glm::vec4(0, 0, 0, 1));
        t.outlineWidth = o->Float("width", 3.0f, 0.0f, 40.0f);
    }
    if (std::optional<JsonReader> s = r.Object("shadow")) {
        t.shadow = s->Color("color", glm::vec4(0, 0, 0, 0.5f));
        t.shadowOffset = ReadPoint(*s, "offset", t.shadowOffset, -100.0f, 100.0f);
    }
    return t;
}

// Reads one element and then its children. The set of names is shared by the whole tree, so
// uniqueness holds across the screen and not just among siblings. The builder keys its map by
// these names and relies on that.
ScreenElementData ReadScreenElement(JsonReader& r, int depth, std::set<std::string>& names) {
    ScreenElementData e;
    e.path = r.Path();
    if (std::optional<std::string> name = r.RequireString("name")) {
        e.name = *name;
        if (e.name.empty()) r.Fault("name", "a name for the element (code finds elements by name)");
        // insert reports false in second when the name is already there. The element is still
        // kept.
        if (!names.insert(e.name).second) r.Fault("name", "a name no other element of the screen has");
    }
    const float big = ScreenLoader::MAX_UNITS;
    // The preset goes in first and then serves as the default for the explicit keys read after it.
    // "anchor": "top" with "pivot": [0.5, 0.5] therefore keeps the top anchors and only moves the
    // pivot.
    if (r.Has("anchor")) {
        const std::string anchor = r.String("anchor", "center");
        const auto* preset = std::find_if(kAnchorPresets.begin(), kAnchorPresets.end(),
                                          [&](const AnchorPreset& p) { return p.name == anchor; });
        if (preset == kAnchorPresets.end()) {
            // The list in the message is built from the table, so a new preset shows up in it
            // without further work.
            std::string list;
            for (const AnchorPreset& p : kAnchorPresets)
                list += (list.empty() ? "\"" : ", \"") + std::string(p.name) + "\"";
            r.Fault("anchor", "one of " + list);
        } else {
            e.anchorMin = preset->min;
            e.anchorMax = preset->max;
            e.pivot = preset->pivot;
        }
    }
    e.anchorMin = ReadPoint(r, "anchorMin", e.anchorMin, 0.0f, 1.0f);
    e.anchorMax = ReadPoint(r, "anchorMax", e.anchorMax, 0.0f, 1.0f);
    // Checked only after both anchors are final, since either may come from the preset, from its
    // own key or from the default.
    if (e.anchorMax.x < e.anchorMin.x || e.anchorMax.y < e.anchorMin.y)
        r.Fault("anchorMax", "anchors at or above \"anchorMin\"");
    e.pivot = ReadPoint(r, "pivot", e.pivot, 0.0f, 1.0f);
    e.position = ReadPoint(r, "position", e.position, -big, big);
    // Anchors that differ on either axis make the default size zero instead of 100 by 100.
    // "stretch-top" differs only in x, yet its height also defaults to 0, so the file has to give
    // one.
    const bool stretches = e.anchorMin != e.anchorMax;
    e.size = ReadPoint(r, "size", stretches ? glm::vec2(0.0f) : e.size, -big, big);
    // A single number scales both axes alike, so 2 means (2, 2); otherwise a pair is read.
    if (r.Has("scale")) {
        const JsonReader::Json* s = r.Find("scale");
        if (s->is_number())
            e.scale = glm::vec2(s->get<float>());
        else
            e.scale = ReadPoint(r, "scale", e.scale, -100.0f, 100.0f);
    }
    e.rotation = r.Float("rotation", 0.0f, -360.0f, 360.0f);
    e.active = r.Bool("active", true);
    e.safeArea = r.Bool("safeArea", false);
    e.ignoreLayout = r.Bool("ignoreLayout", false);
    // The lower limit is -1 and not 0 because -1 is the default for a size that is not given.
    e.preferred = ReadPoint(r, "preferred", e.preferred, -1.0f, big);
    e.flexible = ReadPoint(r, "flexible", e.flexible, 0.0f, 100.0f);
    if (std::optional<JsonReader> image = r.Object("image")) e.image = ReadScreenImage(*image);
    if (std::optional<JsonReader> text = r.Object("text")) e.text = ReadScreenText(*text);
    // Only reported: both parts stay in the data.
    if (e.image && e.text)
        r.Fault("text", "either an \"image\" or a \"text\" on one element (put the text on a child)");
    if (std::optional<JsonReader> button = r.Object("button")) {
        ScreenButtonData b;
        b.kind = button->Enum("kind", b.kind, std::span<const EnumName<ScreenButtonKind>>(kButtonKinds));
        b.down = button->String("down", b.down);
        b.up = button->String("up", b.up);
        e.button = b;
    }
    // The flags are stored as 1 or 0 beside the alpha, which is how the builder takes them apart.
    // Without the object the optional stays empty and no CanvasGroup is added.
    if (std::optional<JsonReader> group = r.Object("group"))
        e.group = glm::vec3(group->Float("alpha", 1.0f, 0.0f, 1.0f),
                            group->Bool("interactable", true) ? 1.0f : 0.0f,
                            group->Bool("blocks", true) ? 1.0f : 0.0f);
    e.mask = r.Bool("mask", false);
    if (std::optional<JsonReader> layout = r.Object("layout")) {
        ScreenLayoutData l;
        l.kind =
            layout->Enum("kind", l.kind, std::span<const EnumName<Engine::LayoutGroup::Kind>>(kLayoutKinds));
        l.padding = ReadScreenInsets(*layout, "padding");
        // Like the scale, the spacing may be one number for both axes or a pair.
        const JsonReader::Json* spacing = layout->Find("spacing");
        if (spacing && spacing->is_number())
            l.spacing = glm::vec2(spacing->get<float>());
        else
            l.spacing = ReadPoint(*layout, "spacing", l.spacing, 0.0f, big);
        l.alignment = ReadPoint(*layout, "alignment", l.alignment, 0.0f, 1.0f);
        l.expand = layout->Bool("expand", false);
        l.fill = layout->Bool("fill", false);
        l.cell = ReadPoint(*layout, "cell", l.cell, 1.0f, big);
        l.columns = layout->Int("columns", 0, 0, 100);
        e.layout = l;
    }
    if (std::optional<JsonReader> scroll = r.Object("scroll")) {
        ScreenScrollData s;
        // A missing name leaves the content empty. Whether it names a child can be checked only
        // further down, after the children are read.
        if (std::optional<std::string> content = scroll->RequireString("content")) s.content = *content;
        s.paged = scroll->Bool("paged", false);
        s.horizontal = scroll->Bool("horizontal", true);
        s.vertical = scroll->Bool("vertical", false);
        e.scroll = s;
    }
    if (std::optional<JsonReader> model = r.Object("model")) {
        ScreenModelData m;
        if (std::optional<std::string> name = model->RequireString("name")) m.model = *name;
        m.silhouette = model->Bool("silhouette", false);
        m.turnSpeed = model->Float("turn", m.turnSpeed, -720.0f, 720.0f);
        e.model = m;
    }
    e.popup = r.String("popup", "");
    // The root has depth 0, so an element at MAX_DEPTH is the last that is read; children below it
    // are reported and dropped. This bounds the recursion however deeply a file is nested.
    if (depth >= ScreenLoader::MAX_DEPTH) {
        if (r.Has("children"))
            r.Fault("children", "at most " + std::to_string(ScreenLoader::MAX_DEPTH) + " levels of elements");
        return e;
    }
    for (JsonReader& child : r.Objects("children"))
        e.children.push_back(ReadScreenElement(child, depth + 1, names));
    if (e.scroll) {
        // Only direct children count, so a content named further down the tree is a fault.
        const bool found = std::any_of(e.children.begin(), e.children.end(), [&](const ScreenElementData& c) {
            return c.name == e.scroll->content;
        });
        if (!found) r.Fault("scroll", "a \"content\" that names one of the element's children");
    }
    return e;
}
} // namespace

// Returns data whatever faults were found, so the caller learns of problems only through the
// faults list.
ScreenData ScreenLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                              AssetFaults& faults) {
    ScreenData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    // An unusable top level gives a screen with just its name and file; the rest keeps its
    // defaults.
    if (!reader.Valid()) return data;
    data.order = reader.Int("order", 0, -1000, 1000);
    // Filled while the tree is read and used by the states below, so the tree must come first or
    // every state target would be reported as unknown.
    std::set<std::string> names;
    if (std::optional<JsonReader> tree = reader.RequireObject("root"))
        data.root = ReadScreenElement(*tree, 0, names);
    for (JsonReader& state : reader.Objects("states")) {
        ScreenStateData s;
        if (std::optional<std::string> stateName = state.RequireString("name")) s.name = *stateName;
        for (JsonReader& change : state.Objects("changes")) {
            ScreenStateChange c;
            if (std::optional<std::string> element = change.RequireString("element")) {
                c.element = *element;
                // The change is kept despite the fault. ApplyState passes over elements it cannot
                // find, so the rest of the state still works.
                if (!names.count(c.element)) change.Fault("element", "the name of an element of this screen");
            }
            // Has keeps "not mentioned" apart from the default: without it a change that only sets
            // a text would also switch the element on and fill its image to 1.
            if (change.Has("active")) c.active = change.Bool("active", true);
            if (change.Has("text")) c.text = change.String("text", "");
            if (change.Has("amount")) c.amount = change.Float("amount", 1.0f, 0.0f, 1.0f);
            s.changes.push_back(std::move(c));
        }
        data.states.push_back(std::move(s));
    }
    return data;
}

} // namespace Morvane
