/*
 * Turns each tracked event into a Record and hands it to Deliver, which passes it to the log file,
 * the service trace and a bounded in-memory window. Fields builds the JSON members for both file
 * and trace, so the two agree; Line adds the frame and time for the file.
 */
#include "platform/service/Analytics.h"

#include "platform/service/ServiceTrace.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace Engine {

void Analytics::TrackDesignEvent(std::string_view name, float value) {
    Record record;
    record.kind = Record::Kind::Design;
    record.name = std::string(name);
    record.value = value;
    spdlog::info("Analytics design event {} = {}", name, value);
    Deliver(std::move(record));
}

void Analytics::TrackProgressionEvent(ProgressionStatus status, std::string_view level, int score) {
    Record record;
    record.kind = Record::Kind::Progression;
    record.name = std::string(level);
    record.status = status;
    record.score = score;
    spdlog::info("Analytics progression event {} level {} score {}", StatusName(status), level, score);
    Deliver(std::move(record));
}

namespace {
// ordered_json keeps insertion order, so the assignments here fix the order of members in the
// output.
nlohmann::ordered_json Fields(const Analytics::Record& record) {
    nlohmann::ordered_json fields;
    if (record.kind == Analytics::Record::Kind::Design) {
        fields["type"] = "design";
        fields["name"] = record.name;
        fields["value"] = ServiceTrace::Decimal(record.value);
    } else {
        fields["type"] = "progression";
        fields["status"] = Analytics::StatusName(record.status);
        fields["level"] = record.name;
        fields["score"] = record.score;
    }
    return fields;
}
} // namespace

// The record is moved into the window last, because the file and trace steps still read it.
void Analytics::Deliver(Record record) {
    if (_log.is_open()) {
        // Flushed per event: events are rare, and a killed game keeps what it sent.
        _log << Line(record) << '\n' << std::flush;
        // The flush brings a write error to light now. Closing the stream makes is_open() false,
        // so later events skip the file and the warning is not repeated.
        if (!_log) {
            spdlog::warn("Analytics log {} could not be written; no further events go there.",
                         _logPath.string());
            _log.close();
        }
    }
    if (const ServiceTrace* trace = _scene.FindService<ServiceTrace>(); trace && trace->Active())
        trace->Write("analytics", Fields(record));
    // Dropping the oldest before adding keeps the size at the limit: 512 becomes 511, then 512
    // again.
    if (_records.size() >= RECORD_WINDOW) _records.pop_front();
    _records.push_back(std::move(record));
}

std::string Analytics::Line(const Record& record) const {
    nlohmann::ordered_json line;
    line["frame"] = _scene.GetTime().FrameCount();
    line["time"] = _scene.GetTime().RealTimeSinceStart();
    // Kept in a named variable because items() only refers to the object, which must outlive the
    // loop.
    const nlohmann::ordered_json fields = Fields(record);
    for (const auto& item : fields.items())
        line[item.key()] = item.value();
    return "{" + ServiceTrace::Body(line) + "}";
}

// The previous log is closed first, so a failed open leaves no log file at all. Append mode keeps
// what the file already holds.
bool Analytics::SetLogFile(const std::filesystem::path& path) {
    CloseLogFile();
    _log.open(path, std::ios::out | std::ios::app);
    if (!_log.is_open()) {
        spdlog::warn("Analytics log {} could not be opened; events are not written to a file.",
                     path.string());
        return false;
    }
    _logPath = path;
    return true;
}

void Analytics::CloseLogFile() {
    if (_log.is_open()) _log.close();
    _log.clear();
    _logPath.clear();
}

// Only the last extension is replaced: "saves/slot.json" gives "saves/slot.analytics.jsonl".
std::filesystem::path Analytics::LogPathBeside(const std::filesystem::path& save) {
    std::filesystem::path out = save.parent_path();
    out /= save.stem().string() + ".analytics.jsonl";
    return out;
}

std::string_view Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "Unknown";
}

} // namespace Engine
