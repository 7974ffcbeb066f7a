#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "mascot/store/mascot_activation_completion.h"

namespace tovix::mascot {

// The canvas-update announcements held back until the overlay really runs the
// runtime they announce.
struct CanvasUpdateCompletionCoordinator {
  struct Pending {
    MascotActivationCompletion completion;
    MascotRuntimeVersionIdentity expectedRuntimeIdentity;

    bool operator==(const Pending&) const = default;
  };

  std::vector<Pending> pending;

  // Without `awaitingRuntimeCommit` the completion is ready now and comes
  // back. Otherwise it waits for its own runtime (once per identity) and
  // nothing comes back.
  std::optional<MascotActivationCompletion> enqueue(const MascotActivationCompletion& completion,
                                                    bool awaitingRuntimeCommit);
  // Removes and returns, in queue order, the completions waiting for exactly `committed`.
  std::vector<MascotActivationCompletion> runtimeDidCommit(const MascotRuntimeVersionIdentity& committed);

  // An array of {"completion", "expectedRuntimeIdentity"} objects.
  nlohmann::json pendingJson() const;
  // Reads such an array entry by entry; an entry that does not decode is
  // dropped, and anything but an array is an empty queue.
  static CanvasUpdateCompletionCoordinator fromPendingJson(const nlohmann::json& json);
};

}  // namespace tovix::mascot
