#pragma once

#include <string>

namespace tovix::diagnostics {

// What the app health store reads of an app registered with the apps runtime.
struct AppHealthRegisteredApp {
  std::string id;
  // The category of the updates and personality apps, which show no health.
  bool isSystemApp = false;
};

}  // namespace tovix::diagnostics
