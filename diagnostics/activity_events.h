#pragma once

#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"

namespace tovix::diagnostics {

// Which events show that the product was used, and which that a person did
// something, for the daily product and human activity signals.
struct ActivityEvents {
  // Agent events, permission requests shown, reminders, break and work sessions.
  static bool isProductActivity(AnalyticsEvent event);
  // A person's own doing: answering a request, opening a menu, a notification
  // or a page, and the like. Some events count only with some properties: the
  // dashboard's first page is not a visit, a passed connection test is not a
  // click, onboarding and debug changes of an app are not the user's, and of
  // work session events only starting, stopping, pausing, unpausing and
  // skipping a step count. A property that is not a string counts as absent.
  static bool isHumanActivity(AnalyticsEvent event, const AnalyticsProperties& properties);
};

}  // namespace tovix::diagnostics
