#pragma once

#include <functional>
#include <utility>

namespace plat {

// Runs one event handler. A fault inside it (conversion, input/output,
// floating point, or anything else thrown) stops the command and is shown in
// the default error box; nothing escapes into Qt's event loop. Returns false
// when the handler stopped on a fault.
bool guard(const std::function<void()>& handler) noexcept;

// The handler wrapped for a signal connection: connect(b, &QPushButton::clicked,
// plat::guarded([this] { BtClick(); }));
template <class F>
auto guarded(F handler) {
  return [handler = std::move(handler)](auto&&...) { guard(handler); };
}

}  // namespace plat
