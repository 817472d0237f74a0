/*
 * Compares the fallback number conversions with the standard library's behaviour. Small helpers
 * write one value through either side, and the tests expect equal text for the shortest and the
 * fixed form. Reading is checked against a table that states the error, the characters used and
 * the value for each text. The bit cast is checked on floats whose bit patterns are known.
 */
#include "platform/compat/CharConv.h"
#include "platform/compat/BitCast.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace Engine::Compat;

namespace {

// Nothing ends the text with a zero, so the string is built from the returned end pointer.
template <typename T> std::string Standard(T value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Also expects success, so a value that does not fit or fails is reported here and not only as
// different text.
template <typename T> std::string Fallen(T value) {
    char text[64];
    const auto written = Fallback::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(written.ec, std::errc{});
    return std::string(text, written.ptr);
}

// Besides everyday values, the table holds both zeros, both infinities, the largest and smallest
// normal floats and 1e-45f, which is subnormal. Large and small powers of ten test the choice
// between plain and exponent form.
const float kFloats[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.5f,
                         0.1f,
                         0.3f,
                         1.0f / 3.0f,
                         2.5e-8f,
                         1e20f,
                         1e-7f,
                         100000.0f,
                         123456789.0f,
                         1e6f,
                         1234.5f,
                         0.001f,
                         3.14159265f,
                         32.65f,
                         0.05f,
                         16777216.0f,
                         1e38f,
                         1e-38f,
                         1e-45f,
                         65504.0f,
                         7.0e-3f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
const double kDoubles[] = {0.0,  -0.0,       0.1,   32.65,  1.0 / 3.0,   1e21,
                           1e-7, 123456.789, 1e300, 5e-324, 2.0 / 3.0e10};

} // namespace

// The browser build writes floats with the fallback: the same text as the standard library's.
TEST(CompatCharConv, ShortestFormMatchesTheStandardLibrary) {
    for (const float value : kFloats)
        EXPECT_EQ(Fallen(value), Standard(value)) << "float " << static_cast<double>(value);
    for (const double value : kDoubles)
        EXPECT_EQ(Fallen(value), Standard(value)) << "double " << value;
    // NaN is checked against a literal, apart from the table.
    EXPECT_EQ(Fallen(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(CompatCharConv, FixedFormMatchesTheStandardLibrary) {
    // Several of these sit at or near a rounding tie. 2.675 is stored slightly below its written
    // value, so two decimals give 2.67, while -1.125 is stored exactly and is a true tie.
    for (const double value : {0.0, 32.649999618530273, 0.005, 0.015, 2.675, -1.125, 1e15, 123.456}) {
        char standard[64], fallen[64];
        const auto a =
            std::to_chars(standard, standard + sizeof standard, value, std::chars_format::fixed, 2);
        const auto b = Fallback::to_chars(fallen, fallen + sizeof fallen, value, std::chars_format::fixed, 2);
        EXPECT_EQ(std::string(fallen, b.ptr), std::string(standard, a.ptr)) << value;
    }
}

TEST(CompatCharConv, ReadingBackStopsWhereTheStandardLibraryDoes) {
    struct Case {
        std::string text;
        std::errc error;
        std::size_t used;
        double value;
    };
    // A leading space or plus sign is refused with nothing used, unlike in strtod. "0x10" reads as
    // 0 and stops at the x, and "1e999" uses all five characters although the value is out of
    // range.
    const Case cases[] = {
        {"32.65", std::errc{}, 5, 32.65},
        {"-0.5x", std::errc{}, 4, -0.5},
        {"1e3", std::errc{}, 3, 1000.0},
        {"inf", std::errc{}, 3, INFINITY},
        {" 1", std::errc::invalid_argument, 0, 0.0},
        {"+1", std::errc::invalid_argument, 0, 0.0},
        {"", std::errc::invalid_argument, 0, 0.0},
        {"x", std::errc::invalid_argument, 0, 0.0},
        {"0x10", std::errc{}, 1, 0.0},
        {"1e999", std::errc::result_out_of_range, 5, 0.0},
    };
    for (const Case& c : cases) {
        // Starts from zero for each case, so the rows with an error expect it to be still zero
        // afterwards.
        double value = 0.0;
        const auto read = Fallback::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(read.ec, c.error) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(read.ptr - c.text.data()), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // The float overload must round to the nearest float, the same one the literal 0.1f gives.
    float single = 0.0f;
    const std::string text = "0.1";
    Fallback::from_chars(text.data(), text.data() + text.size(), single);
    EXPECT_EQ(single, 0.1f);
}

TEST(CompatBitCast, KeepsEveryBit) {
    // Negative zero compares equal to zero, so only its bits show that the sign was kept.
    EXPECT_EQ(bit_cast<std::uint32_t>(-0.0f), 0x80000000u);
    EXPECT_EQ(bit_cast<float>(0x3f800000u), 1.0f);
}
