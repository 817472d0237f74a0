/*
 * Turns a text script into a list of events sorted by time and feeds them to the input as their
 * frames come. Load reads a file and hands its text to Parse, which checks it line by line and
 * stops at the first fault. FeedFrame then walks the list with _next, which moves forward only, so
 * frames must be fed in time order. Key taps and element presses leave a release pending for the
 * next call. SetScreen must come before parsing for positions to be checked, and SetPressResolver
 * before a frame that holds a press.
 */
#include "platform/front/ScriptedInput.h"

#include "platform/json/JsonText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <sstream>

namespace Engine {

namespace {
std::string Where(const std::string& source, int line, const char* field) {
    return source + ":" + std::to_string(line) + ": " + field + ": ";
}

// Gives the pixel count without decimals for messages, so 539.6 reads as "540".
std::string Whole(float pixels) {
    return std::to_string(static_cast<long long>(std::lround(pixels)));
}

// A missing field, a value that is not a number and one that is not finite all give false, so
// callers need a single message for them. The value in out counts only when this returns true.
bool ReadNumber(const nlohmann::json& j, const char* field, double& out) {
    const auto it = j.find(field);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

// A real finger never leaves the screen; far off it, a script is wrong. An unset screen takes any.
bool OffScreen(double x, double y, glm::vec2 screen, const std::string& source, int number,
               std::string& error) {
    // Both edges are allowed: with a width of 540, x = 540 passes and 540.5 is a fault. A width of
    // 0 turns off the check for this axis alone.
    if (screen.x > 0.0f && (x < 0.0 || x > screen.x)) {
        error = Where(source, number, "x") + "expected a screen position in pixels, from 0 to " +
                Whole(screen.x) + " (the screen's width)";
        return true;
    }
    if (screen.y > 0.0f && (y < 0.0 || y > screen.y)) {
        error = Where(source, number, "y") + "expected a screen position in pixels, from 0 to " +
                Whole(screen.y) + " (the screen's height)";
        return true;
    }
    return false;
}

// A touch line's phase, finger and position.
bool ParseTouch(const nlohmann::json& j, const std::string& source, int number, ScriptedInput::Event& e,
                std::string& error) {
    // The same names that InputRecording writes for a touch, so recorded touch lines can be read
    // back.
    static constexpr std::pair<const char*, TouchPhase> Phases[] = {{"began", TouchPhase::Began},
                                                                    {"moved", TouchPhase::Moved},
                                                                    {"stationary", TouchPhase::Stationary},
                                                                    {"ended", TouchPhase::Ended},
                                                                    {"canceled", TouchPhase::Canceled}};
    // The object is const here, and looking up a missing key in it is not allowed, so the caller
    // must have found "touch" already.
    const auto& touch = j["touch"];
    // A value that is not a string becomes an empty name, which matches no phase and ends in the
    // same fault as a misspelt one.
    const std::string phase = touch.is_string() ? touch.get<std::string>() : "";
    const auto found = std::find_if(std::begin(Phases), std::end(Phases),
                                    [&phase](const auto& entry) { return phase == entry.first; });
    if (found == std::end(Phases)) {
        error = Where(source, number, "touch") +
                "expected \"began\", \"moved\", \"stationary\", \"ended\" or \"canceled\"";
        return false;
    }
    double finger = 0, x = 0, y = 0;
    // The tests run left to right, so the number is judged only once it has been read. 2.0 passes,
    // 1.5 fails the floor test and 10 is above kMaxFinger; this also keeps the later cast to int
    // in range.
    if (!ReadNumber(j, "finger", finger) || finger != std::floor(finger) || finger < 0 ||
        finger > ScriptedInput::kMaxFinger) {
        error = Where(source, number, "finger") + "expected a finger number from 0 to " +
                std::to_string(ScriptedInput::kMaxFinger);
        return false;
    }
    if (!ReadNumber(j, "x", x)) {
        error = Where(source, number, "x") + "expected a screen position in pixels";
        return false;
    }
    if (!ReadNumber(j, "y", y)) {
        error = Where(source, number, "y") + "expected a screen position in pixels";
        return false;
    }
    // The event is filled in only after each field has passed, so a fault leaves it as it came.
    e.kind = ScriptedInput::Event::Kind::Touch;
    e.phase = found->second;
    e.finger = static_cast<int>(finger);
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}
} // namespace

bool ScriptedInput::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // The whole file is read into memory, because Parse works on a complete text. The path goes
    // along as the source name that opens fault messages.
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

// Starts over from the first event. After a fault, _events still holds the events of the lines
// before it, not yet sorted, so the script is fit to feed only when this returns true.
bool ScriptedInput::Parse(const std::string& text, const std::string& source, std::string& error) {
    _events.clear();
    _pendingReleases.clear();
    _next = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in an editor.
        ++number;
        // The carriage return is in the set so that an empty line in a file with Windows line ends
        // still counts as blank. Leading blanks are passed over, so an indented comment is skipped
        // as well.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        nlohmann::json j;
        // A fault that names a field is reported under that field. One without a field, or a valid
        // value that is no object, such as [1, 2], gets the general message below.
        if (auto fault = JsonText::Parse(line, j); fault && !fault->field.empty()) {
            error = Where(source, number, fault->field.c_str()) + "expected " + fault->expected;
            return false;
        } else if (fault || !j.is_object()) {
            error = Where(source, number, "line") + "expected one JSON object per line";
            return false;
        }
        // Unknown names are refused, so a misspelt field is reported instead of being quietly
        // ignored. This also refuses a recording's "frame" and "frames" lines: only its event
        // lines are script lines.
        for (const auto& item : j.items()) {
            static constexpr const char* Known[] = {"t",      "pointer", "x",      "y",    "key",
                                                    "action", "touch",   "finger", "press"};
            const std::string& name = item.key();
            if (std::none_of(std::begin(Known), std::end(Known),
                             [&name](const char* k) { return name == k; })) {
                error = Where(source, number, name.c_str()) +
                        "expected one of t, pointer, x, y, key, action, touch, finger, press";
                return false;
            }
        }
        Event e;
        if (!ReadNumber(j, "t", e.t) || e.t < 0.0) {
            error = Where(source, number, "t") + "expected a time in seconds, 0 or more";
            return false;
        }
        const bool hasPointer = j.contains("pointer");
        const bool hasKey = j.contains("key");
        const bool hasTouch = j.contains("touch");
        const bool hasPress = j.contains("press");
        // Counts the kinds present, as true becomes 1. A line with both "pointer" and "key" adds
        // up to 2 and one with neither to 0, and both are faults.
        if (int{hasPointer} + int{hasKey} + int{hasTouch} + int{hasPress} != 1) {
            error = Where(source, number, "pointer") +
                    "expected one of \"pointer\", \"key\", \"touch\" or \"press\"";
            return false;
        }
        if (hasPress) {
            const auto& p = j["press"];
            if (!p.is_string() || p.get<std::string>().empty()) {
                error = Where(source, number, "press") +
                        "expected the name of an interface element, such as \"Claim\"";
                return false;
            }
            e.kind = Event::Kind::Press;
            e.element = p.get<std::string>();
        } else if (hasTouch) {
            // The order matters: OffScreen checks the position that ParseTouch has just filled in,
            // and is not reached if that failed.
            if (!ParseTouch(j, source, number, e, error) ||
                OffScreen(e.position.x, e.position.y, _screen, source, number, error))
                return false;
        } else if (hasPointer) {
            const auto& p = j["pointer"];
            const std::string action = p.is_string() ? p.get<std::string>() : "";
            if (action == "down")
                e.kind = Event::Kind::PointerDown;
            else if (action == "move")
                e.kind = Event::Kind::PointerMove;
            else if (action == "up")
                e.kind = Event::Kind::PointerUp;
            else {
                error = Where(source, number, "pointer") + "expected \"down\", \"move\" or \"up\"";
                return false;
            }
            double x = 0, y = 0;
            if (!ReadNumber(j, "x", x)) {
                error = Where(source, number, "x") + "expected a screen position in pixels";
                return false;
            }
            if (!ReadNumber(j, "y", y)) {
                error = Where(source, number, "y") + "expected a screen position in pixels";
                return false;
            }
            // Checked on the doubles as read, before they are narrowed to float.
            if (OffScreen(x, y, _screen, source, number, error)) return false;
            e.position = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            const auto& k = j["key"];
            // A value that is not a string and a name that KeyFromName turns into Key::None end in
            // the same fault.
            e.key = k.is_string() ? KeyFromName(k.get<std::string>()) : Key::None;
            if (e.key == Key::None) {
                error = Where(source, number, "key") +
                        "expected a key name such as \"E\", \"Space\" or \"Alpha1\"";
                return false;
            }
            // A tap is the default when "action" is absent; writing "tap" out is accepted and
            // leaves this kind as it is.
            e.kind = Event::Kind::KeyTap;
            if (const auto a = j.find("action"); a != j.end()) {
                const std::string action = a->is_string() ? a->get<std::string>() : "";
                if (action == "down")
                    e.kind = Event::Kind::KeyDown;
                else if (action == "up")
                    e.kind = Event::Kind::KeyUp;
                else if (action != "tap") {
                    error = Where(source, number, "action") + "expected \"tap\", \"down\" or \"up\"";
                    return false;
                }
            }
        }
        _events.push_back(e);
    }
    // Lines may come in any time order, but FeedFrame stops at the first event that is not due, so
    // the list must be sorted. The sort is stable because events with equal times must keep their
    // order in the file: a recorded move and the mouse key that follows it share one time.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    // Up to eight key taps in a frame can then be noted without allocating during the run.
    _pendingReleases.reserve(8);
    return true;
}

// Releases left by the previous call go first. A tap is thus held from one call to the next, and
// the same key can be pressed again in this frame as a new press.
void ScriptedInput::FeedFrame(Input& input, double frameStart, double dt) {
    for (Key key : _pendingReleases)
        input.FeedKey(key, false);
    _pendingReleases.clear();
    if (_pendingPointerRelease) {
        input.FeedPointerButton(0, false, _releaseAt);
        _pendingPointerRelease = false;
    }
    // A small tolerance keeps an event at exactly a frame boundary in the frame that begins there.
    const double end = frameStart + dt - 1e-9;
    // There is no lower bound, so an event whose time has already passed is fed late instead of
    // being lost. With a frame from 1.0 s lasting 0.5 s, the end is just under 1.5: an event at
    // 1.4 is fed now and one at 1.5 waits for the next frame.
    while (_next < _events.size() && _events[_next].t < end) {
        const Event& e = _events[_next++];
        switch (e.kind) {
        case Event::Kind::PointerDown:
            input.FeedPointerButton(0, true, e.position);
            break;
        case Event::Kind::PointerMove:
            input.FeedPointer(e.position);
            break;
        case Event::Kind::PointerUp:
            input.FeedPointerButton(0, false, e.position);
            break;
        case Event::Kind::KeyDown:
            input.FeedKey(e.key, true);
            break;
        case Event::Kind::KeyUp:
            input.FeedKey(e.key, false);
            break;
        case Event::Kind::KeyTap:
            input.FeedKey(e.key, true);
            _pendingReleases.push_back(e.key);
            break;
        case Event::Kind::Press: {
            // The element's place is asked for when the press comes due, not when the script is
            // parsed, so it reflects the interface at that moment.
            glm::vec2 at(0.0f);
            // A press that finds no element, or has no resolver to ask, does not stop the run: it
            // is logged and noted for MissedPresses. The break leaves the switch, so later events
            // of this frame are still fed.
            if (!_resolver || !_resolver(e.element, at)) {
                spdlog::warn("Scripted press at {:.3f} s: no element named \"{}\" can be pressed", e.t,
                             e.element);
                _missed.push_back(e.element);
                break;
            }
            input.FeedPointerButton(0, true, at);
            _pendingPointerRelease = true;
            // The release must land where the press did, so the place is kept and not looked up
            // again in the next frame.
            _releaseAt = at;
            break;
        }
        case Event::Kind::Touch:
            input.FeedTouch(e.finger, e.phase, e.position);
            break;
        }
    }
}

} // namespace Engine
