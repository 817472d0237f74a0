/*
 * Feeds a pointer drag into the scene's input when a start screen is up: a press in the middle,
 * three moves and a release, one on each frame.
 */
#include "app/DragToStartAutoplay.h"

#include "flow/LevelSequence.h"
#include "flow/TapToBeginPhase.h"
#include "platform/core/Scene.h"

namespace Morvane {

namespace {
// Frames the finger moves for before it lets go.
constexpr int DRAG_FRAMES = 4;
} // namespace

void DragToStartAutoplay::BeforeFrame(Engine::Scene& scene) {
    Engine::Input& input = scene.GetInput();
    const glm::vec2 screen = input.ScreenSize();
    const LevelSequence* sequence = LevelSequence::Instance();
    const bool atStart = sequence && dynamic_cast<const TapToBeginPhase*>(sequence->Current());

    // The phase matters only before the press; a drag under way runs on to its release.
    if (_frame < 0) {
        if (!atStart) return;
        _start = screen * 0.5f;
        input.FeedPointerButton(0, true, _start);
        _frame = 0;
        return;
    }
    ++_frame;
    // On a screen 960 high the moves reach 48, 96 and 144, and the release comes at 192.
    const glm::vec2 offset{0.0f, screen.y * 0.2f * static_cast<float>(_frame) / DRAG_FRAMES};
    if (_frame < DRAG_FRAMES) {
        input.FeedPointer(_start + offset);
        return;
    }
    input.FeedPointerButton(0, false, _start + offset);
    _frame = -1;
}

} // namespace Morvane
