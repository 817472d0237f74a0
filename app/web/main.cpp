// The game in the phone's browser: the same run as in the desktop window, stepped once per
// animation frame of the page. The page mounts the save folder on IndexedDB and loads it before
// this starts; the address's query gives the options as on the command line
// (morvane.html?--autoplay&--seed=3).
#include "app/GameRunner.h"
#include "app/GameScene.h"
#include "audio/Volume.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "economy/CurrencyGems.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/TypeName.h"
#include "movement/Mover.h"
#include "platform/front/web/WebSaveSync.h"
#include "platform/settings/SettingsStore.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <typeindex>

namespace {

// What the page learns of the run: its first frame's time (for the start-up measure), a run that
// could not start, a run that ended. (JavaScript, which the C++ formatter would mangle.)
// clang-format off
EM_JS(void, NoteFirstFrame, (), { Module.morvaneFirstFrameAt = performance.now(); });
EM_JS(void, NoteFailed, (int code), {
    Module.morvaneFailed = code;
    if (typeof show === 'function') show('The game could not start here (code ' + code + ').');
});
EM_JS(void, NoteEnded, (), {
    if (Module.morvaneSave) Module.morvaneSave.write();
    Module.morvaneEnded = true;
});
// clang-format on

std::unique_ptr<Morvane::GameRunner> game;
Engine::WebSaveSync save;

void RunFrame() {
    const bool goesOn = game->Frame();
    if (game->FramesRun() == 1) NoteFirstFrame();
    if (const Engine::SettingsStore* settings = game->RunningSettings()) save.AfterFrame(*settings);
    if (goesOn) return;
    // The run is over (--levels, --seconds or --frames): the last settings go to IndexedDB too.
    emscripten_cancel_main_loop();
    game->End();
    game.reset();
    NoteEnded();
}

} // namespace

// The run's state as JSON, for the page's tests: frames run, the current phase, the stored level,
// gems and mute switch, and the rider's sideways offset. Read from the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE const char* morvane_web_status() {
    static std::string status;
    const Engine::SettingsStore* settings = game ? game->RunningSettings() : nullptr;
    const Morvane::GameScene* scene = game ? game->RunningGame() : nullptr;
    if (!settings || !scene) return "{\"running\":false}";
    std::string phase = "none";
    if (const Morvane::LevelSequence* sequence = scene->Sequence(); sequence && sequence->Current()) {
        const Morvane::Phase& current = *sequence->Current();
        phase = Morvane::TypeName(std::type_index(typeid(current)));
        if (const auto colon = phase.rfind("::"); colon != std::string::npos) phase.erase(0, colon + 2);
    }
    float side = 0.0f;
    if (const Morvane::Characters* roster = scene->Roster(); roster && roster->Current())
        if (const Morvane::Mover* mover = roster->Current()->GetMover()) side = mover->SideDistance;
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"running\":true,\"frames\":%lld,\"phase\":\"%s\",\"level\":%d,\"gems\":%d,\"muted\":%d,"
                  "\"side\":%.4f,"
                  "\"commits\":%llu}",
                  static_cast<long long>(game->FramesRun()), phase.c_str(),
                  settings->GetInt(Morvane::LevelManager::CURRENT_LEVEL_INDEX_NAME),
                  settings->GetInt(Morvane::CurrencyGems::PERSISTENCE_PATH),
                  settings->GetInt(Morvane::Volume::KEY), static_cast<double>(side),
                  static_cast<unsigned long long>(settings->CommitCount()));
    status = text;
    return status.c_str();
}

int main(int argc, char** argv) {
    CLI::App app{"Morvane in the browser"};
    Morvane::GameRunner::Options options;
    options.save = std::string(Engine::WebSaveSync::kFolder) + "/settings.sqlite";
    options.assets = "/assets"; // packed into the page's data file
    Morvane::GameRunner::AddOptions(app, options);
    CLI11_PARSE(app, argc, argv);
    spdlog::set_default_logger(spdlog::stderr_color_mt("morvane"));
    options.window = true;

    game = std::make_unique<Morvane::GameRunner>(options);
    int code = 0;
    if (!game->Begin(std::cout, std::cerr, code)) {
        game.reset();
        NoteFailed(code);
        return code;
    }
    // 0: at the browser's own rate; false: main returns, the run lives on in `game`.
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
