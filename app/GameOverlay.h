#pragma once

namespace Engine {
class Scene;
class CanvasDraw;
} // namespace Engine

namespace Morvane {

// The window's heads-up display until the game's own screens draw themselves: the level, the
// gem and key balances, the current phase, and a hint on the start screen. Texts are made in
// fixed buffers, so drawing it each frame does not allocate.
void DrawGameOverlay(Engine::Scene& scene, Engine::CanvasDraw& canvas);

} // namespace Morvane
