#pragma once

namespace Engine {
class Scene;
}

namespace Morvane {

// The themable parts of the game scene that every level build dresses in the level's theme: the
// background scenery around the level's path (with its ground texture) and the sky and fog.
class GameSceneThemes {
public:
    static void Add(Engine::Scene& scene);
};

} // namespace Morvane
