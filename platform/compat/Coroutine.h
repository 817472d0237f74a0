#pragma once
// C++20 coroutines. The browser toolchain's C++ library has them only under <experimental/coroutine>
// (the same types in std::experimental); there they are named into std, where the compiler and
// this code look for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
