/*
 * Checks procedural textures built from a description: their pattern layout, repeatability, size
 * limits and lazy painting. A description goes into the factory, which hands back a shared
 * immutable texture whose size, world size and serial can be read straight away. The RGBA bytes
 * are painted on the first request for the pixels or the average colour. Helper functions turn
 * those bytes back into colours so that they can be compared with the description.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

// Pixels are stored row by row with four bytes each, so (3, 3) in a texture 8 wide starts at byte
// (3 * 8 + 3) * 4 = 108. The coordinates are not checked, so callers must stay inside the texture.
glm::vec4 PixelAt(const Texture& texture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) +
                           static_cast<std::size_t>(x)) *
                          4u;
    const std::vector<std::uint8_t>& p = texture.Pixels();
    return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

// The tolerance of 1/255 is one step of a stored byte, which allows for rounding when a float
// channel is written as eight bits.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1.0f / 255.0f) << what << ", channel " << k;
}

TEST(TextureTest, CheckerSquaresAlternateBothWaysAndStripesOnlyDownTheHeight) {
    TextureDesc desc;
    desc.first = {1.0f, 0.0f, 0.0f, 1.0f};
    desc.second = {0.0f, 0.0f, 1.0f, 1.0f};
    desc.size = 8;
    desc.cells = 2; // squares of four pixels
    desc.pattern = TexturePattern::Checker;
    const std::shared_ptr<const Texture> checker = Texture::Make(desc);
    ASSERT_EQ(checker->Pixels().size(), 8u * 8u * 4u);
    // With squares of four pixels, the parity of the square's column plus its row picks the
    // colour: (4, 0) falls in square (1, 0), odd, so the second colour, while (7, 7) falls in
    // square (1, 1), even, so the first.
    ExpectColor(PixelAt(*checker, 0, 0), desc.first, "top-left square");
    ExpectColor(PixelAt(*checker, 3, 3), desc.first, "same square");
    ExpectColor(PixelAt(*checker, 4, 0), desc.second, "next square across");
    ExpectColor(PixelAt(*checker, 0, 4), desc.second, "next square down");
    ExpectColor(PixelAt(*checker, 7, 7), desc.first, "diagonal square");
    // Two of the four squares are red and two are blue, so the average is (0.5, 0, 0.5, 1).
    ExpectColor(checker->Average(), (desc.first + desc.second) * 0.5f, "half of each");

    desc.pattern = TexturePattern::Stripes;
    const std::shared_ptr<const Texture> stripes = Texture::Make(desc);
    ExpectColor(PixelAt(*stripes, 0, 0), desc.first, "first band");
    // Pixel (7, 0) is where stripes and checker differ: the checker would already have changed
    // colour there, whereas a stripe depends on y alone.
    ExpectColor(PixelAt(*stripes, 7, 0), desc.first, "a band runs across");
    ExpectColor(PixelAt(*stripes, 0, 4), desc.second, "second band");
}

TEST(TextureTest, TheSameDescriptionGivesTheSamePixelsUnderANewSerial) {
    for (TexturePattern pattern : {TexturePattern::Solid, TexturePattern::Checker, TexturePattern::Stripes,
                                   TexturePattern::Noise, TexturePattern::Speckle}) {
        TextureDesc desc;
        desc.pattern = pattern;
        desc.seed = 42;
        const std::shared_ptr<const Texture> a = Texture::Make(desc);
        const std::shared_ptr<const Texture> b = Texture::Make(desc);
        // Even the random-looking patterns must be a pure function of the description, seed
        // included, with no state carried over from one texture to the next.
        EXPECT_EQ(a->Pixels(), b->Pixels()) << static_cast<int>(pattern);
        EXPECT_NE(a->Serial(), b->Serial()) << "each texture is uploaded on its own";
    }
    TextureDesc noise;
    noise.pattern = TexturePattern::Noise;
    noise.seed = 1;
    const std::shared_ptr<const Texture> one = Texture::Make(noise);
    // The description changes before the first texture has been asked for its pixels. As painting
    // is lazy, that texture must still paint from seed 1, so it cannot depend on the caller's
    // object staying as it was.
    noise.seed = 2;
    EXPECT_NE(one->Pixels(), Texture::Make(noise)->Pixels()) << "the seed changes the noise";
}

TEST(TextureTest, SizeAndWorldSizeAreKeptSensible) {
    struct Case {
        int size;
        float worldSize;
        int expectedSize;
        float expectedWorldSize;
    };
    // Sizes are held between 1 and 1024, so 0 and -5 become 1 and 5000 becomes 1024. A world size
    // of zero or less turns into 8, while positive ones such as 0.5 pass through.
    for (const Case& c : {Case{0, 0.0f, 1, 8.0f}, Case{-5, -2.0f, 1, 8.0f}, Case{5000, 3.0f, 1024, 3.0f},
                          Case{16, 0.5f, 16, 0.5f}}) {
        TextureDesc desc;
        desc.pattern = TexturePattern::Checker;
        desc.size = c.size;
        desc.worldSize = c.worldSize;
        const std::shared_ptr<const Texture> texture = Texture::Make(desc);
        EXPECT_EQ(texture->Width(), c.expectedSize) << c.size;
        EXPECT_EQ(texture->Height(), c.expectedSize) << c.size;
        // Asking for the pixels also forces the painting, so the checker pattern is run at the
        // smallest size, where there are fewer pixels than a pattern might have squares. A 1 by 1
        // texture must give exactly four bytes.
        EXPECT_EQ(texture->Pixels().size(),
                  static_cast<std::size_t>(c.expectedSize) * static_cast<std::size_t>(c.expectedSize) * 4u);
        EXPECT_FLOAT_EQ(texture->WorldSize(), c.expectedWorldSize) << c.worldSize;
    }
}

} // namespace

// The pixels are made when first asked for (a headless run never draws them): size and serial are
// known at once, and the pixels and their average come out as described whichever is asked first.
TEST(TextureTest, ThePixelsAreMadeOnFirstUse) {
    TextureDesc desc;
    desc.pattern = TexturePattern::Checker;
    desc.size = 8;
    desc.cells = 2;
    const std::shared_ptr<const Texture> byAverage = Texture::Make(desc);
    const std::shared_ptr<const Texture> byPixels = Texture::Make(desc);
    EXPECT_FALSE(byAverage->Painted());
    EXPECT_EQ(byAverage->Width(), 8);
    EXPECT_EQ(byAverage->Height(), 8);
    // Serials rise in the order the textures are made, not in the order they are painted, and
    // reading one does not trigger painting.
    EXPECT_LT(byAverage->Serial(), byPixels->Serial());
    const glm::vec4 average = byAverage->Average();
    EXPECT_TRUE(byAverage->Painted());
    EXPECT_NEAR(average.r, 0.5f, 1e-6f) << "half the squares are white, half black";
    // Painting belongs to the single texture: filling the first leaves its twin with the same
    // description untouched.
    EXPECT_FALSE(byPixels->Painted());
    EXPECT_EQ(byPixels->Pixels().size(), 8u * 8u * 4u);
    EXPECT_EQ(byPixels->Pixels(), byAverage->Pixels());
    // The comparison is exact, because both textures must reach the average by the same arithmetic
    // over the same bytes, whichever accessor came first.
    EXPECT_EQ(byPixels->Average(), average);
}
