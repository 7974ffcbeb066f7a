#include "store/active_mascot_selection.h"

#include <algorithm>

#include "platform/log.h"
#include "store/active_mascot_input_projector.h"

namespace tovix::store {

namespace {

std::string quotedOrNil(const std::optional<std::string>& text) {
  if (!text || text->empty()) return "nil";
  std::string quoted = "\"";
  for (const char c : *text) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The configuration's name; none when it has no textual one.
std::optional<std::string> configName(const nlohmann::json& config) {
  const auto found = config.is_object() ? config.find("name") : config.end();
  if (found == config.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::string origin(const mascot::SavedMascot& mascot) {
  if (mascot.isMarketplaceMascot()) return "marketplace";
  if (mascot.templateSlug && mascot.templateSlug->starts_with("dev:")) return "dev";
  return "local";
}

}  // namespace

ActiveMascotSelection::ActiveMascotSelection(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::string ActiveMascotSelection::storageKey(const std::string& userId) {
  return std::string(kUnscopedKey) + "." + userId;
}

std::optional<platform::Uuid> ActiveMascotSelection::loadStoredActiveMascotId(platform::Defaults& defaults,
                                                                              const std::string& userId) {
  const auto key = storageKey(userId);
  if (const auto stored = defaults.string(key)) {
    if (const auto id = platform::Uuid::parse(*stored)) return id;
  }
  const auto legacy = defaults.string(kUnscopedKey);
  if (!legacy) return std::nullopt;
  const auto id = platform::Uuid::parse(*legacy);
  if (!id) return std::nullopt;
  defaults.set(key, id->text());
  defaults.remove(kUnscopedKey);
  return id;
}

std::string ActiveMascotSelection::activeMascotLogSummary(const mascot::SavedMascot* mascot,
                                                          const std::optional<platform::Uuid>& fallbackId) {
  if (mascot) {
    return "{id=" + mascot->id.text() + ", name=" + quotedOrNil(mascot->name) +
           ", listing_id=" + quotedOrNil(mascot->listingId) + ", slug=" + quotedOrNil(mascot->templateSlug) +
           ", origin=" + origin(*mascot) + "}";
  }
  if (fallbackId) return "{id=" + fallbackId->text() + ", missing=true}";
  return "nil";
}

std::string ActiveMascotSelection::activeMascotLogSummary(const std::optional<platform::Uuid>& id) const {
  if (!id) return "nil";
  return activeMascotLogSummary(deps_.library.mascot(*id), id);
}

void ActiveMascotSelection::setActiveMascotId(const std::optional<platform::Uuid>& id) {
  sequence_.check();
  const auto previous = activeMascotId_;
  if (previous != id) {
    platform::consoleLine("Active mascot changed: previous=" + activeMascotLogSummary(previous) +
                          " current=" + activeMascotLogSummary(id));
  }
  activeMascotId_ = id;
  persist();
  changed_.emit();
  updateAnalyticsSelectedMascot(id);
  publishActiveMascotIdentity(previous, id);
}

void ActiveMascotSelection::persist() {
  const auto userId = deps_.accountUserId();
  const auto key = userId && !userId->empty() ? storageKey(*userId) : std::string(kUnscopedKey);
  if (activeMascotId_) {
    deps_.defaults.set(key, activeMascotId_->text());
  } else {
    deps_.defaults.remove(key);
  }
}

void ActiveMascotSelection::updateAnalyticsSelectedMascot(const std::optional<platform::Uuid>& id) {
  sequence_.check();
  const auto* mascot = id ? deps_.library.mascot(*id) : nullptr;
  if (!mascot) {
    deps_.setSelectedMascot(std::nullopt);
    return;
  }
  deps_.setSelectedMascot(
      diagnostics::MascotAnalyticsIdentity{.name = mascot->name, .id = mascot->id, .listingId = mascot->listingId});
}

std::optional<ActiveMascotInputIdentity> ActiveMascotSelection::activeMascotIdentity(
    const std::optional<platform::Uuid>& id) const {
  if (!id) return std::nullopt;
  const auto* mascot = deps_.library.mascot(*id);
  return mascot ? ActiveMascotInputIdentity::of(*mascot) : ActiveMascotInputIdentity{};
}

void ActiveMascotSelection::publishActiveMascotIdentity(const std::optional<platform::Uuid>& previous,
                                                        const std::optional<platform::Uuid>& current) {
  sequence_.check();
  if (!deps_.bus) return;
  // A mascot uninstalled meanwhile is no longer in the library: what was last
  // published for it is set back instead.
  const bool previousInstalled = previous && deps_.library.mascot(*previous);
  const auto previousIdentity = previousInstalled ? activeMascotIdentity(previous) : lastPublishedActiveMascotIdentity_;
  const auto currentIdentity = activeMascotIdentity(current);
  ActiveMascotInputProjector::publish(previousIdentity, currentIdentity, *deps_.bus, deps_.clock.now());
  lastPublishedActiveMascotIdentity_ = currentIdentity;
}

const mascot::SavedMascot* ActiveMascotSelection::preferredAllowedMascotForActivation() const {
  sequence_.check();
  const auto& mascots = deps_.library.mascots();
  const auto isBuiltIn = [](const mascot::SavedMascot& mascot) {
    return mascot.isAdmitted() && ActiveMascotInputIdentity::of(mascot).isBuiltIn();
  };
  auto found = std::ranges::find_if(mascots, isBuiltIn);
  if (found == mascots.end()) found = std::ranges::find_if(mascots, &mascot::SavedMascot::isAdmitted);
  return found == mascots.end() ? nullptr : &*found;
}

std::optional<diagnostics::MascotAnalyticsIdentity> ActiveMascotSelection::persistentMascotAnalyticsIdentity(
    const nlohmann::json& config) const {
  sequence_.check();
  const auto* mascot = activeMascotId_ ? deps_.library.mascot(*activeMascotId_) : nullptr;
  const auto savedName = mascot ? configName(mascot->config) : std::nullopt;
  if (!savedName || savedName != configName(config)) return std::nullopt;
  return diagnostics::MascotAnalyticsIdentity{.name = mascot->name, .id = mascot->id, .listingId = mascot->listingId};
}

void ActiveMascotSelection::syncActiveMascotIdentity(const std::optional<nlohmann::json>& visibleConfig) {
  sequence_.check();
  updateAnalyticsSelectedMascot(activeMascotId_);
  const auto identity = visibleConfig ? persistentMascotAnalyticsIdentity(*visibleConfig) : std::nullopt;
  if (!visibleConfig || identity) {
    deps_.setVisibleMascot(identity);
    publishActiveMascotIdentity(std::nullopt, activeMascotId_);
    return;
  }
  // The overlay shows a mascot other than the active one, known by its name only.
  const auto name = configName(*visibleConfig).value_or("");
  deps_.setVisibleMascot(diagnostics::MascotAnalyticsIdentity{.name = name});
  if (!deps_.bus) return;
  const ActiveMascotInputIdentity visible{.visibleName = name};
  ActiveMascotInputProjector::publish(lastPublishedActiveMascotIdentity_, visible, *deps_.bus, deps_.clock.now());
  lastPublishedActiveMascotIdentity_ = visible;
}

}  // namespace tovix::store
