#include "apps/runtime/app_runtime_start_context.h"

#include <nlohmann/json.hpp>

#include "apps/model/haptics_context.h"

namespace tovix::apps {
namespace {

// An app's storage operations: bytes are JSON texts; bytes that are not one
// JSON value are not written.
StorageContext storageContext(std::shared_ptr<AppLocalStorage> storage) {
  return {
      .readData = [storage](const std::string& key) { return storage->readData(key); },
      .writeData =
          [storage](const std::string& key, const std::string& bytes) {
            auto json = nlohmann::json::parse(bytes, nullptr, false);
            if (json.is_discarded()) return false;
            try {
              return storage->write(agents::AnyCodable::fromJson(std::move(json)), key);
            } catch (const std::exception&) {
              return false;
            }
          },
      .remove = [storage](const std::string& key) { return storage->remove(key); },
      .keys = [storage] { return storage->keys(); },
  };
}

}  // namespace

AppRuntimeContext AppRuntimeStartContext::appContext(AppParts parts, const platform::Clock& clock) const {
  auto mascot = mascotControl->context(parts.appId, std::move(parts.currentMascot));
  auto agent = parts.agentSource ? agentControl->context(*parts.agentSource, mascot) : AgentContext::noop();
  return {
      .mascot = std::move(mascot),
      .notifications = notificationControl->context(parts.appId),
      .connectors = connectors,
      .inputs = inputs,
      .interactions = interactions,
      .haptics = HapticsContext::through(controlPorts.hapticFeedbackChannel, clock, parts.appId),
      .surfaces = std::move(parts.surfaces),
      .control = appControlStateControl->context(parts.appId),
      .display = displayControl->context(parts.appId),
      .storage = storageContext(std::move(parts.storage)),
      .settings = std::move(parts.settings),
      .agent = std::move(agent),
  };
}

agents::AgentSource agentSourceOfApp(const std::string& appId) {
  return agents::agentSourceForAppId(appId).value_or(agents::AgentSource::unknown);
}

}  // namespace tovix::apps
