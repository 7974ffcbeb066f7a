#pragma once

#include <cstdint>
#include <string>

#include "mascot/library/owned_mascot_install_result.h"
#include "platform/task.h"

namespace tovix::mascot {

// The signed-in account's owned and web-editor mascots, fetched from the web
// service and installed into the mascot store on demand. Main thread only.
class OwnedMascotLibrary {
 public:
  enum class RefreshReason : std::uint8_t { launch, signIn, windowFocus, refreshButton, preparingRetry };

  virtual ~OwnedMascotLibrary() = default;

  // Fetches the account's owned mascots; concurrent refreshes share one fetch.
  virtual platform::Task<void> refresh(RefreshReason reason) = 0;
  // Claims the owner-mascot check: false while one runs, and for a window
  // focus when the last one began under 60 seconds ago. The claimer ends it
  // with endOwnerCheck().
  virtual bool beginOwnerCheck(RefreshReason reason) = 0;
  virtual void endOwnerCheck() = 0;
  // Installs the owned mascot `resourceId` into the mascot store.
  virtual platform::Task<OwnedMascotInstallResult> install(std::string resourceId) = 0;
};

}  // namespace tovix::mascot
