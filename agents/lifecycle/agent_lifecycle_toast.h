#pragma once

#include <optional>
#include <string>

#include "agents/claude_account_registry.h"
#include "control/notifications/notification_category.h"

namespace tovix::agents {

// A short notice shown when an agent finished its turn.
struct AgentLifecycleToast {
  std::string source;  // shown as the toast's plugin id
  std::string title;
  std::string body;
  control::NotificationCategory category = control::NotificationCategory::taskCompleted;
  std::string sessionId;
  double duration = 0;  // seconds on screen
  std::optional<ClaudeAccountRegistry::Badge> accountBadge;

  bool operator==(const AgentLifecycleToast&) const = default;
};

}  // namespace tovix::agents
