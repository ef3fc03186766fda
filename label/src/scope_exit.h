// SPDX-License-Identifier: MIT
// Runs a cleanup when the scope ends, also by an exception: used to reset
// guard flags the way a protected block would.
#pragma once

#include <utility>

namespace kx::detail {

template <typename F>
class TScopeExit {
 public:
  explicit TScopeExit(F Fn) : FFn(std::move(Fn)) {}
  ~TScopeExit() { FFn(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FFn;
};

}  // namespace kx::detail
