#pragma once

namespace Engine {
class Scene;
class CanvasDraw;
} // namespace Engine

namespace Morvane {

// The window's heads-up display until the game's own screens draw themselves: the level, the
// gem and key balances, the sound switch (also on the M key), the start screen's hint, the
// defeat screen with its revive and retry buttons, and the stand-in result screens with their
// titles and what they hand out. Texts are made in fixed buffers, so drawing it each frame does
// not allocate.
void DrawGameOverlay(Engine::Scene& scene, Engine::CanvasDraw& canvas);

} // namespace Morvane
