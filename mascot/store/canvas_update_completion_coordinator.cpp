#include "mascot/store/canvas_update_completion_coordinator.h"

#include <algorithm>

#include "platform/json_reader.h"

namespace tovix::mascot {

std::optional<MascotActivationCompletion> CanvasUpdateCompletionCoordinator::enqueue(
    const MascotActivationCompletion& completion, bool awaitingRuntimeCommit) {
  if (!awaitingRuntimeCommit) return completion;
  const bool alreadyWaiting = std::ranges::any_of(
      pending, [&](const Pending& entry) { return entry.expectedRuntimeIdentity == completion.runtime; });
  if (!alreadyWaiting) pending.push_back({completion, completion.runtime});
  return std::nullopt;
}

std::vector<MascotActivationCompletion> CanvasUpdateCompletionCoordinator::runtimeDidCommit(
    const MascotRuntimeVersionIdentity& committed) {
  std::vector<MascotActivationCompletion> released;
  std::erase_if(pending, [&](const Pending& entry) {
    if (entry.expectedRuntimeIdentity != committed) return false;
    released.push_back(entry.completion);
    return true;
  });
  return released;
}

nlohmann::json CanvasUpdateCompletionCoordinator::pendingJson() const {
  auto json = nlohmann::json::array();
  for (const auto& entry : pending) {
    json.push_back({{"completion", entry.completion.toJson()},
                    {"expectedRuntimeIdentity", entry.expectedRuntimeIdentity.toJson()}});
  }
  return json;
}

CanvasUpdateCompletionCoordinator CanvasUpdateCompletionCoordinator::fromPendingJson(const nlohmann::json& json) {
  CanvasUpdateCompletionCoordinator coordinator;
  if (!json.is_array()) return coordinator;
  for (const auto& entry : json) {
    try {
      const platform::JsonObjectReader reader(entry);
      coordinator.pending.push_back(
          {MascotActivationCompletion::fromJson(reader.required("completion", "an object")),
           MascotRuntimeVersionIdentity::fromJson(reader.required("expectedRuntimeIdentity", "an object"))});
    } catch (const platform::DecodingError&) {
      continue;
    }
  }
  return coordinator;
}

}  // namespace tovix::mascot
