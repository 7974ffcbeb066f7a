#include "platform/task.h"

#include "platform/cancellation.h"
#include "platform/log.h"

namespace tovix::platform::detail {

void reportDetachedFailure(std::exception_ptr error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const CancelledError&) {
    // A cancelled task ending early is the normal way of cancelling.
  } catch (const std::exception& failure) {
    logLine("Task", std::string("task ended with an error nobody awaited: ") + failure.what());
  } catch (...) {
    logLine("Task", "task ended with an unknown error nobody awaited");
  }
}

}  // namespace tovix::platform::detail
