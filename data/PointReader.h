#pragma once
#include "data/JsonReader.h"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace Morvane {

// A point or a size [x, y] of an interface file, each number within min..max; the fallback when
// the field is missing, with a fault when it is not two such numbers.
inline glm::vec2 ReadPoint(JsonReader& reader, std::string_view key, glm::vec2 fallback, float min,
                           float max) {
    const JsonReader::Json* value = reader.Find(key);
    if (!value) return fallback;
    const std::string expected = "two numbers [x, y], each " + JsonReader::DescribeFloat(min, max);
    if (!value->is_array() || value->size() != 2) {
        reader.Fault(key, expected);
        return fallback;
    }
    glm::vec2 out = fallback;
    for (std::size_t i = 0; i < 2; ++i)
        if (!reader.ToFloat((*value)[i], reader.FieldPath(key) + "[" + std::to_string(i) + "]", min, max,
                            out[static_cast<int>(i)]))
            return fallback;
    return out;
}

} // namespace Morvane
