#pragma once
#include "platform/core/Random.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace Morvane {

namespace ArrayExtensions {

// Shuffles in place; every order is equally likely (Fisher-Yates). The game's one random source
// is passed in, so a seeded run shuffles the same way every time.
template <typename T> void Shuffle(std::span<T> items, Engine::Random& random) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count - 1; ++i) {
        const int j = random.Range(i, count); // i <= j < count
        if (j != i) std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}
template <typename T> void Shuffle(std::vector<T>& items, Engine::Random& random) {
    Shuffle(std::span<T>(items), random);
}

} // namespace ArrayExtensions

namespace ListExtensions {

// The first element, or none for an empty list.
template <typename T> T* First(std::vector<T>& list) {
    return list.empty() ? nullptr : &list.front();
}
template <typename T> const T* First(const std::vector<T>& list) {
    return list.empty() ? nullptr : &list.front();
}

} // namespace ListExtensions

} // namespace Morvane
