#pragma once

namespace Engine {

class Scene;
class CanvasDraw;

// The simulated advertisement as the player sees it: while the scene's advertising stand-in plays
// one, a screen over everything with its kind, a countdown and a progress bar, and the buttons
// the service offers the window: close (ends it without reward), finish now (a full watch) and
// learn more (a click on the video). Each button takes effect on the service's next frame.
class AdScreen {
public:
    // Draws into `canvas` and answers its buttons; true when an advertisement is on screen. A
    // scene that never asked for an advertisement draws nothing (no service is made for it).
    static bool Draw(Scene& scene, CanvasDraw& canvas);
};

} // namespace Engine
