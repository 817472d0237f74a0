#pragma once
#include "platform/core/Scene.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The analytics side of the outside service, as the game sees it: named design events with a value
// and level progression events. The latest events are kept in memory in the order sent (tests read them),
// written to the engine's log, written as one JSON line to the analytics log file (when the
// front-end gave one) and passed to the service trace as kind "analytics" (when a sink is set).
//
// Log lines: {"frame":12,"time":0.2,"type":"design","name":"Levels:Reached:2","value":3.5}
//            {"frame":12,"time":0.2,"type":"progression","status":"Start","level":"2","score":0}
// "frame" is the scene's frame count, "time" the real seconds since the scene started; the trace
// gets the same members from "type" on.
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

    explicit Analytics(Scene& scene) : _scene(scene) {}
    static Analytics& Of(Scene& scene) { return scene.Service<Analytics>(); }

    void TrackDesignEvent(std::string_view name, float value);
    void TrackProgressionEvent(ProgressionStatus status, std::string_view level, int score = 0);

    // Appends every later event to this file (made if missing). False, with a warning in the
    // engine's log, when it cannot be opened; events then go on to the other places.
    bool SetLogFile(const std::filesystem::path& path);
    void CloseLogFile();
    // The analytics log that belongs beside a stored-settings file: same folder, the file's stem
    // followed by ".analytics.jsonl".
    static std::filesystem::path LogPathBeside(const std::filesystem::path& save);

    // The latest events, oldest first: at most RECORD_WINDOW of them, so a long run's memory does
    // not grow with every level (the log file and the trace keep the whole run).
    static constexpr std::size_t RECORD_WINDOW = 512;
    const std::deque<Record>& Records() const { return _records; }
    void Clear() { _records.clear(); }

    static std::string_view StatusName(ProgressionStatus status);
    // The JSON line of a record (no line break), as written to the log file.
    std::string Line(const Record& record) const;

private:
    void Deliver(Record record);

    Scene& _scene;
    std::deque<Record> _records;
    std::ofstream _log;
    std::filesystem::path _logPath;
};

} // namespace Engine
