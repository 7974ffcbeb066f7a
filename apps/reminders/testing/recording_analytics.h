#pragma once

#include <utility>
#include <vector>

#include "apps/reminders/reminder_prompt_session.h"

namespace tovix::apps::testing {

// The analytics events an app sent, in order.
class RecordingAnalytics {
 public:
  ReminderPromptSession::Track track() {
    return [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
      sent.emplace_back(event, properties);
    };
  }
  // The properties of each event of one kind.
  std::vector<diagnostics::AnalyticsProperties> of(diagnostics::AnalyticsEvent event) const {
    std::vector<diagnostics::AnalyticsProperties> matching;
    for (const auto& [e, properties] : sent) {
      if (e == event) matching.push_back(properties);
    }
    return matching;
  }

  std::vector<std::pair<diagnostics::AnalyticsEvent, diagnostics::AnalyticsProperties>> sent;
};

}  // namespace tovix::apps::testing
