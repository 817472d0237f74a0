/*
 * Times two kinds of query on one winding road: the nearest point to a position, and the point and
 * rotation at a parameter. The input moves on with each iteration, so the time covers the whole
 * road and not one spot.
 */
#include "platform/spline/BezierPath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// A level-sized road: 24 smooth points winding over about 240 units.
Engine::BezierPath MakeRoad() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 24; ++i) {
        const float z = static_cast<float>(i) * 10.0f;
        points.emplace_back(6.0f * std::sin(z * 0.05f), 0.5f * std::sin(z * 0.11f), z);
    }
    return Engine::BezierPath::FromPoints(points);
}

void BM_FindNearestPoint(benchmark::State& state) {
    const Engine::BezierPath path = MakeRoad();
    const float accuracy = static_cast<float>(state.range(0));
    float along = 0.0f;
    for (auto _ : state) {
        // Starts again at 0 once past 230, the z of the last point (23 * 10).
        along = along > 230.0f ? 0.0f : along + 1.7f;
        const glm::vec3 position(2.0f, 0.0f, along);
        benchmark::DoNotOptimize(path.FindNearestPoint(position, accuracy));
    }
}
BENCHMARK(BM_FindNearestPoint)->Arg(100);

void BM_GetPointAndRotation(benchmark::State& state) {
    const Engine::BezierPath path = MakeRoad();
    float t = 0.0f;
    for (auto _ : state) {
        // The old t is tested, so a sweep ends just over 1 before it wraps.
        t = t > 1.0f ? 0.0f : t + 0.0013f;
        benchmark::DoNotOptimize(path.GetPoint(t));
        benchmark::DoNotOptimize(path.GetRotation(t));
    }
}
BENCHMARK(BM_GetPointAndRotation);

} // namespace
