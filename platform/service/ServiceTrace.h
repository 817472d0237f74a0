#pragma once
#include "platform/core/Scene.h"

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// Where the outside service's stand-in reports what it was asked and what it answered. Each entry
// is a kind ("analytics", "ads") and a body: the members of a JSON object without its braces, such
// as `"event":"started","placement":"P"`, ready for the run trace's Write(kind, body), which adds
// the frame and the time. With no sink nothing is composed at all.
class ServiceTrace : public SceneService {
public:
    using Sink = std::function<void(std::string_view kind, std::string_view body)>;

    explicit ServiceTrace(Scene&) {}
    static ServiceTrace& Of(Scene& scene) { return scene.Service<ServiceTrace>(); }

    void SetSink(Sink sink) { _sink = std::move(sink); }
    bool Active() const { return static_cast<bool>(_sink); }
    void Write(std::string_view kind, std::string_view body) const {
        if (_sink) _sink(kind, body);
    }
    void Write(std::string_view kind, const nlohmann::ordered_json& fields) const;

    // The members of a JSON object as one line without the braces. Text that is not UTF-8 is
    // replaced rather than thrown on: names come from game data.
    static std::string Body(const nlohmann::ordered_json& fields);

    // A float as the double with the same shortest decimal text, so 12.35f is written as 12.35
    // rather than as the 12.350000381... the float widens to. Infinities and NaN stay as they are
    // (JSON writes them as null).
    static double Decimal(float value);

private:
    Sink _sink;
};

} // namespace Engine
