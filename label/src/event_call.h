// SPDX-License-Identifier: MIT
// Calls an event handler through a copy of it, so that the handler may
// clear or replace its own event, or delete the label that holds it, while
// it runs: the closure that runs is the copy, which lives until the call
// returns.
#pragma once

#include <utility>

namespace kx::detail {

template <typename TEvent, typename... TArgs>
void CallHandler(const TEvent& Event, TArgs&&... Args) {
  if (!Event) return;
  const TEvent Handler = Event;
  Handler(std::forward<TArgs>(Args)...);
}

}  // namespace kx::detail
