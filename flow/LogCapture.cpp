/*
 * Hooks an extra sink into spdlog's default logger for the object's lifetime and answers queries
 * over the lines it gathers.
 */
#include "flow/LogCapture.h"

#include "flow/Debugger.h"

#include <algorithm>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace Morvane {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is only a view into the message being logged, so the text is copied to
        // outlive this call.
        lines.push_back(Line{msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

// The flag is read before the body forces it on, so the destructor can put back the earlier value.
LogCapture::LogCapture() : _sink(std::make_shared<Sink>()), _previousPassThrough(Debugger::PassThrough()) {
    spdlog::default_logger()->sinks().push_back(_sink);
    Debugger::SetPassThrough(true);
}

LogCapture::~LogCapture() {
    Debugger::SetPassThrough(_previousPassThrough);
    auto& sinks = spdlog::default_logger()->sinks();
    // Matches by pointer, so other sinks stay attached.
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(_sink));
}

const std::vector<LogCapture::Line>& LogCapture::Lines() const {
    return _sink->lines;
}

std::size_t LogCapture::Count(spdlog::level::level_enum level, std::string_view part) const {
    return static_cast<std::size_t>(
        std::count_if(_sink->lines.begin(), _sink->lines.end(), [&](const Line& line) {
            // An empty part matches every line of that level, because find then returns 0.
            return line.level == level && line.text.find(part) != std::string::npos;
        }));
}

void LogCapture::Clear() {
    _sink->lines.clear();
}

} // namespace Morvane
