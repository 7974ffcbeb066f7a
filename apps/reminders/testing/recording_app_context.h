#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/model/app_runtime_context.h"

namespace tovix::apps::testing {

// One mascot request as an app made it; `key` in its scoped form.
struct MascotRequestRecord {
  std::string name;
  double priority = 0;
  mascot::MascotInputMode mode = mascot::MascotInputMode::background;
  mascot::MascotRoutingPolicy routing;
  mascot::MascotInputLifetime lifetime = mascot::MascotInputLifetime::pulse;
  std::optional<double> ttlSeconds;
  std::string key;
};

struct ShownSurface {
  std::string surfaceId;
  TovixAppSurfaceContext::Props props;
  std::optional<double> ttlSeconds;
  std::optional<std::string> dedupeKey;
};

// The mascot and surface operations of an app's context, recorded. Requests
// under one key replace each other as the arbiter's do, so `held` is what the
// mascot is asked for now. Must outlive the contexts it hands out.
class RecordingAppContext {
 public:
  explicit RecordingAppContext(std::string appId) : appId_(std::move(appId)) {}

  AppRuntimeContext context();

  // The input names the current mascot plays.
  std::set<std::string> supported;
  // Live requests by scoped key.
  std::map<std::string, MascotRequestRecord> held;
  std::vector<MascotRequestRecord> requests;
  std::vector<std::string> clearedKeys;
  std::vector<ShownSurface> shows;
  std::vector<ShownSurface> spawns;
  std::vector<std::string> hides;
  int clears = 0;
  // The surface on screen, when one is.
  std::optional<std::string> visibleSurface;
  // What the app's settings read; a name not listed reads 0.
  std::map<std::string, double> settings;

 private:
  void record(MascotRequestRecord request);

  std::string appId_;
};

}  // namespace tovix::apps::testing
