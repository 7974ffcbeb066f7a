#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/interactions/interaction_request.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/uuid.h"

namespace tovix::control {

// Reads the plan files of plan approvals on a background queue and keeps
// what it read per request, so that InteractionRequest::planFileContent
// never touches the disk. Confined to `main`.
class PlanFileLoader {
 public:
  struct Environment {
    platform::WorkQueue& main;
    platform::WorkQueue& background;
    // The user's home folder.
    std::filesystem::path home;
    // The agents' configuration folders, the only places transcripts and
    // plans are read from; asked on `main` at every load, so accounts added
    // since count.
    std::function<std::vector<std::filesystem::path>()> configurationFolders;
  };

  static std::shared_ptr<PlanFileLoader> create(Environment environment);
  PlanFileLoader(const PlanFileLoader&) = delete;
  PlanFileLoader& operator=(const PlanFileLoader&) = delete;

  // Called on `main` with the request's id once its plan has been read
  // (found or not), so that views showing it refresh.
  std::function<void(const platform::Uuid& requestId)> onLoaded;

  // Starts reading the plan of a request that needs one from its files
  // (InteractionRequest::needsPlanFile); does nothing for other requests and
  // for one already loaded or loading.
  void load(const InteractionRequest& request);
  // The plan read for the request; nothing while it is loading, when it was
  // never loaded, or when no plan could be read.
  std::optional<std::string> plan(const platform::Uuid& requestId) const;
  // Drops what was read for the request, and a read still under way.
  void forget(const platform::Uuid& requestId);

 private:
  explicit PlanFileLoader(Environment environment);
  void finish(const platform::Uuid& requestId, std::optional<std::string> plan);

  Environment environment_;
  // One entry per request loading or loaded; empty until the read is done.
  std::map<platform::Uuid, std::optional<std::string>> plans_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::control
