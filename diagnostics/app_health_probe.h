#pragma once

#include <string>

#include "diagnostics/app_health_snapshot.h"

namespace tovix::diagnostics {

// Checks how far one coding agent is set up to reach Tovix.
class AppHealthProbe {
 public:
  virtual ~AppHealthProbe() = default;

  // The id of the app it checks; distinct among the store's probes.
  virtual const std::string& appId() const = 0;

  // Called on a background queue; may block on files and programs. Returns a
  // snapshot for appId(). A probe is not expected to throw; the store
  // reports one that does as failed.
  virtual AppHealthSnapshot snapshot(AppHealthRefreshReason reason) = 0;
};

}  // namespace tovix::diagnostics
