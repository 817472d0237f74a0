#pragma once
#include "app/GameRunner.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
class InputRecording;
class Scene;
class SettingsStore;
} // namespace Engine

namespace Morvane {

// The recording of one game run, for `--record FILE` and the testers' "save replay": a header with
// everything besides the input that shapes the run (the seed, the screen, the step, the
// advertising policy, the remote variables' text, the stored settings as the run found them, and
// the fingerprint of the assets folder), then every input of the run as the engine's
// InputRecording keeps it. A window run records too, with the step of each of its frames, so its
// replay plays the same frames.
class RunRecorder {
public:
    // `header` comes from Header; `fixedStep` is the run's step (frames that take another are noted).
    RunRecorder(nlohmann::ordered_json header, float fixedStep);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Made before the run changes any stored setting: the header takes them as they are. `window`:
    // the run's frames are a window's (the window's screens run after each of them).
    static nlohmann::ordered_json Header(const GameRunner::Options& options,
                                         const Engine::SettingsStore& settings, bool window);

    void Attach(Engine::Scene& scene);
    // Writes the recording to `file` as the run goes; Finish ends it.
    bool Stream(const std::filesystem::path& file, std::string& error);
    void Finish();
    // The run no longer plays as the header says (a live reload took other assets): the recording
    // ends with the frames so far; saving it still gives those.
    void Stop();
    bool Stopped() const { return _stopped; }

    // Writes the run so far into `folder` (made when missing) under a name from the local time,
    // "replay-20240501-153012.jsonl"; `saved` is the file written.
    bool SaveNamedByTime(const std::filesystem::path& folder, std::filesystem::path& saved,
                         std::string& error) const;
    // Where the testers' replays go: a "replays" folder beside the stored settings, or in the
    // working folder when nothing is stored.
    static std::filesystem::path ReplayFolder(const GameRunner::Options& options);

    const Engine::InputRecording& Recording() const { return *_recording; }

private:
    std::unique_ptr<Engine::InputRecording> _recording;
    bool _stopped = false;
};

} // namespace Morvane
