/*
 * Turns the fields of one JSON object into typed values and collects faults along the way. A typed
 * read looks its field up through Find, which also notes the key as known, and hands the value to
 * a conversion that either writes the result or adds a fault and leaves the result alone. Nested
 * readers share the same fault list and extend the path. The destructor compares the object's keys
 * with the known ones, so ask for every field an object may have before its reader goes away.
 */
#include "data/JsonReader.h"

#include "data/NameSuggestion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Morvane {

namespace {
// %g keeps six significant digits and drops trailing zeros, so a fault says "0.5" and "50", not
// "0.500000" and "50.000000".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Finite, and still finite once stored as a float.
bool FitsFloat(double value) {
    // A double such as 1e39 is finite but lies beyond the largest float, about 3.4e38, so it needs
    // the second test.
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// "from 0 to 1", for "each from 0 to 1" after a list's description.
std::string Bounds(float min, float max) {
    return "from " + Number(min) + " to " + Number(max);
}

// Gives 0 to 15 for either letter case, and -1 for any other character, which ToColor turns into a
// fault.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

JsonReader::JsonReader(const Json& node, std::string file, std::string path, AssetFaults& faults)
    : _file(std::move(file)), _path(std::move(path)), _faults(&faults) {
    // A null _node is what marks the reader invalid: Find then returns null, so reads fall back,
    // and the destructor stays silent. The fault uses the members because the parameters have been
    // moved from.
    if (node.is_object())
        _node = &node;
    else
        _faults->Add(_file, _path, "an object { ... }");
}

JsonReader::JsonReader(JsonReader&& other) noexcept
    : _node(other._node), _file(std::move(other._file)), _path(std::move(other._path)),
      _faults(other._faults), _known(std::move(other._known)), _ignoreRest(other._ignoreRest) {
    // The source keeps its _node but has lost its known keys, so without this flag its destructor
    // would report the object's fields as unknown. Moves happen whenever Object returns a reader.
    other._moved = true;
}

JsonReader::~JsonReader() {
    if (!_moved && !_ignoreRest && _node) ReportUnknownFields();
}

void JsonReader::ReportUnknownFields() {
    for (auto it = _node->begin(); it != _node->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_known.begin(), _known.end(), key) != _known.end()) continue;
        std::string expected;
        // With "color" known, a stray "colr" gives: a known field (did you mean "color"?). When no
        // name is close enough, the whole list of known fields is shown instead.
        if (_known.empty())
            expected = "no fields here";
        else if (std::string hint = DidYouMean(key, _known); !hint.empty())
            expected = "a known field (" + hint + ")";
        else
            expected = "a known field: " + QuotedList(_known);
        Fault(key, std::move(expected));
    }
}

std::string JsonReader::FieldPath(std::string_view key) const {
    if (key.empty()) return _path;
    // The top object has an empty path, so its fields get no leading dot.
    if (_path.empty()) return std::string(key);
    std::string path = _path;
    path += '.';
    path += key;
    return path;
}

void JsonReader::Fault(std::string_view key, std::string expected) const {
    _faults->Add(_file, FieldPath(key), std::move(expected));
}

bool JsonReader::Has(std::string_view key) {
    return Find(key) != nullptr;
}

const JsonReader::Json* JsonReader::Find(std::string_view key) {
    std::string name(key);
    // Noted before the lookup and even when the field is absent, so that an optional field left
    // out can still be suggested for a typo. The check keeps a key asked for twice, as by Has and
    // then Object, from being listed twice.
    if (std::find(_known.begin(), _known.end(), name) == _known.end()) _known.push_back(name);
    if (!_node) return nullptr;
    auto it = _node->find(name);
    return it == _node->end() ? nullptr : &*it;
}

