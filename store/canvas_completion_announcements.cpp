#include "store/canvas_completion_announcements.h"

#include "platform/log.h"

namespace tovix::store {

std::string CanvasCompletionAnnouncements::versionKey(const platform::Uuid& mascotId) {
  return "tovix.assistant.mascot-ready." + mascotId.text();
}

std::string CanvasCompletionAnnouncements::identityKey(const platform::Uuid& mascotId) {
  return "tovix.assistant.mascot-ready-identity.v2." + mascotId.text();
}

bool CanvasCompletionAnnouncements::hasAnnounced(const mascot::MascotActivationCompletion& completion) const {
  const auto& runtime = completion.runtime;
  const auto announcedVersion = defaults_.integer(versionKey(runtime.mascotId));
  const auto announcedIdentity = defaults_.string(identityKey(runtime.mascotId));
  if (!announcedIdentity) return announcedVersion >= runtime.resourceVersionNumber;
  if (runtime.resourceVersionNumber != announcedVersion) return runtime.resourceVersionNumber < announcedVersion;
  return *announcedIdentity == completion.presentationId();
}

void CanvasCompletionAnnouncements::markAnnounced(const mascot::MascotActivationCompletion& completion) {
  defaults_.set(versionKey(completion.runtime.mascotId), completion.runtime.resourceVersionNumber);
  defaults_.set(identityKey(completion.runtime.mascotId), completion.presentationId());
}

mascot::CanvasUpdateCompletionCoordinator CanvasCompletionAnnouncements::loadPending() const {
  const auto data = defaults_.data(kPendingKey);
  if (!data) return {};
  const auto json = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
  return mascot::CanvasUpdateCompletionCoordinator::fromPendingJson(json);
}

void CanvasCompletionAnnouncements::persistPending(const mascot::CanvasUpdateCompletionCoordinator& coordinator) {
  if (coordinator.pending.empty()) {
    defaults_.remove(kPendingKey);
    return;
  }
  std::string text;
  try {
    text = coordinator.pendingJson().dump();
  } catch (const nlohmann::json::type_error& error) {
    platform::logLine("MascotStore", std::string("could not encode pending canvas completions: ") + error.what());
    return;
  }
  defaults_.set(kPendingKey, platform::Bytes(text.begin(), text.end()));
}

}  // namespace tovix::store
