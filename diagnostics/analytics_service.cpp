#include "diagnostics/analytics_service.h"

#include "platform/files.h"
#include "platform/json_dates.h"
#include "platform/text.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

namespace {

constexpr std::size_t kMaxDeviceIdFileBytes = 4096;

}  // namespace

AnalyticsService::AnalyticsService(Dependencies dependencies)
    : appDefaults_(dependencies.appDefaults),
      sink_(dependencies.sink),
      main_(dependencies.main),
      clock_(dependencies.clock),
      device_(std::move(dependencies.device)),
      hasVisibleDashboardWindow_(std::move(dependencies.hasVisibleDashboardWindow)),
      deviceIdFile_(dependencies.paths.tovixHome() / "device-id"),
      scrubber_(dependencies.paths.home()),
      sessionId_(platform::Uuid::random().text()),
      sessionStart_(clock_.now()),
      lastUsageHeartbeatAt_(sessionStart_),
      mascotVisibility_({.main = main_,
                         .clock = clock_,
                         .isAppActive = [this] { return isActive(); },
                         .report = [this](const AnalyticsProperties& window) { reportMascotVisibility(window); }}) {}

AnalyticsService::~AnalyticsService() {
  if (usageHeartbeatTimer_) usageHeartbeatTimer_->cancel();
}

bool AnalyticsService::isEnabled() const { return appDefaults_.boolValue(optInKey); }

void AnalyticsService::start() {
  sequence_.check();
  if (started_) return;
  started_ = true;
  deviceId_ = loadOrCreateDeviceId();
  if (!isEnabled()) return;
  configureAnalyticsClientIfNeeded();
  applyStoredUser();
  startLaunchSignalsIfNeeded();
}

std::string AnalyticsService::loadOrCreateDeviceId() const {
  std::error_code error;
  if (const auto text = platform::readFile(deviceIdFile_, kMaxDeviceIdFileBytes, error)) {
    const auto id = platform::trimWhitespaceAndNewlines(*text);
    if (!id.empty()) return std::string(id);
  }
  // A failed write costs only the next run's id; this run keeps the new one.
  auto id = platform::Uuid::random().text();
  platform::writeFileAtomically(deviceIdFile_, id, {.mode = 0600, .createPrivateFolder = true});
  return id;
}

void AnalyticsService::configureAnalyticsClientIfNeeded() {
  if (sdkConfigured_) return;
  sdkConfigured_ = true;
  // The anonymous identity is the device id, when it has the form of one.
  sink_.setUp(platform::Uuid::parse(deviceId_) ? deviceId_ : platform::Uuid::random().text());
}

void AnalyticsService::applyStoredUser() {
  if (const auto user = loadStoredUser()) {
    applyLinkedUser(*user);
    return;
  }
  linkedUser_.reset();
  sink_.registerProperties(baseEventProperties());
}

void AnalyticsService::startLaunchSignalsIfNeeded() {
  if (launchSignalsStarted_) return;
  launchSignalsStarted_ = true;
  startUsageHeartbeatTimer();
  detectAppUpdate();
}

std::optional<AnalyticsService::LinkedUser> AnalyticsService::loadStoredUser() const {
  auto id = appDefaults_.string(userIdKey);
  if (!id || id->empty()) return std::nullopt;
  return scrubbed({std::move(*id), appDefaults_.string(userEmailKey), appDefaults_.string(userNameKey)});
}

AnalyticsService::LinkedUser AnalyticsService::scrubbed(LinkedUser user) const {
  if (user.email) user.email = scrubber_.text(*user.email);
  if (user.name) user.name = scrubber_.text(*user.name);
  return user;
}

void AnalyticsService::applyLinkedUser(const LinkedUser& user) {
  linkedUser_ = user;
  if (const auto current = sink_.distinctId(); !current.empty() && current != user.id) sink_.reset();
  sink_.registerProperties(identityEventProperties(user));
  sink_.identify(user.id, personProperties(user));
}

void AnalyticsService::detectAppUpdate() {
  const auto& current = device_.appVersion;
  if (const auto previous = appDefaults_.string(lastSeenVersionKey); previous && *previous != current) {
    track(AnalyticsEvent::updateInstalled, {{"from_version", *previous}, {"to_version", current}});
  }
  appDefaults_.set(lastSeenVersionKey, current);
}

