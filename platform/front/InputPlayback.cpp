/*
 * Reads a recording line by line and splits it into a header, frame steps, screen sizes and input.
 * The first line must be a header of the right version; later lines that carry steps, a screen
 * size or the frame total are taken here, and what remains is handed to the scripted input in one
 * go at the end. Parsing finishes by sorting steps and screens by frame, which the lookups rely on
 * for their binary searches.
 */
#include "platform/front/InputPlayback.h"

#include "platform/json/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// Builds the prefix shared by the error messages, such as "run.txt:12: steps: ".
std::string Place(const std::string& source, int line, const char* field) {
    return source + ":" + std::to_string(line) + ": " + field + ": ";
}

// A frame number: a whole number from 1.
bool ReadFrame(const nlohmann::ordered_json& j, std::int64_t& frame) {
    // The number is read as a double so that 2.5 can be refused rather than truncated. The cap of
    // 1e15 stays within the range where a double holds whole numbers exactly, so the cast loses
    // nothing. On failure `frame` is left as it was.
    const auto it = j.find("frame");
    if (it == j.end() || !it->is_number()) return false;
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < 1.0 || value != std::floor(value) || value > 1e15) return false;
    frame = static_cast<std::int64_t>(value);
    return true;
}
} // namespace

bool InputPlayback::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

bool InputPlayback::Parse(const std::string& text, const std::string& source, std::string& error) {
    // Cleared first so that a reused object carries nothing over from an earlier recording. A
    // fault further down leaves the lines read so far in place, so the contents count only after a
    // true result.
    _header = nlohmann::ordered_json();
    _steps.clear();
    _screens.clear();
    _frames.reset();
    _lastFrame = 0;

    std::istringstream lines(text);
    std::string line;
    // The input lines go on to the scripted input with every other line blanked, so its faults
    // name the recording's own line numbers.
    std::string script;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (number == 1) {
            const bool parsed = !JsonText::Parse(line, _header);
            const auto version = _header.is_object() ? _header.find(kHeaderKey) : _header.end();
            // The version iterator may be dereferenced only after this check has ruled out a
            // missing key.
            if (!parsed || !_header.is_object() || version == _header.end()) {
                error = Place(source, 1, "header") +
                        "expected a recording, whose first line is an object with \"" + kHeaderKey + "\"";
                return false;
            }
            if (!version->is_number_integer() || version->get<int>() != kVersion) {
                error = Place(source, 1, kHeaderKey) + "expected version " + std::to_string(kVersion);
                return false;
            }
            script += '\n';
            continue;
        }
        nlohmann::ordered_json j;
        // Only a fault that names a field ends the parse here. One without a field falls through,
        // and unless the line is recognised below, the scripted input gets to judge it.
        if (const auto fault = JsonText::Parse(line, j); fault && !fault->field.empty()) {
            error = Place(source, number, fault->field.c_str()) + "expected " + fault->expected;
            return false;
        }
        const bool object = j.is_object();
        if (object && j.contains("frames")) {
            const auto& frames = j["frames"];
            // A value that is not a number becomes -1 and fails the same range test as a negative
            // one. Zero passes, unlike in a frame number.
            const double value = frames.is_number() ? frames.get<double>() : -1.0;
            if (value < 0.0 || value != std::floor(value) || value > 1e15) {
                error = Place(source, number, "frames") + "expected the number of frames run";
                return false;
            }
            _frames = static_cast<std::int64_t>(value);
            _lastFrame = std::max(_lastFrame, *_frames);
            script += '\n';
            continue;
        }
        if (object && (j.contains("steps") || j.contains("screen"))) {
            std::int64_t frame = 0;
            if (!ReadFrame(j, frame)) {
                error = Place(source, number, "frame") + "expected a frame number from 1";
                return false;
            }
            if (const auto steps = j.find("steps"); steps != j.end()) {
                if (!steps->is_array()) {
                    error = Place(source, number, "steps") + "expected a list of steps in seconds";
                    return false;
                }
                for (const auto& step : *steps) {
                    const double dt = step.is_number() ? step.get<double>() : -1.0;
                    // Written as a negated range so that whatever fails to compare, and the -1
                    // standing for a non-number, is refused as well.
                    if (!(dt > 0.0 && dt <= 1.0)) {
                        error =
                            Place(source, number, "steps") + "expected steps of more than 0 and at most 1 s";
                        return false;
                    }
                    // The line's frame belongs to its first step and the others follow on: frame
                    // 10 with three steps fills 10, 11 and 12. `frame` ends one past the last,
                    // hence the minus one below.
                    _steps.push_back({frame++, static_cast<float>(dt)});
                }
                _lastFrame = std::max(_lastFrame, frame - 1);
            } else {
                const auto& screen = j["screen"];
                int width = 0, height = 0;
                char x = 0, extra = 0;
                const std::string size = screen.is_string() ? screen.get<std::string>() : "";
                // Exactly three conversions must succeed. The fourth catches trailing text:
                // "1280x720" gives 3, while "1280x720p" gives 4 and is refused.
                if (std::sscanf(size.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || x != 'x' ||
                    width <= 0 || height <= 0 || width > 16384 || height > 16384) {
                    error = Place(source, number, "screen") + "expected WIDTHxHEIGHT in pixels";
                    return false;
                }
                _screens.push_back({frame, {width, height}});
                _lastFrame = std::max(_lastFrame, frame);
            }
            script += '\n';
            continue;
        }
        script += line;
        script += '\n';
    }
    // Empty text never enters the loop, so the missing header has to be reported here.
    if (number == 0) {
        error = Place(source, 1, "header") + "expected a recording, whose first line is an object with \"" +
                kHeaderKey + "\"";
        return false;
    }
    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // Stable sorting keeps file order among entries for the same frame. The lookups depend on it:
    // the first step listed for a frame wins, but the last screen size does.
    std::stable_sort(_steps.begin(), _steps.end(), byFrame);
    std::stable_sort(_screens.begin(), _screens.end(), byFrame);
    return _script.Parse(script, source, error);
}

float InputPlayback::StepOf(std::int64_t frame, float fixedStep) const {
    // Finds the first step at or after `frame`; it counts only on an exact match, since a step
    // holds for a single frame.
    const auto it = std::lower_bound(_steps.begin(), _steps.end(), frame,
                                     [](const Step& step, std::int64_t f) { return step.frame < f; });
    return it != _steps.end() && it->frame == frame ? it->dt : fixedStep;
}

std::optional<glm::ivec2> InputPlayback::ScreenOf(std::int64_t frame) const {
    // Finds the first size that starts after `frame`, so the entry before it is in force. With
    // sizes at frames 1 and 50, frame 49 gets the first and frame 50 the second.
    const auto it = std::upper_bound(_screens.begin(), _screens.end(), frame,
                                     [](std::int64_t f, const Screen& screen) { return f < screen.frame; });
    if (it == _screens.begin()) return std::nullopt;
    return std::prev(it)->size;
}

} // namespace Engine
