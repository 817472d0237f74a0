/*
 * Compares the store's commit count with the last one seen and asks the page to write only when
 * they differ.
 */
#include "platform/front/web/WebSaveSync.h"

#include "platform/settings/SettingsStore.h"

#include <emscripten.h>

namespace Engine {

void WebSaveSync::AfterFrame(const SettingsStore& settings) {
    if (settings.CommitCount() == _copiedCommits) return;
    _copiedCommits = settings.CommitCount();
    EM_ASM({
        if (Module.morvaneSave) Module.morvaneSave.write();
    });
}

} // namespace Engine
