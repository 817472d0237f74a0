/*
 * Gathers the facts that shape a run into a JSON header, then hands that header and the scene to
 * the engine's input recording. The order is Header before any stored setting changes, then the
 * constructor, then Attach, and Finish when the run ends. Streaming to a file and saving under a
 * time-stamped name both draw on the same recording object.
 */
#include "app/RunRecorder.h"

#include "data/AssetFingerprint.h"
#include "platform/front/InputPlayback.h"
#include "platform/front/InputRecording.h"
#include "platform/settings/SettingsStore.h"

#include <ctime>
#include <fstream>
#include <sstream>

namespace Morvane {

namespace {
const char* SettingKindName(Engine::SettingsStore::Kind kind) {
    switch (kind) {
    case Engine::SettingsStore::Kind::Int:
        return "int";
    case Engine::SettingsStore::Kind::Float:
        return "float";
    case Engine::SettingsStore::Kind::String:
        return "string";
    }
    return "string";
}

// The remote variables as the run reads them: the text given with the run, else the file's text.
nlohmann::ordered_json RemoteText(const GameRunner::Options& options) {
    // Text given directly wins over the file. With neither, the header holds a JSON null, which
    // differs from the empty string that an empty file gives.
    if (!options.remoteText.empty()) return options.remoteText;
    if (options.remote.empty()) return nullptr;
    std::ifstream in(options.remote, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

nlohmann::ordered_json RunRecorder::Header(const GameRunner::Options& o,
                                           const Engine::SettingsStore& settings, bool window) {
    nlohmann::ordered_json header;
    // The JSON type keeps insertion order, so this version entry comes first in the header.
    header[Engine::InputPlayback::kHeaderKey] = Engine::InputPlayback::kVersion;
    header["front"] = window ? "window" : "headless";
    header["seed"] = o.seed;
    header["dt"] = static_cast<double>(o.dt);
    header["screen"] = std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight);
    header["ads"] = o.ads;
    // The bot's input is in the recording like a player's: this only says who played.
    header["autoplay"] = o.autoplay;
    header["remote"] = RemoteText(o);
    nlohmann::ordered_json stored = nlohmann::ordered_json::array();
    // Three pairs that each begin with a string become one JSON object, so every setting is stored
    // as key, kind and text.
    for (const Engine::SettingsStore::Entry& entry : settings.Entries())
        stored.push_back({{"key", entry.key}, {"kind", SettingKindName(entry.kind)}, {"value", entry.text}});
    header["settings"] = std::move(stored);
    header["assets"] = AssetFingerprint::Of(o.assets).ToJson();
    return header;
}

RunRecorder::RunRecorder(nlohmann::ordered_json header, float fixedStep)
    : _recording(std::make_unique<Engine::InputRecording>(std::move(header), fixedStep)) {}

// Defined here because the header only forward-declares InputRecording, and unique_ptr needs the
// complete type to delete it.
RunRecorder::~RunRecorder() = default;

void RunRecorder::Attach(Engine::Scene& scene) {
    _recording->Attach(scene);
}

bool RunRecorder::Stream(const std::filesystem::path& file, std::string& error) {
    return _recording->Stream(file, error);
}

void RunRecorder::Finish() {
    // The recording leaves the scene before it is closed.
    _recording->Detach();
    _recording->Finish();
}

void RunRecorder::Stop() {
    _stopped = true;
    Finish();
}

std::filesystem::path RunRecorder::ReplayFolder(const GameRunner::Options& options) {
    // An empty path or SQLite's in-memory name has no folder to sit beside. Otherwise
    // "data/settings.sqlite" gives "data/replays".
    if (options.save.empty() || options.save == ":memory:") return "replays";
    return std::filesystem::path(options.save).parent_path() / "replays";
}

bool RunRecorder::SaveNamedByTime(const std::filesystem::path& folder, std::filesystem::path& saved,
                                  std::string& error) const {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two saves within a second keep both.
    saved = folder / ("replay-" + std::string(stamp) + ".jsonl");
    // Numbering starts at 2: after replay-20240501-153012.jsonl comes
    // replay-20240501-153012-2.jsonl.
    for (int n = 2; std::filesystem::exists(saved, made); ++n)
        saved = folder / ("replay-" + std::string(stamp) + "-" + std::to_string(n) + ".jsonl");
    return _recording->Save(saved, error);
}

} // namespace Morvane
