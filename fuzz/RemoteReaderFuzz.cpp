// libFuzzer target: a --remote file, checked against the variables the game reads.
#include "ads/DVR.h"
#include "platform/core/Scene.h"
#include "platform/service/RemoteVariables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off); // unknown names are warned about: not worth printing here
        return true;
    }();
    (void)quiet;
    static Engine::Scene scene;
    Engine::RemoteVariables& remote = Engine::RemoteVariables::Of(scene);
    remote.LoadJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                    Morvane::DVR::Variables());
    return 0;
}
