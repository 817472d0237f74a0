#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace Engine {

class Scene;

// The run's trace: one JSON object per line, each stamped with the frame and the game time, so
// that two runs can be compared line by line. Lines are made by the writer from a kind and a JSON
// body; the writer never sees game types.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // False (and nothing written) when the file cannot be made.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return _out.is_open(); }
    void SetScene(const Scene* scene) { _scene = scene; }

    // `body` is the rest of the object, already JSON (for example `"phase":"MainPhase","index":4`).
    void Write(std::string_view kind, std::string_view body);

    // Every line the engine's log writes from now on also goes to the trace as {"kind":"log",...}.
    void CaptureEngineLog();
    void ReleaseEngineLog();

    static std::string Quote(std::string_view text); // a JSON string literal

private:
    std::ofstream _out;
    const Scene* _scene = nullptr;
    std::shared_ptr<void> _sink; // the spdlog sink feeding this trace, while captured
};

} // namespace Engine
