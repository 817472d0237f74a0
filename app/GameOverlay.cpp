#include "app/GameOverlay.h"

#include "ads/UI_BonusLevelOffer.h"
#include "app/ResultScreensStandIn.h"
#include "audio/Volume.h"
#include "combat/DefeatPhase.h"
#include "combat/VictoryPhase.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/TapToBeginPhase.h"
#include "meta/UIGallery.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasDraw.h"
#include "tester/TesterTools.h"

#include <cstdio>
#include <typeinfo>

namespace Morvane {

namespace {
const glm::vec4 kOverlayWhite(1.0f);
const glm::vec4 kOverlayGold(1.0f, 0.85f, 0.3f, 1.0f);

// A stand-in result screen over the dimmed view: its title and what it hands out.
void DrawOverlayPanel(Engine::CanvasDraw& canvas, glm::vec2 screen, float scale, const char* title,
                      const char* detail) {
    // Drawn before the texts, since a rectangle over the whole screen would otherwise darken them
    // too.
    canvas.Image({{0.0f, 0.0f}, screen}, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    canvas.Text({screen.x * 0.5f, screen.y * 0.62f}, title, kOverlayGold, 56.0f * scale,
                Engine::CanvasAlign::Center);
    canvas.Text({screen.x * 0.5f, screen.y * 0.55f}, detail, kOverlayWhite, 28.0f * scale,
                Engine::CanvasAlign::Center);
}

// The defeat screen: its title, the revive offer (not open yet) and the retry.
void DrawOverlayDefeat(Engine::CanvasDraw& canvas, glm::vec2 screen, float scale,
                       ResultScreensStandIn* standIn) {
    DrawOverlayPanel(canvas, screen, scale, "Defeated", "Revive for a video, or ride the level again");
    // The width follows the screen's width and the height follows the scale: at 1080 by 1920 a
    // button is 388.8 by 160, and the two, centred at 324 and 756, leave a gap of 43.2 between
    // them.
    const glm::vec2 size(screen.x * 0.36f, 80.0f * scale);
    canvas.Button(Engine::CanvasRect::FromCenter({screen.x * 0.3f, screen.y * 0.42f}, size), "Revive",
                  glm::vec4(0.35f, 0.35f, 0.4f, 0.8f), glm::vec4(0.7f), 32.0f * scale);
    const Engine::CanvasPointer retry =
        canvas.Button(Engine::CanvasRect::FromCenter({screen.x * 0.7f, screen.y * 0.42f}, size), "Retry",
                      glm::vec4(0.2f, 0.65f, 0.3f, 1.0f), kOverlayWhite, 32.0f * scale);
    if (retry.clicked && standIn) standIn->RequestRetry();
}
// The start hint shows only when nothing covers the start screen: the bonus-level offer draws its
// own buttons in the hint's place, and the gallery and the testers' panel lie over it.
bool StartHintCovered(const Engine::Scene& scene) {
    // An offer, gallery or testers' panel that does not exist counts as not covering the hint.
    const UI_BonusLevelOffer* offer = scene.FindObjectOfType<UI_BonusLevelOffer>();
    const UIGallery* gallery = UIGallery::Instance();
    const TesterTools* tester = scene.FindObjectOfType<TesterTools>();
    return (offer && offer->IsShowing()) || (gallery && gallery->IsOpened()) || (tester && tester->IsOpen());
}
} // namespace

void DrawGameOverlay(Engine::Scene& scene, Engine::CanvasDraw& canvas) {
    const glm::vec2 screen = canvas.ScreenSize();
    // Sizes are written for a screen 960 high; at 1920 the scale is 2 and a text of 30 becomes 60.
    // The width plays no part.
    const float scale = screen.y / 960.0f;
    // Reused for both lines. The longest balance line, with two eleven-character numbers, takes 35
    // characters.
    char text[96];

    const LevelManager* levels = LevelManager::Instance();
    // With no manager or no level yet, the line reads "Level 0".
    const Level* level = levels ? levels->Level().get() : nullptr;
    std::snprintf(text, sizeof text, "Level %d", level ? level->LevelNumber() : 0);
    canvas.Text({16.0f * scale, screen.y - 40.0f * scale}, text, kOverlayWhite, 30.0f * scale);

    const CurrencyGems* gems = CurrencyGems::Instance();
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    std::snprintf(text, sizeof text, "Gems %d   Keys %d", gems ? gems->Currency() : 0,
                  keys ? keys->Currency() : 0);
    canvas.Text({screen.x - 16.0f * scale, screen.y - 40.0f * scale}, text, kOverlayGold, 26.0f * scale,
                Engine::CanvasAlign::Right);

    // The sound switch, under the level; the M key flips it too.
    Volume& volume = Volume::Of(scene);
    // Read once before the switch is drawn: a click and the M key in the same frame both ask for
    // the same new value, so the sound flips once. The switch shows sound as on, hence the
    // negation.
    const bool muted = volume.Muted();
    const Engine::CanvasRect soundRect{{16.0f * scale, screen.y - 110.0f * scale},
                                       {150.0f * scale, screen.y - 72.0f * scale}};
    const Engine::CanvasPointer sound = canvas.Toggle(
        soundRect, "Sound", !muted, glm::vec4(0.2f, 0.2f, 0.25f, 0.7f), kOverlayWhite, 24.0f * scale);
    if (sound.clicked || scene.GetInput().GetKeyDown(Engine::Key::M)) volume.SetMuted(!muted);

    const LevelSequence* sequence = LevelSequence::Instance();
    const Phase* phase = sequence ? sequence->Current() : nullptr;
    if (!phase) return;
    if (dynamic_cast<const TapToBeginPhase*>(phase)) {
        if (!StartHintCovered(scene))
            canvas.Text({screen.x * 0.5f, screen.y * 0.3f}, "Drag to ride", kOverlayWhite, 40.0f * scale,
                        Engine::CanvasAlign::Center);
        return;
    }
    // The end-of-level screens only: looking for the stand-in goes through the scene's components.
    const std::type_info& type = typeid(*phase);
    // typeid matches these exact classes, so a class derived from one of them would get no panel
    // until it is listed here. The start screen's dynamic_cast above accepts derived classes too.
    if (type != typeid(DefeatPhase) && type != typeid(VictoryPhase) && type != typeid(RewardsPhase) &&
        type != typeid(ProgressPhase) && type != typeid(ReportPhase))
        return;
    ResultScreensStandIn* standIn = scene.FindObjectOfType<ResultScreensStandIn>();
    if (type == typeid(DefeatPhase)) {
        DrawOverlayDefeat(canvas, screen, scale, standIn);
        return;
    }
    // Read only after Describe has returned true.
    ResultScreensStandIn::Screen shown;
    if (standIn && standIn->Describe(phase, shown))
        DrawOverlayPanel(canvas, screen, scale, shown.title, shown.detail);
}

} // namespace Morvane