std::string JsonReader::DescribeInt(int min, int max) {
    // The two extreme int values stand for an open end and are kept out of the text: 1 and kNoMax
    // give "a whole number of 1 or more".
    if (min == kNoMin && max == kNoMax) return "a whole number";
    if (max == kNoMax) return "a whole number of " + std::to_string(min) + " or more";
    if (min == kNoMin) return "a whole number of at most " + std::to_string(max);
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string JsonReader::DescribeFloat(float min, float max) {
    // An infinite bound is an open end here, as kNoMin and kNoMax are for whole numbers.
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (!low && !high) return "a number";
    if (!high) return "a number of " + Number(min) + " or more";
    if (!low) return "a number of at most " + Number(max);
    return "a number from " + Number(min) + " to " + Number(max);
}

bool JsonReader::ToInt(const Json& value, const std::string& path, int min, int max, int& out) const {
    double number = 0.0;
    bool ok = false;
    if (value.is_number_integer()) {
        const auto whole = value.get<long long>();
        // Compared as long long, before narrowing, so 3000000000 is a fault instead of wrapping to
        // some other int.
        ok = whole >= min && whole <= max;
        number = static_cast<double>(whole);
    } else if (value.is_number_float()) {
        number = value.get<double>();
        // A number written with a point or an exponent passes if it is whole: 4.0 and 1e2 are
        // accepted, 2.5 is not.
        ok = std::isfinite(number) && std::floor(number) == number && number >= min && number <= max;
    }
    if (!ok) {
        _faults->Add(_file, path, DescribeInt(min, max));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonReader::ToFloat(const Json& value, const std::string& path, float min, float max, float& out) const {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (FitsFloat(number) && number >= min && number <= max) {
            out = static_cast<float>(number);
            return true;
        }
    }
    _faults->Add(_file, path, DescribeFloat(min, max));
    return false;
}

bool JsonReader::ToString(const Json& value, const std::string& path, std::string& out) const {
    // Refusing the empty text lets AssetName use an empty result to mean that there is no valid
    // name.
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        out = value.get<std::string>();
        return true;
    }
    _faults->Add(_file, path, "a text \"...\", not empty");
    return false;
}

bool JsonReader::ToVec3(const Json& value, const std::string& path, float min, float max, glm::vec3& out,
                        std::string_view what) const {
    if (value.is_array() && value.size() == 3 &&
        std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
        const double x = value[0].get<double>(), y = value[1].get<double>(), z = value[2].get<double>();
        const auto fits = [min, max](double v) { return FitsFloat(v) && v >= min && v <= max; };
        // All three numbers must pass before `out` is written, so a point is never half read; the
        // fault names the whole list, not the one bad number.
        if (fits(x) && fits(y) && fits(z)) {
            out = glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
            return true;
        }
    }
    _faults->Add(_file, path, std::string(what) + ", each " + Bounds(min, max));
    return false;
}

bool JsonReader::ToColor(const Json& value, const std::string& path, glm::vec4& out) const {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Only these two lengths go on, which keeps text[i + 1] in the loop below within the text.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 1 and stays there for the short form. "#ff8000" fills the first
            // three channels with 255, 128 and 0 over 255: 1, about 0.502 and 0.
            float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            bool ok = true;
            for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
                const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
                return true;
            }
        }
    }
    _faults->Add(_file, path, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return false;
}

bool JsonReader::Bool(std::string_view key, bool fallback) {
    const Json* value = Find(key);
    if (!value) return fallback;
    // Only a JSON true or false counts; 0, 1 or "true" is a fault.
    if (value->is_boolean()) return value->get<bool>();
    Fault(key, "true or false");
    return fallback;
}

int JsonReader::Int(std::string_view key, int fallback, int min, int max) {
    const Json* value = Find(key);
    // ToInt writes `out` only on success, so the fallback survives both absence and a fault. The
    // fallback itself is not checked against the range.
    int out = fallback;
    if (value) ToInt(*value, FieldPath(key), min, max, out);
    return out;
}

std::optional<int> JsonReader::RequireInt(std::string_view key, int min, int max) {
    const Json* value = Find(key);
    if (!value) {
        Fault(key, DescribeInt(min, max) + " (missing)");
        return std::nullopt;
    }
    int out = 0;
    // An empty result always has its fault recorded already, here by ToInt or above as missing, so
    // the caller need not report it again.
    if (!ToInt(*value, FieldPath(key), min, max, out)) return std::nullopt;
    return out;
}

float JsonReader::Float(std::string_view key, float fallback, float min, float max) {
    const Json* value = Find(key);
    float out = fallback;
    if (value) ToFloat(*value, FieldPath(key), min, max, out);
    return out;
}

std::string JsonReader::String(std::string_view key, std::string fallback) {
    const Json* value = Find(key);
    std::string out = std::move(fallback);
    if (value) ToString(*value, FieldPath(key), out);
    return out;
}

std::optional<std::string> JsonReader::RequireString(std::string_view key) {
    const Json* value = Find(key);
    if (!value) {
        Fault(key, "a text \"...\", not empty (missing)");
        return std::nullopt;
    }
    std::string out;
    if (!ToString(*value, FieldPath(key), out)) return std::nullopt;
    return out;
}

