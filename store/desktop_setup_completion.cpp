#include "store/desktop_setup_completion.h"

namespace tovix::store {

platform::Task<bool> DesktopSetupCompletion::completeDesktopSetupIfAllowed(bool isSignedIn,
                                                                         std::optional<std::string> userId) {
  sequence_.check();
  if (!isSignedIn || !userId || userId->empty()) co_return false;
  if (!deps_.storage.storageTransitionState().isReady()) {
    const auto entry = lifetime_.entry();
    co_await deps_.storage.prepareAccountStorageAfterSignIn(*userId);
    if (!entry.enter() || !deps_.storage.storageTransitionState().isReady()) co_return false;
  }
  deps_.setupRecord.markCompleted(*userId);
  deps_.clearSetupAllowance();
  deps_.startRuntimeForCurrentSetupGate();
  ++revision_;
  revisionChanged_.emit();
  co_return true;
}

}  // namespace tovix::store
