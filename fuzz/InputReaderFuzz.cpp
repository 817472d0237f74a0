// libFuzzer target: a --input script. A malformed one is a fault naming its line, never a crash.
#include "platform/front/ScriptedInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::ScriptedInput script;
    script.SetScreen({1080.0f, 1920.0f});
    std::string error;
    script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl", error);
    return 0;
}
