#include "platform/widgets/Guard.h"

#include <new>

#include "platform/core/Errors.h"
#include "platform/widgets/Dialogs.h"

namespace plat {

bool guard(const std::function<void()>& handler) noexcept {
  try {
    try {
      handler();
      return true;
    } catch (const Error& e) {
      showError(e.message());
    } catch (const std::bad_alloc&) {
      showError(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
      showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
      showError(QStringLiteral("Unexpected error"));
    }
  } catch (...) {
    // The error box itself failed; there is nothing left to tell the user with.
  }
  return false;
}

}  // namespace plat
