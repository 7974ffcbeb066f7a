#include "apps/reminders/reminder_prompt_props.h"

#include <algorithm>
#include <cmath>

namespace tovix::apps {
namespace {

constexpr double kShortestDuration = 0.001;

std::optional<std::string> text(const agents::AnyCodable::Map& props, std::string_view key) {
  const auto it = props.find(key);
  if (it == props.end()) return std::nullopt;
  if (const auto value = it->second.stringValue()) return std::string(*value);
  return std::nullopt;
}

}  // namespace

ReminderPromptProps ReminderPromptProps::read(const agents::AnyCodable::Map& props) {
  ReminderPromptProps read;
  read.title = text(props, "title").value_or("");
  if (auto body = text(props, "body"); body && !body->empty()) read.body = std::move(body);
  if (auto label = text(props, "primaryLabel")) read.primaryLabel = std::move(*label);
  if (auto action = text(props, "primaryAction")) read.primaryAction = std::move(*action);
  auto secondaryLabel = text(props, "secondaryLabel");
  auto secondaryAction = text(props, "secondaryAction");
  if (secondaryLabel && secondaryAction)
    read.secondary = Secondary{std::move(*secondaryLabel), std::move(*secondaryAction)};
  read.actionsTrailing = text(props, "layout") == "actionsTrailing";
  if (const auto it = props.find("countdownSeconds"); it != props.end()) {
    if (const auto seconds = it->second.doubleValue(); seconds && *seconds > 0) read.countdownSeconds = seconds;
  }
  return read;
}

double countdownFraction(double duration, double elapsed) {
  const double remaining = duration - elapsed;
  if (std::isnan(remaining) || remaining < 0) return 0;
  if (duration >= kShortestDuration) return std::min(remaining / duration, 1.0);
  return std::clamp(remaining / kShortestDuration, 0.0, 1.0);
}

}  // namespace tovix::apps
