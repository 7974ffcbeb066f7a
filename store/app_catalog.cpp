#include "store/app_catalog.h"

#include <algorithm>
#include <cmath>

#include "apps/builtin/app_menu_entry.h"
#include "apps/runtime/app_runtime_manager.h"

namespace tovix::store {

namespace {

using apps::AppCategory;
using apps::AppMenuActivation;
using diagnostics::AnalyticsEvent;
using overlay::AppMenuItem;
using platform::DefaultsValue;

DefaultsValue idList(const std::set<std::string>& ids) { return DefaultsValue::Array(ids.begin(), ids.end()); }

std::size_t menuPosition(const std::string& appId) {
  const auto& order = AppCatalog::menuOrder();
  return static_cast<std::size_t>(std::ranges::find(order, appId) - order.begin());
}

}  // namespace

AppCatalogError::AppCatalogError(const std::string& appId)
    : std::runtime_error("App '" + appId + "' is part of Tovix and cannot be removed."), appId_(appId) {}

const std::vector<std::string>& AppCatalog::menuOrder() {
  static const std::vector<std::string> order{"work-with-me", "water", "break", "reminders", "music"};
  return order;
}

AppCatalog::AppCatalog(Dependencies dependencies) : dependencies_(std::move(dependencies)) {
  preferences_.loadAppPreferences(dependencies_.appDefaults);
}

std::shared_ptr<apps::TovixSystemApp> AppCatalog::registeredApp(const std::string& appId) const {
  const auto* manager = dependencies_.runtimeManager();
  if (!manager) return nullptr;
  for (const auto& app : manager->registeredApps())
    if (app->id() == appId) return app;
  return nullptr;
}

bool AppCatalog::isPaused(const std::string& appId) const {
  sequence_.check();
  if (dashboard::DesktopSetupGate::onboardingDeveloperAppIds().contains(appId) &&
      dependencies_.setupGate().requiresSetup())
    return !dependencies_.setupAllowedDeveloperAppIds().contains(appId);
  return preferences_.pausedAppIds.contains(appId);
}

bool AppCatalog::isAppAdded(const std::string& appId) const {
  sequence_.check();
  const auto app = registeredApp(appId);
  if (!app) return false;
  return app->appCategory() == AppCategory::core || !preferences_.removedCatalogAppIds.contains(appId);
}

bool AppCatalog::canRemoveAppFromApps(const std::string& appId) const {
  sequence_.check();
  const auto app = registeredApp(appId);
  return app && (app->appCategory() == AppCategory::agents || app->appCategory() == AppCategory::companions);
}

void AppCatalog::addCatalogApp(const std::string& appId, const std::string& source) {
  sequence_.check();
  if (!registeredApp(appId)) return;
  if (preferences_.removedCatalogAppIds.erase(appId) > 0) {
    persistRemovedCatalogAppIds();
    changed_.emit();
  }
  resumeSystemApp(appId, source);
}

void AppCatalog::removeAppFromApps(const std::string& appId, const std::string& source) {
  sequence_.check();
  if (!canRemoveAppFromApps(appId)) throw AppCatalogError(appId);
  const bool inserted = preferences_.removedCatalogAppIds.insert(appId).second;
  persistRemovedCatalogAppIds();
  if (inserted) changed_.emit();
  pauseSystemApp(appId, source);
}

void AppCatalog::persistRemovedCatalogAppIds() {
  sequence_.check();
  dependencies_.appDefaults.set(AppCatalogPreferences::kRemovedCatalogAppIdsKey,
                                idList(preferences_.removedCatalogAppIds));
}

void AppCatalog::persistPausedAppIds() {
  dependencies_.appDefaults.set(AppCatalogPreferences::kPausedAppIdsKey, idList(preferences_.pausedAppIds));
  changed_.emit();
}

void AppCatalog::pauseSystemApp(const std::string& appId, const std::string& source) {
  sequence_.check();
  const bool newlyPaused = preferences_.pausedAppIds.insert(appId).second;
  if (newlyPaused) persistPausedAppIds();
  if (auto* manager = dependencies_.runtimeManager()) manager->pauseApp(appId);
  dependencies_.clearActiveAgentState(appId);
  if (newlyPaused)
    dependencies_.analytics.track(AnalyticsEvent::appLifecycleChanged,
                                  {{"app_id", appId}, {"active", false}, {"source", source}});
}

void AppCatalog::resumeSystemApp(const std::string& appId, const std::string& source) {
  sequence_.check();
  const bool wasPaused = preferences_.pausedAppIds.erase(appId) > 0;
  if (wasPaused) persistPausedAppIds();
  if (auto* manager = dependencies_.runtimeManager()) manager->resumeApp(appId);
  if (wasPaused)
    dependencies_.analytics.track(AnalyticsEvent::appLifecycleChanged,
                                  {{"app_id", appId}, {"active", true}, {"source", source}});
}

bool AppCatalog::isMenuEligible(const std::string& appId) const {
  sequence_.check();
  const auto app = registeredApp(appId);
  if (!app) return false;
  return app->menuActivation() == AppMenuActivation::open || menuPosition(appId) < menuOrder().size();
}

bool AppCatalog::isAppInMenu(const std::string& appId) const {
  sequence_.check();
  if (!isMenuEligible(appId) || isPaused(appId)) return false;
  if (const auto found = preferences_.menuVisibilityOverrides.find(appId);
      found != preferences_.menuVisibilityOverrides.end())
    return found->second;
  return registeredApp(appId)->menuActivation() == AppMenuActivation::open;
}

void AppCatalog::setAppInMenu(const std::string& appId, bool visible, const std::string& source) {
  sequence_.check();
  if (!isMenuEligible(appId)) return;
  const bool before = isAppInMenu(appId);
  auto& overrides = preferences_.menuVisibilityOverrides;
  const bool overrideChanged = !overrides.contains(appId) || overrides[appId] != visible;
  overrides[appId] = visible;
  DefaultsValue::Dictionary stored;
  for (const auto& [id, shown] : overrides) stored.emplace(id, shown);
  dependencies_.appDefaults.set(AppCatalogPreferences::kMenuVisibilityOverridesKey, std::move(stored));
  if (overrideChanged) changed_.emit();
  if (isAppInMenu(appId) != before)
    dependencies_.analytics.track(AnalyticsEvent::appMenuVisibilityChanged,
                                  {{"app_id", appId}, {"visible_in_menu", visible}, {"source", source}});
}

bool AppCatalog::hasActiveSession(const std::string& appId) const {
  sequence_.check();
  const auto app = registeredApp(appId);
  return app && app->hasActiveSession();
}

std::vector<AppMenuItem> AppCatalog::buildAppMenuItems() const {
  sequence_.check();
  std::vector<std::shared_ptr<apps::TovixSystemApp>> chips;
  if (const auto* manager = dependencies_.runtimeManager()) {
    std::ranges::copy_if(manager->registeredApps(), std::back_inserter(chips),
                         [this](const auto& app) { return isAppInMenu(app->id()); });
  }
  std::ranges::stable_sort(chips, [](const auto& left, const auto& right) {
    const auto leftId = left->id();
    const auto rightId = right->id();
    return std::pair(menuPosition(leftId), leftId) < std::pair(menuPosition(rightId), rightId);
  });

  std::vector<AppMenuItem> items;
  if (dependencies_.availableUpdateVersion) {
    if (auto version = dependencies_.availableUpdateVersion(); version && !version->empty())
      items.push_back({AppMenuItem::UpdateApp{std::move(*version)}});
  }
  for (const auto& app : chips) {
    auto entry = apps::AppMenuEntry::forApp(*app);
    items.push_back({AppMenuItem::App{.appId = std::move(entry.appId),
                                      .activation = entry.activation,
                                      .title = std::move(entry.label),
                                      .sfSymbol = std::move(entry.icon)}});
  }
  items.push_back({AppMenuItem::ChangeMascot{}});
  items.push_back({AppMenuItem::Sessions{}});
  items.push_back({AppMenuItem::Settings{}});
  return items;
}

std::optional<std::int64_t> AppCatalog::everydaySetting(const std::string& appId, const std::string& name) const {
  sequence_.check();
  const auto app = registeredApp(appId);
  if (!app) return std::nullopt;
  const auto& settings = app->manifest().settings;
  const auto schema = settings.find(name);
  if (schema == settings.end()) return std::nullopt;
  const double rounded = std::round(dependencies_.appSettings.settingNumber(appId, name, schema->second));
  // 2^63: the first value past the largest 64-bit integer.
  constexpr double kLimit = 9223372036854775808.0;
  if (!std::isfinite(rounded) || rounded < -kLimit || rounded >= kLimit) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

}  // namespace tovix::store
