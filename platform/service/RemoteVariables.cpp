/*
 * Loads named JSON values in two stages, first checking the whole text and then merging it into
 * one map, so a faulty source changes nothing. The typed getters look a name up with Find and test
 * the value again at each read, because a load checks exact types only for the names it was told
 * to expect. Fits holds the type and range rules that loading and the numeric getters share, and
 * Describe words them for fault messages.
 */
#include "platform/service/RemoteVariables.h"

#include "platform/json/JsonText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {
constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();
} // namespace

std::vector<RemoteVariables::Fault> RemoteVariables::LoadFile(const std::filesystem::path& path,
                                                              std::span<const Expectation> expected) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Fault{path.string(), "", "a readable file"}};
    std::ostringstream text;
    text << in.rdbuf();
    return LoadJson(text.str(), path.string(), expected);
}

std::vector<RemoteVariables::Fault> RemoteVariables::LoadJson(std::string_view text, std::string_view source,
                                                              std::span<const Expectation> expected) {
    const std::string file(source);
    nlohmann::json root;
    if (auto fault = JsonText::Parse(text, root)) return {Fault{file, fault->field, fault->expected}};
    if (!root.is_object()) return {Fault{file, "", "an object of remote variables by name"}};

    std::vector<Fault> faults;
    for (const auto& [name, value] : root.items()) {
        if (name.empty())
            faults.push_back(Fault{file, "", "a variable name for every value"});
        else if (!value.is_number() && !value.is_boolean() && !value.is_string())
            faults.push_back(Fault{file, name, "a number, true/false or a string"});
    }
    // An expected name that is absent is no fault, since its reads answer the default. A null
    // under an expected name gives two faults, one from each loop.
    for (const Expectation& expectation : expected) {
        const auto found = root.find(expectation.name);
        if (found == root.end()) continue;
        if (!Fits(*found, expectation.type, expectation.min, expectation.max))
            faults.push_back(Fault{file, std::string(expectation.name),
                                   Describe(expectation.type, expectation.min, expectation.max)});
    }
    // All faults are gathered before this point and _values is first written below it, which is
    // what keeps the earlier values on a fault.
    if (!faults.empty()) return faults;

    // A name the game never reads is most likely a typo of one it does.
    if (!expected.empty())
        for (const auto& item : root.items()) {
            const std::string& name = item.key();
            if (std::none_of(expected.begin(), expected.end(),
                             [&name](const Expectation& e) { return e.name == name; }))
                spdlog::warn("Remote variables: {} names {}, which the game does not read", file, name);
        }

    // Merges rather than replaces: after {"A":1,"B":2}, loading {"B":3} leaves A at 1 and B at 3.
    // It comes last because it moves the values out of root.
    for (auto& [name, value] : root.items())
        _values[name] = std::move(value);
    return faults;
}

const nlohmann::json* RemoteVariables::Find(std::string_view name) const {
    const auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

bool RemoteVariables::Fits(const nlohmann::json& value, Type type, std::int64_t min, std::int64_t max) {
    switch (type) {
    case Type::Int:
        // An Int range is narrowed to 32 bits, so with the default limits 3000000000 fails as Int
        // yet passes as Int64.
        min = std::max(min, INT32_LOW);
        max = std::min(max, INT32_HIGH);
        [[fallthrough]];
    case Type::Int64: {
        // Non-negative integers parse as unsigned.
        std::int64_t v = 0;
        // Tested first because is_number_integer is also true for unsigned values.
        // 9223372036854775808 is refused here, as the cast would turn it negative.
        if (value.is_number_unsigned()) {
            const std::uint64_t u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
            v = static_cast<std::int64_t>(u);
        } else if (value.is_number_integer()) {
            v = value.get<std::int64_t>();
        } else {
            // A number written with a fraction or exponent parses as floating point, so 30.0 is no
            // integer here.
            return false;
        }
        return v >= min && v <= max;
    }
    case Type::Float: {
        // Whole numbers count too, so 30 reads as 30.0f; min and max play no part.
        if (!value.is_number()) return false;
        const double v = value.get<double>();
        // 1e39 is a finite double but above the float limit of about 3.4e38, so it is refused
        // before a getter narrows it.
        return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
    }
    case Type::Bool:
        return value.is_boolean();
    case Type::String:
        return value.is_string();
    }
    return false;
}

// Repeats the clamp from Fits so the message states the range really applied: Int with 1 to
// 5000000000 reads "an integer from 1 to 2147483647".
std::string RemoteVariables::Describe(Type type, std::int64_t min, std::int64_t max) {
    switch (type) {
    case Type::Int:
    case Type::Int64: {
        if (type == Type::Int) {
            min = std::max(min, INT32_LOW);
            max = std::min(max, INT32_HIGH);
        }
        return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    }
    case Type::Float:
        return "a number within the range of a float";
    case Type::Bool:
        return "true or false";
    case Type::String:
        return "a string";
    }
    return "a value";
}

namespace {
void WarnMismatch(std::string_view name, std::string_view expected) {
    spdlog::warn("Remote variable {} is not {}; its default is used.", name, expected);
}
} // namespace

int RemoteVariables::GetInt(std::string_view name, int fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    if (!Fits(*value, Type::Int, INT32_LOW, INT32_HIGH)) {
        WarnMismatch(name, "a 32-bit integer");
        return fallback;
    }
    // Fits has bounded the value to 32 bits, so the narrowing loses nothing.
    return static_cast<int>(value->get<std::int64_t>());
}

std::int64_t RemoteVariables::GetInt64(std::string_view name, std::int64_t fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    if (!Fits(*value, Type::Int64, std::numeric_limits<std::int64_t>::min(),
              std::numeric_limits<std::int64_t>::max())) {
        WarnMismatch(name, "a 64-bit integer");
        return fallback;
    }
    return value->get<std::int64_t>();
}

float RemoteVariables::GetFloat(std::string_view name, float fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    // The zeros are fillers, as the Float case ignores the range.
    if (!Fits(*value, Type::Float, 0, 0)) {
        WarnMismatch(name, "a number within the range of a float");
        return fallback;
    }
    return value->get<float>();
}

bool RemoteVariables::GetBool(std::string_view name, bool fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return fallback;
    // Numbers are not turned into booleans: a stored 1 warns and gives the fallback.
    if (!value->is_boolean()) {
        WarnMismatch(name, "true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string RemoteVariables::GetString(std::string_view name, std::string_view fallback) const {
    const nlohmann::json* value = Find(name);
    if (!value) return std::string(fallback);
    if (!value->is_string()) {
        WarnMismatch(name, "a string");
        return std::string(fallback);
    }
    return value->get<std::string>();
}

// A whole-file fault has an empty field, giving "a.json |  | a readable file".
std::string RemoteVariables::Format(const Fault& fault) {
    return fault.file + " | " + fault.field + " | " + fault.expected;
}

} // namespace Engine
