#pragma once
// Floating-point to_chars and from_chars, which the browser toolchain's C++ library lacks (it has
// them for integers only). Engine::Compat names the standard ones where the library has them and
// the fallbacks below where it does not; the fallbacks are built everywhere, so they are tested
// against the standard ones.
#include <charconv>
#include <version>

namespace Engine::Compat {

namespace Fallback {
// The shortest form that reads back as the same value, fixed or scientific as std::to_chars
// chooses ("0.1", "1e+20", "-inf", "nan").
std::to_chars_result to_chars(char* first, char* last, float value);
std::to_chars_result to_chars(char* first, char* last, double value);
// Fixed notation with `precision` decimals (only std::chars_format::fixed).
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);
// A decimal number as std::from_chars reads it: an optional '-', no leading space or '+'.
std::from_chars_result from_chars(const char* first, const char* last, float& value);
std::from_chars_result from_chars(const char* first, const char* last, double& value);
} // namespace Fallback

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
using std::from_chars;
using std::to_chars;
#else
using Fallback::from_chars;
using Fallback::to_chars;
#endif

} // namespace Engine::Compat
