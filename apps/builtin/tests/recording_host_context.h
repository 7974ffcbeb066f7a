#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/model/app_runtime_context.h"

namespace tovix::apps::testing {

// An app context whose mascot, haptics, surfaces and storage write down what
// the app asks of them. Ids are "request-1", "request-2", ... in request order.
class RecordingHostContext {
 public:
  struct Shown {
    std::string surfaceId;
    TovixAppSurfaceContext::Props props;
    std::optional<double> ttlSeconds;
    std::optional<std::string> dedupeKey;
  };

  RecordingHostContext();

  // Copies share this recorder, which must outlive them.
  const AppRuntimeContext& context() const { return context_; }

  // The inputs the active mascot accepts.
  std::set<std::string> supported;
  std::optional<mascot::MascotRuntimeSnapshot> mascot = mascot::MascotRuntimeSnapshot{.id = "pim"};
  // Answers of performShow: absent refuses the show.
  bool surfacesAccept = true;

  std::vector<MascotBehaviorRequest> behaviors;
  std::vector<MascotActionRequest> actions;
  std::vector<mascot::MascotInputTransaction> transactions;
  std::vector<std::string> clearedIds;
  // "<scoped key>" per clearBehaviorByKey.
  std::vector<std::string> clearedKeys;
  std::vector<std::string> haptics;
  std::vector<Shown> shown;
  std::vector<std::string> hidden;
  int surfaceClears = 0;
  std::map<std::string, std::string> storage;
  int storageReads = 0;

 private:
  std::string nextId();

  int requests_ = 0;
  AppRuntimeContext context_;
};

}  // namespace tovix::apps::testing
