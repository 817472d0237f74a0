#pragma once
// std::bit_cast, which the browser toolchain's C++ library lacks; the compiler's builtin does the same.
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace Engine::Compat {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <typename To, typename From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    return __builtin_bit_cast(To, from);
}
#endif

} // namespace Engine::Compat
