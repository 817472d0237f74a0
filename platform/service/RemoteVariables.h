#pragma once
#include "platform/core/Scene.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// The remote variables of the outside service: values tuned from afar, read by name with a
// built-in default. The local stand-in takes them from a JSON file named on the command line, an
// object of name -> number, true/false or string:
//     { "I_IS_INTERVAL": 30, "B_ENTER_BONUS_LEVEL_WITH_RV": true }
// Without a file every read answers its default. A variable that is missing or holds a value of
// another type than the read asks for also answers the default (the latter with a warning).
class RemoteVariables : public SceneService {
public:
    enum class Type { Int, Int64, Float, Bool, String };

    // One thing wrong with a remote-variables file: the file, the field (a variable name, empty
    // for the whole file) and what was expected there.
    struct Fault {
        std::string file;
        std::string field;
        std::string expected;
        bool operator==(const Fault&) const = default;
    };

    // A variable the game reads, with the type (and for integers the range) it must have. A
    // file that gives it another type is faulty rather than silently ignored.
    struct Expectation {
        std::string_view name;
        Type type;
        std::int64_t min = std::numeric_limits<std::int64_t>::min();
        std::int64_t max = std::numeric_limits<std::int64_t>::max();
    };

    explicit RemoteVariables(Scene&) {}
    static RemoteVariables& Of(Scene& scene) { return scene.Service<RemoteVariables>(); }

    // Reads the file. On any fault nothing of it is taken and the earlier values stay.
    std::vector<Fault> LoadFile(const std::filesystem::path& path,
                                std::span<const Expectation> expected = {});
    // The same from text; `source` names it in faults.
    std::vector<Fault> LoadJson(std::string_view text, std::string_view source,
                                std::span<const Expectation> expected = {});
    void Clear() { _values.clear(); }

    bool Has(std::string_view name) const { return _values.find(name) != _values.end(); }
    int GetInt(std::string_view name, int fallback) const;
    std::int64_t GetInt64(std::string_view name, std::int64_t fallback) const;
    float GetFloat(std::string_view name, float fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;
    std::string GetString(std::string_view name, std::string_view fallback) const;

    // "a.json | NAME | expected", for test and log output.
    static std::string Format(const Fault& fault);

private:
    const nlohmann::json* Find(std::string_view name) const;
    static bool Fits(const nlohmann::json& value, Type type, std::int64_t min, std::int64_t max);
    static std::string Describe(Type type, std::int64_t min, std::int64_t max);

    std::map<std::string, nlohmann::json, std::less<>> _values;
};

} // namespace Engine
