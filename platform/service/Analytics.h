#pragma once
#include "platform/core/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The analytics side of the outside service, as the game sees it: named design events with a value
// and level progression events. For now every event is kept in memory, in the order sent, and
// written to the engine's log; delivery to files or a real service comes later.
class Analytics : public SceneService {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    struct Record {
        enum class Kind { Design, Progression };
        Kind kind = Kind::Design;
        std::string name;   // design events: the event name; progression events: the level text
        float value = 0.0f; // design events
        ProgressionStatus status = ProgressionStatus::Start; // progression events
        int score = 0;                                       // progression events
    };

    explicit Analytics(Scene&) {}

    void TrackDesignEvent(std::string_view name, float value);
    void TrackProgressionEvent(ProgressionStatus status, std::string_view level, int score);

    const std::vector<Record>& Records() const { return _records; }
    void Clear() { _records.clear(); }

    static std::string_view StatusName(ProgressionStatus status);

private:
    std::vector<Record> _records;
};

} // namespace Engine
