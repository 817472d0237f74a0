/*
 * Writes a trace as JSON lines, stamped with the scene's frame and time and a kind, followed by
 * members the caller has already put into JSON form. CaptureEngineLog adds a sink to spdlog's
 * default logger, so that log messages pass through Write into the same file.
 */
#include "platform/front/TraceWriter.h"

#include "platform/core/Scene.h"

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
class TraceSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit TraceSink(TraceWriter& trace) : _trace(trace) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const std::string_view text(msg.payload.data(), msg.payload.size());
        const auto level = spdlog::level::to_string_view(msg.level);
        _trace.Write("log", "\"level\":" + TraceWriter::Quote(std::string_view(level.data(), level.size())) +
                                ",\"message\":" + TraceWriter::Quote(text));
    }
    void flush_() override {}

private:
    TraceWriter& _trace;
};
} // namespace

TraceWriter::~TraceWriter() {
    // The logger shares ownership of the sink, which holds a reference to this object, so the sink
    // must be taken out before the object goes.
    ReleaseEngineLog();
}

bool TraceWriter::Open(const std::filesystem::path& file) {
    // The error code is not examined: if the folder could not be made, opening the file fails and
    // the result is false.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    _out.open(file, std::ios::out | std::ios::trunc);
    return _out.is_open();
}

std::string TraceWriter::Quote(std::string_view text) {
    // Returns the text with its quotes, non-ASCII characters escaped. Invalid UTF-8 is replaced,
    // where the default handling would throw.
    return nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

void TraceWriter::Write(std::string_view kind, std::string_view body) {
    if (!_out.is_open()) return;
    char stamp[96];
    const long long frame = _scene ? static_cast<long long>(_scene->GetTime().FrameCount()) : 0;
    const double time = _scene ? _scene->GetTime().TimeSinceStart() : 0.0;
    std::snprintf(stamp, sizeof stamp, "{\"frame\":%lld,\"t\":%.4f,\"kind\":", frame, time);
    _out << stamp << Quote(kind);
    // The body is members without braces: "\"level\":\"info\"" ends the line as ,"level":"info"}.
    if (!body.empty()) _out << ',' << body;
    _out << "}\n";
}

void TraceWriter::CaptureEngineLog() {
    // A second sink would write each message twice.
    if (_sink) return;
    auto sink = std::make_shared<TraceSink>(*this);
    spdlog::default_logger()->sinks().push_back(sink);
    _sink = sink;
}

void TraceWriter::ReleaseEngineLog() {
    if (!_sink) return;
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase_if(sinks, [this](const spdlog::sink_ptr& s) { return s.get() == _sink.get(); });
    _sink.reset();
}

} // namespace Engine
