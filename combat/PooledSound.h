#pragma once

namespace Engine {
class Scene;
class Template;
} // namespace Engine

namespace Morvane {

// Takes a copy of a sound template from its pool and plays it. A template whose copy cannot
// play (not a sound) gets its copy back at once, so none is left out of the pool.
void PlayPooledSound(Engine::Scene& scene, const Engine::Template& sound);

} // namespace Morvane