glm::vec3 JsonReader::Vec3(std::string_view key, glm::vec3 fallback, float min, float max,
                           std::string_view what) {
    const Json* value = Find(key);
    glm::vec3 out = fallback;
    if (value) ToVec3(*value, FieldPath(key), min, max, out, what);
    return out;
}

glm::vec2 JsonReader::Range(std::string_view key, glm::vec2 fallback, float min, float max) {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number()) {
        const auto low = (*value)[0].get<double>(), high = (*value)[1].get<double>();
        // With low no greater than high, testing low against min and high against max covers both
        // numbers. Equal ends such as [2, 2] are accepted.
        if (FitsFloat(low) && FitsFloat(high) && low <= high && low >= min && high <= max)
            return glm::vec2(static_cast<float>(low), static_cast<float>(high));
    }
    Fault(key, "two numbers [low, high], low no greater than high, each " + Bounds(min, max));
    return fallback;
}

glm::vec4 JsonReader::Color(std::string_view key, glm::vec4 fallback) {
    const Json* value = Find(key);
    glm::vec4 out = fallback;
    if (value) ToColor(*value, FieldPath(key), out);
    return out;
}

std::string JsonReader::NoSuchName(std::string_view name, std::span<const std::string> names) {
    // The missing name itself, so the designer sees what was looked for.
    std::string text = " (there is none named \"" + std::string(name) + "\"";
    if (std::string hint = DidYouMean(name, names); !hint.empty()) text += "; " + hint;
    return text + ")";
}

std::string JsonReader::AssetName(std::string_view key, std::span<const std::string> names,
                                  std::string_view what, bool required) {
    const Json* value = Find(key);
    std::string expected = "the name of " + std::string(what);
    if (!value) {
        if (required) Fault(key, expected + " (missing)");
        return {};
    }
    std::string name;
    // A present value that is no usable text is reported even when the name is not required.
    if (!ToString(*value, FieldPath(key), name)) return {};
    if (std::find(names.begin(), names.end(), name) != names.end()) return name;
    Fault(key, expected + NoSuchName(name, names));
    return {};
}

std::optional<JsonReader> JsonReader::Object(std::string_view key) {
    const Json* value = Find(key);
    if (!value) return std::nullopt;
    JsonReader reader(*value, _file, FieldPath(key), *_faults);
    // The constructor has reported a value that is not an object, so here it ends up like an
    // absent one.
    if (!reader.Valid()) return std::nullopt;
    return reader;
}

std::optional<JsonReader> JsonReader::RequireObject(std::string_view key) {
    // Object gives nothing both for an absent field and for one of the wrong type, so absence is
    // tested first to get its own fault.
    if (!Has(key)) {
        Fault(key, "an object { ... } (missing)");
        return std::nullopt;
    }
    return Object(key);
}

std::vector<JsonReader> JsonReader::Objects(std::string_view key) {
    std::vector<JsonReader> readers;
    const Json* value = Find(key);
    if (!value) return readers;
    if (!value->is_array()) {
        Fault(key, "a list [ ... ] of objects");
        return readers;
    }
    readers.reserve(value->size());
    const std::string base = FieldPath(key);
    // An element that is not an object still gets its reader, an invalid one, so positions match
    // the list; check Valid to tell it from an object with its fields left out.
    for (std::size_t i = 0; i < value->size(); ++i)
        readers.emplace_back((*value)[i], _file, base + '[' + std::to_string(i) + ']', *_faults);
    return readers;
}

std::vector<JsonReader::Item> JsonReader::Items(std::string_view key) {
    std::vector<Item> items;
    const Json* value = Find(key);
    if (!value) return items;
    if (!value->is_array()) {
        Fault(key, "a list [ ... ]");
        return items;
    }
    const std::string base = FieldPath(key);
    // The items point into the JSON tree and hold no copies, so the tree must outlive them. An
    // empty result can mean an absent field, a wrong type or an empty list.
    for (std::size_t i = 0; i < value->size(); ++i)
        items.push_back({&(*value)[i], base + '[' + std::to_string(i) + ']'});
    return items;
}

std::string JsonReader::EnumListText(std::span<const std::string> names) {
    return QuotedList(names);
}

void JsonReader::ReportEnum(const std::string& path, std::string_view given,
                            std::span<const std::string> names) const {
    std::string expected = "one of " + QuotedList(names);
    // ToEnum passes an empty `given` for a value that is not text, which leaves nothing to compare
    // for a hint.
    if (!given.empty())
        if (std::string hint = DidYouMean(given, names); !hint.empty()) expected += " (" + hint + ")";
    _faults->Add(_file, path, std::move(expected));
}

} // namespace Morvane
