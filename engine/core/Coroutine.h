#pragma once
// The coroutine library: <coroutine>, or the older <experimental/coroutine> of a standard library that
// has only that (libc++ 13, WebAssembly's), whose names are brought into std as later libraries have
// them, which is also where the compiler looks for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
