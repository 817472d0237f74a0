#include "app/GameOverlay.h"

#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/TapToBeginPhase.h"
#include "platform/render/CanvasDraw.h"

#include <cstdio>

namespace Morvane {

void DrawGameOverlay(Engine::Scene& /*scene*/, Engine::CanvasDraw& canvas) {
    const glm::vec2 screen = canvas.ScreenSize();
    const float scale = screen.y / 960.0f;
    const glm::vec4 white(1.0f), gold(1.0f, 0.85f, 0.3f, 1.0f);
    char text[96];

    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->Level().get() : nullptr;
    std::snprintf(text, sizeof text, "Level %d", level ? level->LevelNumber() : 0);
    canvas.Text({16.0f * scale, screen.y - 40.0f * scale}, text, white, 30.0f * scale);

    const CurrencyGems* gems = CurrencyGems::Instance();
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    std::snprintf(text, sizeof text, "Gems %d   Keys %d", gems ? gems->Currency() : 0,
                  keys ? keys->Currency() : 0);
    canvas.Text({screen.x - 16.0f * scale, screen.y - 40.0f * scale}, text, gold, 26.0f * scale,
                Engine::CanvasAlign::Right);

    const LevelSequence* sequence = LevelSequence::Instance();
    const Phase* phase = sequence ? sequence->Current() : nullptr;
    if (dynamic_cast<const TapToBeginPhase*>(phase))
        canvas.Text({screen.x * 0.5f, screen.y * 0.3f}, "Drag to ride", white, 40.0f * scale,
                    Engine::CanvasAlign::Center);
}

} // namespace Morvane
