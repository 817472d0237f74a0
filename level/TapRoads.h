#pragma once
#include "data/GradientKey.h"
#include "level/TapRoadsMinMax.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Morvane {

class TapRoad;
class TextureColorChanger;

// Where the tap-road run ends and what it pays.
struct TapRoadData {
    glm::vec3 Position{0.0f};
    int Gems = 0;

    TapRoadData() = default;
    TapRoadData(const glm::vec3& position, int gems) : Position(position), Gems(gems) {}
};

// The tap-road finale of a level: a row of markers ahead of the path's end showing gem amounts
// that grow from the first to the last, tinted along a gradient. The rider's tap run ends at
// `percentage` of the way from the first marker to the last and pays that point's amount.
//
// Once initialised on a tap level it also starts that run when the current rider reaches the end
// of the level's path while riding: nothing else ends a tap level whose course has no encounter
// that sends the rider there.
class TapRoads : public Engine::Component {
public:
    // --- editor data
    void SetGradient(GradientKeys gradient) { _gradient = std::move(gradient); }
    void SetMinMax(const TapRoadsMinMax& minMax) { _minMax = minMax; }
    // 0 at the first marker, 1 at the last; read clamped to 0..1.
    void SetPercentage(float percentage) { _percentage = percentage; }

    const GradientKeys& Gradient() const { return _gradient; }
    const TapRoadsMinMax& MinMax() const { return _minMax; }
    float Percentage() const { return _percentage; }

    // The run's target point and its gems, computed by Initialize.
    TapRoadData Data;

    // Collects the markers and colour changers below, in hierarchy order, writes each marker's
    // amount and computes Data. The level instance calls it when it finds a tap level.
    void Initialize();
    // Tints every colour changer by its place in the row. Uses the changers Initialize collected
    // (and collects them itself if Initialize never ran, so it never works on a stale list).
    void SetColors();
    // Marker i's place along the row, i / (n - 1); 0 for a single marker.
    float GetPercentageAtRoad(int i) const;
    // Data from the first and last marker and the percentage; the finale's own position without
    // markers.
    void SetRoadData();

    bool Initialized() const { return _initialized; }
    const std::vector<Engine::Ref<TapRoad>>& Roads() const { return _roads; }
    const std::vector<Engine::Ref<TextureColorChanger>>& Changers() const { return _changers; }

    void OnUpdate() override;

private:
    void CollectChangers();
    void StartRunAtPathEnd();

    GradientKeys _gradient;
    TapRoadsMinMax _minMax;
    float _percentage = 0.0f;
    std::vector<Engine::Ref<TapRoad>> _roads;
    std::vector<Engine::Ref<TextureColorChanger>> _changers;
    bool _initialized = false;
    bool _changersCollected = false;
    bool _runStarted = false;
};

} // namespace Morvane
