// What the page's older C++ library lacks of C++20, made from the compiler's
// own built-ins. Included ahead of every source of the page's build only.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
