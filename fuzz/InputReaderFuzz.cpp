// libFuzzer target: a --input script, and the same bytes as a --replay recording (a header line,
// then script lines and frame lines). A malformed one is a fault naming its line, never a crash.
#include "platform/front/InputPlayback.h"
#include "platform/front/ScriptedInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::ScriptedInput script;
    script.SetScreen({1080.0f, 1920.0f});
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    script.Parse(text, "fuzz.jsonl", error);
    Engine::InputPlayback playback;
    playback.Parse(text, "fuzz.jsonl", error);
    return 0;
}
