/*
 * Turns the JSON of one animation into a plain record, and that record into the settings an
 * animation runs with. Load reads field by field, puts what is wrong on the fault list and carries
 * on with a default, so the caller gets a record either way. Vector3 and Color are the second
 * step: they copy the duration and both ends and let Curve make a function out of the keys.
 */
#include "data/animations/AnimationLoader.h"

#include <algorithm>

namespace Morvane {

namespace {
// A lone number fills all four parts: 0.5 and [0.5] both give (0.5, 0.5, 0.5, 0.5). Longer lists
// overwrite the fallback from the left, so [1, 2, 3] keeps the fallback's w.
glm::vec4 ReadAnimationValue(JsonReader& reader, const char* key, glm::vec4 fallback) {
    const JsonReader::Json* value = reader.Find(key);
    if (!value) return fallback;
    if (value->is_number()) return glm::vec4(value->get<float>());
    if (value->is_string()) return reader.Color(key, fallback);
    if (value->is_array() && !value->empty() && value->size() <= 4) {
        glm::vec4 out = fallback;
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (!(*value)[i].is_number()) {
                reader.Fault(key, "a number, a list of up to four numbers, or a colour \"#rrggbb\"");
                return fallback;
            }
            out[static_cast<int>(i)] = (*value)[i].get<float>();
        }
        if (value->size() == 1) out = glm::vec4(out.x);
        if (value->size() == 2) out.z = 1.0f;
        return out;
    }
    reader.Fault(key, "a number, a list of up to four numbers, or a colour \"#rrggbb\"");
    return fallback;
}
} // namespace

AnimationData AnimationLoader::Load(const JsonReader::Json& root, const std::string& file,
                                    const std::string& name, AssetFaults& faults) {
    AnimationData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    if (!reader.Valid()) return data;
    data.duration = reader.Float("duration", data.duration, 0.0f, 30.0f);
    data.from = ReadAnimationValue(reader, "from", data.from);
    data.to = ReadAnimationValue(reader, "to", data.to);
    // Starts below 0 so that a first key at time 0 passes the rising test; a repeated time fails
    // it. Keys read before a bad one stay in the curve.
    float last = -1.0f;
    for (const JsonReader::Item& item : reader.Items("curve")) {
        const auto& v = *item.value;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            reader.Fault("curve", "keys [time, factor] with times rising from 0 to 1");
            break;
        }
        const float t = v[0].get<float>();
        if (t < 0.0f || t > 1.0f || t <= last) {
            reader.Fault("curve", "keys [time, factor] with times rising from 0 to 1");
            break;
        }
        last = t;
        data.curve.emplace_back(t, v[1].get<float>());
    }
    return data;
}

AnimationCurve AnimationLoader::Curve(const std::vector<glm::vec2>& keys) {
    if (keys.empty()) return {};
    // The keys are captured by copy, so the function stays valid after the AnimationData is gone.
    return [keys](float t) {
        if (t <= keys.front().x) return keys.front().y;
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].x) {
                const float span = keys[i].x - keys[i - 1].x;
                const float k = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
                // With keys (0, 0), (0.5, 1.2) and (1, 1), t = 0.75 lies halfway between the last
                // two and gives 1.1.
                return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * k;
            }
        return keys.back().y;
    };
}

Vector3AnimationSettings AnimationLoader::Vector3(const AnimationData& data) {
    Vector3AnimationSettings s;
    s.Duration = data.duration;
    s.From = glm::vec3(data.from);
    s.To = glm::vec3(data.to);
    s.AnimationCurve = Curve(data.curve);
    return s;
}

ColorAnimationSettings AnimationLoader::Color(const AnimationData& data) {
    ColorAnimationSettings s;
    s.Duration = data.duration;
    s.From = data.from;
    s.To = data.to;
    s.AnimationCurve = Curve(data.curve);
    return s;
}

} // namespace Morvane
