#pragma once
/// The standard coroutine types. The browser build's C++ library still keeps them under
/// std::experimental (its compiler looks for them there too); elsewhere this is <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