void AnalyticsService::track(AnalyticsEvent event, const AnalyticsProperties& properties) {
  sequence_.check();
  start();
  if (!isEnabled()) return;
  // The opt-in may have been switched on without setEnabled.
  configureAnalyticsClientIfNeeded();
  sink_.capture(rawValue(event), eventProperties(properties));
  trackDailyEngagementIfNeeded(event, properties, clock_.now());
}

void AnalyticsService::captureDirectly(AnalyticsEvent event, const AnalyticsProperties& properties) {
  sink_.capture(rawValue(event), eventProperties(properties));
}

void AnalyticsService::setEnabled(bool enabled, bool trackPreferenceChange) {
  sequence_.check();
  if (!enabled) {
    stopMascotVisibility("analytics_disabled", clock_.now());
    if (trackPreferenceChange) {
      start();
      if (sdkConfigured_) {
        captureDirectly(AnalyticsEvent::analyticsOptedOut, AnalyticsProperties::object());
        sink_.flush();
      }
    }
    appDefaults_.set(optInKey, false);
    sink_.optOut();
    return;
  }
  appDefaults_.set(optInKey, true);
  if (started_) {
    configureAnalyticsClientIfNeeded();
    applyStoredUser();
    startLaunchSignalsIfNeeded();
  } else {
    start();
  }
  if (sdkConfigured_) sink_.optIn();
  if (trackPreferenceChange) track(AnalyticsEvent::analyticsOptedIn);
}

void AnalyticsService::linkUser(const std::string& id, const std::optional<std::string>& email,
                                const std::optional<std::string>& name) {
  sequence_.check();
  start();
  if (isEnabled()) applyLinkedUser(scrubbed({id, email, name}));
}

void AnalyticsService::unlinkUser() {
  sequence_.check();
  if (!started_ || !isEnabled()) return;
  sink_.reset();
  linkedUser_.reset();
  sink_.registerProperties(baseEventProperties());
}

void AnalyticsService::setSelectedMascot(const std::optional<MascotAnalyticsIdentity>& mascot) {
  sequence_.check();
  selectedMascot_ = normalizedMascotIdentity(mascot);
}

std::optional<MascotAnalyticsIdentity> AnalyticsService::normalizedMascotIdentity(
    const std::optional<MascotAnalyticsIdentity>& mascot) const {
  auto normalized = MascotAnalyticsIdentity::normalized(mascot);
  if (!normalized) return std::nullopt;
  normalized->name = scrubber_.text(normalized->name);
  if (normalized->listingId) normalized->listingId = scrubber_.text(*normalized->listingId);
  return normalized;
}

AnalyticsProperties AnalyticsService::eventProperties(const AnalyticsProperties& properties) const {
  auto merged = linkedUser_ ? identityEventProperties(*linkedUser_) : baseEventProperties();
  if (properties.is_object()) merged.update(scrubber_.properties(properties));
  return merged;
}

AnalyticsProperties AnalyticsService::baseEventProperties() const {
  AnalyticsProperties properties = {
      {"device", "linux_desktop"},
      {"device_id", deviceId_},
      {"analytics_schema_version", 2},
      {"analytics_environment", "production"},
  };
  properties.update(mascotIdentityEventProperties(selectedMascot_, playbackMascot_));
  return properties;
}

AnalyticsProperties AnalyticsService::identityEventProperties(const LinkedUser& user) const {
  auto properties = baseEventProperties();
  properties["user_id"] = user.id;
  if (user.email && !user.email->empty()) properties["email"] = *user.email;
  return properties;
}

AnalyticsProperties AnalyticsService::deviceProperties() const {
  return {
      {"device", "linux_desktop"},         {"device_id", deviceId_},
      {"app_version", device_.appVersion}, {"build_number", device_.buildNumber},
      {"os_version", device_.osVersion},   {"os_major", device_.osMajor},
      {"locale", device_.locale},          {"arch", device_.arch},
  };
}

AnalyticsProperties AnalyticsService::personProperties(const LinkedUser& user) const {
  auto properties = deviceProperties();
  properties["user_id"] = user.id;
  properties["paired_at"] = platform::formatIso8601(clock_.now());
  if (user.email && !user.email->empty()) properties["email"] = *user.email;
  if (user.name && !user.name->empty()) properties["name"] = *user.name;
  return properties;
}

}  // namespace tovix::diagnostics
