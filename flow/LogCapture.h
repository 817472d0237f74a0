#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/common.h>

namespace Morvane {

// Test support: while alive, the Debugger hands out real loggers and every line written to the
// engine's default log is also kept here. Restores both when it goes away.
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const;
    // Lines at `level` whose text contains `part`.
    std::size_t Count(spdlog::level::level_enum level, std::string_view part) const;
    bool Contains(spdlog::level::level_enum level, std::string_view part) const {
        return Count(level, part) > 0;
    }
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
    bool _previousPassThrough;
};

} // namespace Morvane
