#pragma once
// The coroutine library's types under one name, Coro::coroutine_handle, Coro::suspend_always.
// The browser build's standard library still ships them only in the pre-standard header;
// the compiler finds the promise machinery there too, so routines read the same either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Coro = std;
#else
#include <experimental/coroutine>
namespace Coro = std::experimental;
#endif
