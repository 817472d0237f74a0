#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Parses JSON text that comes from outside the program (designer files, the files named on the
// command line) and refuses what the plain parser lets through or dies on:
// - a number too large for a double (1e999), which the plain parser throws on;
// - nesting deeper than kMaxDepth, so a hostile file cannot run the reader out of stack;
// - a key given twice in one object, which would otherwise pass silently with the later value.
// A fault names the field (a path such as `instance.roads[1].x`, empty for the whole text) and what
// was expected there.
class JsonText {
public:
    // Deeper than any file we write by a wide margin: a level is about eight levels deep.
    static constexpr int kMaxDepth = 64;

    struct Fault {
        std::string field;
        std::string expected;
    };
    struct Options {
        bool comments = false; // allow // and /* */ comments
    };

    template <typename Json>
    static std::optional<Fault> Parse(std::string_view text, Json& out, Options options);
    template <typename Json> static std::optional<Fault> Parse(std::string_view text, Json& out) {
        return Parse(text, out, Options{});
    }
};

extern template std::optional<JsonText::Fault> JsonText::Parse(std::string_view, nlohmann::json&, Options);
extern template std::optional<JsonText::Fault> JsonText::Parse(std::string_view, nlohmann::ordered_json&,
                                                               Options);

} // namespace Engine
