#include "apps/builtin/app_menu_entry.h"

namespace tovix::apps {

AppMenuEntry AppMenuEntry::forApp(const TovixSystemApp& app) {
  AppMenuEntry entry{.appId = app.id(), .activation = activationFor(app)};
  if (app.hasActiveSession()) {
    entry.label = app.stopActionLabel();
    entry.icon = "stop.fill";
  } else {
    const auto info = app.displayInfo();
    entry.label = info.displayName;
    entry.icon = info.sfSymbol;
  }
  return entry;
}

AppMenuActivation AppMenuEntry::activationFor(const TovixSystemApp& app) {
  const auto id = app.id();
  if (id == "water" || id == "break") return AppMenuActivation::open;
  const auto asked = app.menuActivation();
  if (asked != AppMenuActivation::none) return asked;
  return hasBackgroundWork(app) ? AppMenuActivation::toggle : AppMenuActivation::settings;
}

}  // namespace tovix::apps
