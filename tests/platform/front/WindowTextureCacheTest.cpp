// The window renderer's record of the textures it keeps on the GPU (GpuTextureCache).
#include "platform/render/gl/GpuTextureCache.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using Engine::GpuTextureCache;

// The frame numbers and GPU names are made up and release only records what it is handed, so the
// bookkeeping is tested without a GL context.
TEST(WindowTextureCache, ATextureStaysWhileDrawnAndGoesOnceAfterItsKeepFrames) {
    GpuTextureCache cache(300);
    std::vector<unsigned> released;
    const auto release = [&released](unsigned name) { released.push_back(name); };

    EXPECT_EQ(cache.Use(7, 1), 0u) << "not uploaded yet";
    cache.Add(7, 70, 1);
    cache.Add(8, 80, 1);
    EXPECT_EQ(cache.Use(7, 1), 70u);

    // Serial 7 is drawn every frame; serial 8 never again after frame 1.
    for (std::uint32_t frame = 2; frame <= 301; ++frame) {
        EXPECT_EQ(cache.Use(7, frame), 70u);
        cache.Expire(frame, release);
    }
    EXPECT_TRUE(released.empty()) << "300 frames unseen is still within the keep";
    EXPECT_EQ(cache.Size(), 2u);

    EXPECT_EQ(cache.Use(7, 302), 70u);
    // Serial 8 was last seen in frame 1, so its age is now 302 - 1 = 301, past the keep of 300.
    // Serial 7 was used just above and has age 0.
    cache.Expire(302, release);
    EXPECT_EQ(released, std::vector<unsigned>{80u}) << "the unseen one goes, the drawn one stays";
    EXPECT_EQ(cache.Use(8, 303), 0u) << "drawn again later, it is uploaded anew";
    cache.Expire(303, release);
    EXPECT_EQ(released.size(), 1u) << "released only once";

    // The failed lookup of serial 8 added no entry, so only 70 is left to release.
    cache.Clear(release);
    EXPECT_EQ(released, (std::vector<unsigned>{80u, 70u}));
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(WindowTextureCache, FrameNumbersThatWrapAroundKeepTheirAge) {
    GpuTextureCache cache(10);
    std::vector<unsigned> released;
    const auto release = [&released](unsigned name) { released.push_back(name); };
    // This is 0xfffffffc. Unsigned subtraction wraps, so frame 5 gives an age of 9, within the
    // keep of 10, and frame 7 gives 11.
    const std::uint32_t nearEnd = 0xffffffffu - 3u;
    cache.Add(1, 11, nearEnd);
    cache.Expire(5u, release); // nine frames later, past the wrap
    EXPECT_TRUE(released.empty());
    cache.Expire(7u, release); // eleven frames later
    EXPECT_EQ(released, std::vector<unsigned>{11u});
}

} // namespace
