/*
 * Plays a recorded run again. Load reads the recording, checks its header field by field and
 * refuses it if the assets differ from those it was made with. Apply then puts the recorded
 * settings over the runner's options. During the run, BeforeStart and BeforeFrame feed the
 * recorded screen sizes and input, AfterFrame follows the screen with the camera and draws the
 * overlay, and Done tells when the recording is used up.
 */
#include "app/Replay.h"

#include "data/AssetFingerprint.h"
#include "platform/core/Scene.h"
#include "platform/front/InputPlayback.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasDraw.h"
#include "platform/settings/MemorySettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Morvane {

namespace {
using Json = nlohmann::ordered_json;

// Reads the header's fields, keeping the first fault.
class HeaderReader {
public:
    // Keeps a reference to the header, which must outlive the reader.
    HeaderReader(const Json& header, std::string source) : _header(header), _source(std::move(source)) {}

    const std::string& Error() const { return _error; }
    bool Failed() const { return !_error.empty(); }

    // A missing field is a fault and gives null. A field that is present but holds a JSON null
    // gives a valid pointer, so callers check the type themselves.
    const Json* Field(const char* name, const char* expected) {
        const auto it = _header.find(name);
        if (it == _header.end()) {
            Fail(name, expected);
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& field, const std::string& expected) {
        // Later faults are dropped, so Load can go on through the other fields and still report
        // the first one.
        if (_error.empty()) _error = _source + ":1: " + field + ": expected " + expected;
    }

private:
    const Json& _header;
    std::string _source;
    std::string _error;
};

bool ParseScreenSize(const std::string& text, int& width, int& height) {
    char x = 0, extra = 0;
    // The fourth conversion is there to catch trailing text: "1280x720" converts three items and
    // passes, "1280x720p" converts four and "1280" one, and both fail.
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) == 3 && x == 'x' && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

// A stored setting back from its text; false when the text is not of its kind.
bool Restore(Engine::SettingsStore& settings, const std::string& key, const std::string& kind,
             const std::string& text) {
    if (kind == "string") {
        settings.SetString(key, text);
        return true;
    }
    if (kind == "int") {
        int value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be used: "12a" stops at the a, and a number too large for an int
        // sets the error code.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
        settings.SetInt(key, value);
        return true;
    }
    if (kind == "float") {
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // Empty text needs its own test, since strtof then stops at the start, which is also the
        // end, and would pass as 0.
        if (text.empty() || end != text.c_str() + text.size()) return false;
        settings.SetFloat(key, value);
        return true;
    }
    return false;
}

// "a; b; c", at most the first eight and how many more.
std::string ListOf(const std::vector<std::string>& items) {
    std::string list;
    for (std::size_t i = 0; i < items.size() && i < 8; ++i)
        list += (i ? "; " : "") + items[i];
    // Ten items give the first eight, then "; and 2 more".
    if (items.size() > 8) list += "; and " + std::to_string(items.size() - 8) + " more";
    return list;
}
} // namespace

Replay::Replay() = default;
Replay::~Replay() = default;

std::unique_ptr<Replay> Replay::Load(const std::filesystem::path& file, const std::filesystem::path& assets,
                                     std::string& error) {
    std::unique_ptr<Replay> replay(new Replay());
    replay->_playback = std::make_unique<Engine::InputPlayback>();
    if (!replay->_playback->Load(file, error)) return nullptr;
    // Refers into the playback, which the replay owns, so it stays valid to the end of Load.
    const Json& header = replay->_playback->Header();
    const std::string source = file.string();
    HeaderReader read(header, source);
    GameRunner::Options& o = replay->_options;

    if (const Json* front = read.Field("front", "\"window\" or \"headless\"")) {
        if (*front == "window" || *front == "headless")
            replay->_window = *front == "window";
        else
            read.Fail("front", "\"window\" or \"headless\"");
    }
    if (const Json* seed = read.Field("seed", "the seed, a whole number from 0")) {
        // True only for whole numbers from 0; a negative number or one with a decimal point is a
        // fault.
        if (seed->is_number_unsigned())
            o.seed = seed->get<std::uint64_t>();
        else
            read.Fail("seed", "the seed, a whole number from 0");
    }
    if (const Json* dt = read.Field("dt", "the fixed step in seconds")) {
        // A value that is no number becomes 0, which lies below the range and so takes the same
        // fault as a step out of bounds.
        const double value = dt->is_number() ? dt->get<double>() : 0.0;
        if (value >= 0.0001 && value <= 1.0)
            o.dt = static_cast<float>(value);
        else
            read.Fail("dt", "the fixed step in seconds, from 0.0001 to 1");
    }
    if (const Json* screen = read.Field("screen", "WIDTHxHEIGHT in pixels")) {
        if (!screen->is_string() ||
            !ParseScreenSize(screen->get<std::string>(), o.screenWidth, o.screenHeight))
            read.Fail("screen", "WIDTHxHEIGHT in pixels");
    }
    if (const Json* ads = read.Field("ads", "complete, close, fail or unavailable")) {
        const std::string policy = ads->is_string() ? ads->get<std::string>() : "";
        if (policy == "complete" || policy == "close" || policy == "fail" || policy == "unavailable")
            o.ads = policy;
        else
            read.Fail("ads", "complete, close, fail or unavailable");
    }
    if (const Json* remote = read.Field("remote", "the remote variables' text, or null")) {
        if (remote->is_string())
            o.remoteText = remote->get<std::string>();
        else if (!remote->is_null())
            read.Fail("remote", "the remote variables' text, or null");
    }
    replay->_settings = std::make_unique<Engine::MemorySettings>();
    if (const Json* settings = read.Field("settings", "a list of stored settings")) {
        if (!settings->is_array()) read.Fail("settings", "a list of stored settings");
        for (std::size_t i = 0; settings->is_array() && i < settings->size(); ++i) {
            const Json& entry = (*settings)[i];
            // The order matters: each contains() guards the lookup after it, because reading a
            // missing key of a const object is undefined. Restore runs last and writes to the
            // store at once; if a later entry is faulty, the store is discarded with the replay.
            const bool sound = entry.is_object() && entry.contains("key") && entry["key"].is_string() &&
                               entry.contains("kind") && entry["kind"].is_string() &&
                               entry.contains("value") && entry["value"].is_string() &&
                               Restore(*replay->_settings, entry["key"].get<std::string>(),
                                       entry["kind"].get<std::string>(), entry["value"].get<std::string>());
            if (!sound)
                read.Fail("settings[" + std::to_string(i) + "]",
                          "{\"key\", \"kind\" (int, float or string), \"value\"} with a value of its kind");
        }
    }
    std::optional<AssetFingerprint> recorded;
    if (const Json* fingerprint = read.Field("assets", "the assets' fingerprint")) {
        recorded = AssetFingerprint::FromJson(*fingerprint);
        if (!recorded) read.Fail("assets", "the assets' fingerprint, {\"files\": {path: hash}}");
    }
    // Has to come before the comparison below. A missing or malformed fingerprint counts as a
    // fault, so past this point recorded holds a value.
    if (read.Failed()) {
        error = read.Error();
        return nullptr;
    }
    const std::vector<std::string> differences = AssetFingerprint::Of(assets).Differences(*recorded);
    if (!differences.empty()) {
        error = source + ": recorded with other assets than " + assets.string() + " (" + ListOf(differences) +
                "); it would not play the same run, so it is not replayed";
        return nullptr;
    }
    replay->_settings->Flush();
    return replay;
}

// Overwrites what decides the course of the run; options not named here keep what the caller set.
void Replay::Apply(GameRunner::Options& options) const {
    options.seed = _options.seed;
    options.dt = _options.dt;
    options.screenWidth = _options.screenWidth;
    options.screenHeight = _options.screenHeight;
    options.ads = _options.ads;
    options.remote.clear();
    options.remoteText = _options.remoteText;
    // The input comes from the recording, the bot's too; nothing else plays or ends the run.
    options.autoplay = false;
    options.input.clear();
    options.frames = 0;
    options.seconds = 0.0;
    options.levels = 0;
    options.window = false;
    options.screenshot.clear();
    options.save = ":memory:";
}

Engine::SettingsStore& Replay::Settings() {
    return *_settings;
}

bool Replay::HasEnd() const {
    return _playback->Frames().has_value();
}

float Replay::StepOf(std::int64_t frame) const {
    return _playback->StepOf(frame, _options.dt);
}

void Replay::BeforeStart(Engine::Scene& scene) {
    // The first frame's size is set ahead of the start, so the scene starts with the recorded
    // screen when frame 1 has one.
    if (const auto screen = _playback->ScreenOf(1)) scene.GetInput().SetScreenSize(glm::vec2(*screen));
}

void Replay::BeforeFrame(Engine::Scene& scene) {
    // The count covers frames already run, so the one about to run is one higher: 1 before the
    // first frame. AfterFrame uses the count as it is, since by then it includes the frame just
    // run.
    const std::int64_t frame = scene.GetTime().FrameCount() + 1;
    if (const auto screen = _playback->ScreenOf(frame)) scene.GetInput().SetScreenSize(glm::vec2(*screen));
    _playback->Script().FeedFrame(scene.GetInput(), scene.GetTime().RealTimeSinceStart(), StepOf(frame));
}

void Replay::AfterFrame(Engine::Scene& scene) {
    // Only a recording made in a window goes on to the camera and the overlay.
    if (!_window) return;
    if (const auto screen = _playback->ScreenOf(scene.GetTime().FrameCount()))
        if (Engine::Camera* camera = scene.FindObjectOfType<Engine::Camera>())
            camera->SetScreenSize(screen->x, screen->y);
    Engine::CanvasDraw& canvas = Engine::CanvasDraw::Of(scene);
    if (_overlay) _overlay(scene, canvas);
}

bool Replay::Done(const Engine::Scene& scene) const {
    const std::int64_t frame = scene.GetTime().FrameCount();
    // A recorded end decides alone: with 600 frames the replay is done once the count reaches 600.
    // Without one, the script must have finished and the last frame the recording names must have
    // run, as either may come later than the other.
    if (const auto frames = _playback->Frames()) return frame >= *frames;
    return _playback->Script().Finished() && frame >= _playback->LastFrameNamed();
}

} // namespace Morvane
