#pragma once
// The coroutine library's types under one name. The browser build's libc++ still ships
// them only as the Coroutines TS (<experimental/coroutine>); the compiler's lowering is
// the same, so routines need not know which one they get.

#if __has_include(<coroutine>)
#include <coroutine>
namespace qs::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace qs::coro
#else
#include <experimental/coroutine>
namespace qs::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace qs::coro
#endif
