#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "diagnostics/analytics_properties.h"
#include "diagnostics/window_action.h"
#include "diagnostics/window_action_key.h"
#include "diagnostics/window_surface.h"

namespace tovix::diagnostics {

// The properties of the dashboard's three analytics events, so that every
// page speaks the same words: "desktop_window_action_clicked",
// "desktop_nav_section_viewed" and "desktop_settings_page_viewed".
struct WindowAnalytics {
  // Extra properties a page attaches. The values that reach an event are a
  // WindowSurface (sent as its raw value), a string, a bool, an integer and a
  // list of strings; a value of any other type is dropped with its key.
  using Extras = std::map<WindowActionKey, std::any>;

  static AnalyticsProperties sanitized(const Extras& extras);
  // "action" and "place" over the extras.
  static AnalyticsProperties clickProperties(WindowAction action, const std::string& place, const Extras& extras);
  // The extras over the new place's state, then "from_section", "to_section"
  // and "entrypoint" (a WindowAction's or a WindowEntrypoint's raw value).
  static AnalyticsProperties navProperties(const std::string& from, const std::string& to,
                                           const std::string& entrypoint, const Extras& placeState,
                                           const Extras& extras);
  // "from_page", "page" (the new tab, also over an extra "page") and
  // "entrypoint" over the extras.
  static AnalyticsProperties settingsPageProperties(const std::string& from, const std::string& to,
                                                    const std::string& entrypoint, const Extras& extras);
  // The user info of a navigation notification: "entrypoint" the action's raw
  // value, and "surface" only when one is given.
  static std::map<std::string, std::string> routeInfo(WindowAction action, std::optional<WindowSurface> surface);
};

}  // namespace tovix::diagnostics
