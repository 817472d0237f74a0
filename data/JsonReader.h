#pragma once
#include "data/AssetFault.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane {

// A designer-facing name of an enumeration value.
template <typename E> struct EnumName {
    std::string_view name;
    E value;
};

// Reads one JSON object of a designer file and reports every fault to an AssetFaults list with the
// file, the field path and what was expected. Optional fields take their default when absent;
// a present field of the wrong type or out of range is a fault and also reads as the default, so
// loading can go on and find the other faults.
//
// Every number has a range: each numeric read below takes the lowest and highest value a designer
// would use, and anything outside is a fault ("a number from 4 to 50"). Numbers that pass their
// type but fall far outside (a speed of 10000, a delay of 1e4 s, a point at 1e9) make a level that
// never ends, so a new field always states its range here and in the "Ranges" table of
// assets/README.md. When the reader is destroyed, every field of the
// object that nobody asked for is reported too (a typo must not pass silently), with a "did you
// mean" hint when a known field is close.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;
    // Only for whole numbers that are no quantity (a seed): any value of an int.
    static constexpr int kNoMin = std::numeric_limits<int>::min();
    static constexpr int kNoMax = std::numeric_limits<int>::max();

    // `node` must outlive the reader. A node that is not an object is reported at once, and
    // every read then gives its default.
    JsonReader(const Json& node, std::string file, std::string path, AssetFaults& faults);
    ~JsonReader();
    JsonReader(JsonReader&& other) noexcept;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    JsonReader& operator=(JsonReader&&) = delete;

    bool Valid() const { return _node != nullptr; }
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    AssetFaults& Faults() const { return *_faults; }
    // The path of a field of this object ("roads" below "instance" gives "instance.roads").
    std::string FieldPath(std::string_view key) const;
    // A fault on a field of this object, or on the object itself for an empty key.
    void Fault(std::string_view key, std::string expected) const;
    // Stops the unknown-field report, for an object whose other faults make it meaningless.
    void IgnoreRest() { _ignoreRest = true; }

    // Presence tests mark the field as known.
    bool Has(std::string_view key);
    const Json* Find(std::string_view key);

    bool Bool(std::string_view key, bool fallback);
    // Numbers from `min` to `max`, both included.
    int Int(std::string_view key, int fallback, int min, int max);
    std::optional<int> RequireInt(std::string_view key, int min, int max);
    float Float(std::string_view key, float fallback, float min, float max);
    std::string String(std::string_view key, std::string fallback);
    std::optional<std::string> RequireString(std::string_view key);
    // Three numbers [x, y, z], each from `min` to `max`; `what` names them in a fault.
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback, float min, float max,
                   std::string_view what = kPoint);
    // Two numbers [low, high] with low no greater than high, each from `min` to `max`.
    glm::vec2 Range(std::string_view key, glm::vec2 fallback, float min, float max);
    glm::vec4 Color(std::string_view key, glm::vec4 fallback);
    // The name of another asset, which must be one of `names`; `what` says which ("a weapon file
    // in weapons/"). Empty when absent (reported when `required`) or unknown (reported, with a
    // "did you mean" hint).
    std::string AssetName(std::string_view key, std::span<const std::string> names, std::string_view what,
                          bool required);

    template <typename E> E Enum(std::string_view key, E fallback, std::span<const EnumName<E>> names) {
        const Json* value = Find(key);
        if (!value) return fallback;
        return ToEnum(*value, FieldPath(key), fallback, names);
    }
    template <typename E>
    std::optional<E> RequireEnum(std::string_view key, std::span<const EnumName<E>> names) {
        const Json* value = Find(key);
        if (!value) {
            Fault(key, "one of " + EnumList(names) + " (missing)");
            return std::nullopt;
        }
        return ToEnum(*value, FieldPath(key), names.front().value, names);
    }

    // A nested object: none when absent (or, for Require, reported as missing).
    std::optional<JsonReader> Object(std::string_view key);
    std::optional<JsonReader> RequireObject(std::string_view key);
    // An array of objects, one reader per element; empty when absent.
    std::vector<JsonReader> Objects(std::string_view key);
    // The elements of an array field with their paths, for arrays of plain values.
    struct Item {
        const Json* value;
        std::string path;
    };
    std::vector<Item> Items(std::string_view key);

    // Conversions of a single value found at `path`; each reports its own fault.
    bool ToInt(const Json& value, const std::string& path, int min, int max, int& out) const;
    bool ToFloat(const Json& value, const std::string& path, float min, float max, float& out) const;
    bool ToString(const Json& value, const std::string& path, std::string& out) const;
    bool ToVec3(const Json& value, const std::string& path, float min, float max, glm::vec3& out,
                std::string_view what = kPoint) const;
    bool ToColor(const Json& value, const std::string& path, glm::vec4& out) const;

    // What follows "the name of ..." when `name` is none of `names`: the name looked for and, when
    // one is close, a "did you mean" hint: ` (there is none named "gnu"; did you mean "gun"?)`.
    static std::string NoSuchName(std::string_view name, std::span<const std::string> names);

    static constexpr std::string_view kPoint = "a point of three numbers [x, y, z]";

    static std::string DescribeInt(int min, int max);
    static std::string DescribeFloat(float min, float max);

private:
    template <typename E>
    E ToEnum(const Json& value, const std::string& path, E fallback,
             std::span<const EnumName<E>> names) const {
        if (value.is_string()) {
            const std::string& text = value.template get_ref<const std::string&>();
            for (const EnumName<E>& entry : names)
                if (entry.name == text) return entry.value;
            std::vector<std::string> all;
            for (const EnumName<E>& entry : names)
                all.emplace_back(entry.name);
            ReportEnum(path, text, all);
        } else {
            std::vector<std::string> all;
            for (const EnumName<E>& entry : names)
                all.emplace_back(entry.name);
            ReportEnum(path, {}, all);
        }
        return fallback;
    }
    template <typename E> static std::string EnumList(std::span<const EnumName<E>> names) {
        std::vector<std::string> all;
        for (const EnumName<E>& entry : names)
            all.emplace_back(entry.name);
        return EnumListText(all);
    }
    static std::string EnumListText(std::span<const std::string> names);
    void ReportEnum(const std::string& path, std::string_view given,
                    std::span<const std::string> names) const;
    void ReportUnknownFields();

    const Json* _node = nullptr;
    std::string _file;
    std::string _path;
    AssetFaults* _faults;
    std::vector<std::string> _known;
    bool _ignoreRest = false;
    bool _moved = false;
};

} // namespace Morvane
