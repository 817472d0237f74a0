/*
 * Blends a colour out of a list of gradient keys, and builds such a list from a designer's JSON.
 * Reading goes through the items once, turning them into keys and adding faults to the reader's
 * list instead of stopping at the first. A list of which no item could be used comes back empty,
 * which evaluates to white.
 */
#include "data/GradientKey.h"

#include "data/JsonReader.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Morvane {

glm::vec4 EvaluateGradient(const GradientKeys& keys, float t) {
    if (keys.empty()) return glm::vec4(1.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys.front().at) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].at) continue;
        const float span = keys[i].at - keys[i - 1].at;
        // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25, a quarter of the way.
        const float f = span > 0.0f ? (t - keys[i - 1].at) / span : 1.0f;
        return glm::mix(keys[i - 1].color, keys[i].color, f);
    }
    return keys.back().color;
}

GradientKeys ReadGradient(JsonReader& reader, std::string_view key, GradientKeys fallback) {
    if (!reader.Has(key)) return fallback;
    const std::vector<JsonReader::Item> items = reader.Items(key);
    if (items.empty()) {
        // Items has already reported a field that is not a list, so only the empty list still
        // needs its fault.
        if (reader.Find(key)->is_array()) reader.Fault(key, "a list of at least one colour");
        return fallback;
    }
    GradientKeys keys;
    const bool plain = items.front().value->is_string();
    // Three items give a step of 0.5, so 0, 0.5 and 1; a single item sits at 0 without a division
    // by zero.
    const float step = items.size() > 1 ? 1.0f / static_cast<float>(items.size() - 1) : 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        GradientKey gradientKey;
        gradientKey.at = step * static_cast<float>(i);
        // The first item decides the form of the whole list, so positions can never go down.
        if (plain) {
            reader.ToColor(*items[i].value, items[i].path, gradientKey.color);
        } else if (items[i].value->is_string()) {
            reader.Faults().Add(reader.File(), items[i].path,
                                "a key { \"at\": 0..1, \"color\": \"#rrggbb\" }, like the first item");
            continue;
        } else {
            JsonReader item(*items[i].value, reader.File(), items[i].path, reader.Faults());
            if (!item.Valid()) continue;
            const float low = keys.empty() ? 0.0f : keys.back().at;
            if (const JsonReader::Json* at = item.Find("at")) {
                reader.ToFloat(*at, item.FieldPath("at"), low, 1.0f, gradientKey.at);
                // A rejected position leaves the even one in place: the second of three keeps 0.5,
                // raised to 0.8 if the key before sits there.
                if (gradientKey.at < low) gradientKey.at = low;
            } else {
                item.Fault("at", JsonReader::DescribeFloat(low, 1.0f) + " (missing)");
            }
            if (const JsonReader::Json* color = item.Find("color"))
                reader.ToColor(*color, item.FieldPath("color"), gradientKey.color);
            else
                item.Fault("color", "a colour \"#rrggbb\" or \"#rrggbbaa\" (missing)");
        }
        keys.push_back(gradientKey);
    }
    return keys;
}

} // namespace Morvane
