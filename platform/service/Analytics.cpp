#include "platform/service/Analytics.h"

#include <spdlog/spdlog.h>

namespace Engine {

void Analytics::TrackDesignEvent(std::string_view name, float value) {
    Record record;
    record.kind = Record::Kind::Design;
    record.name = std::string(name);
    record.value = value;
    _records.push_back(std::move(record));
    spdlog::info("Analytics design event {} = {}", name, value);
}

void Analytics::TrackProgressionEvent(ProgressionStatus status, std::string_view level, int score) {
    Record record;
    record.kind = Record::Kind::Progression;
    record.name = std::string(level);
    record.status = status;
    record.score = score;
    _records.push_back(std::move(record));
    spdlog::info("Analytics progression event {} level {} score {}", StatusName(status), level, score);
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
