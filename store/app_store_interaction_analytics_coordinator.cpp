#include "store/app_store_interaction_analytics_coordinator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "agents/agent_source.h"
#include "control/interactions/interaction_ending.h"
#include "diagnostics/analytics_properties.h"

namespace tovix::store {
namespace {

using control::InteractionEnding;
using control::InteractionResolutionKind;
using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;
using Origin = AppStoreInteractionAnalyticsCoordinator::ResponseOrigin;

constexpr std::string_view kPlanTool = "ExitPlanMode";

// The Grok Build tool names reported as they are; any other is "tool".
bool isGrokBuildClosedToolName(std::string_view name) {
  static const std::set<std::string_view> names{"read",        "edit",    "delete",          "move",
                                                "search",      "execute", "think",           "fetch",
                                                "switch_mode", "other",   "AskUserQuestion", "ExitPlanMode"};
  return names.contains(name);
}

std::string analyticsToolName(const std::optional<std::string>& toolName, const std::optional<std::string>& source) {
  if (!toolName || toolName->empty()) return "unknown";
  std::string lower = *toolName;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.starts_with("mcp__")) return "mcp";
  if (agents::agentSourceFromRawSource(source) == agents::AgentSource::grokBuild &&
      !isGrokBuildClosedToolName(*toolName))
    return "tool";
  return *toolName;
}

std::string keyOf(std::string_view value, std::initializer_list<std::pair<std::string_view, std::string_view>> keys) {
  for (const auto& [from, to] : keys)
    if (value == from) return std::string(to);
  return "other";
}

std::string ruleTypeKey(std::string_view type) {
  return keyOf(type, {{"addRules", "add_rules"},
                      {"replaceRules", "replace_rules"},
                      {"removeRules", "remove_rules"},
                      {"setMode", "set_mode"},
                      {"addDirectories", "add_directories"},
                      {"removeDirectories", "remove_directories"}});
}

std::string destinationKey(std::string_view destination) {
  return keyOf(destination, {{"session", "session"},
                             {"localSettings", "local_settings"},
                             {"projectSettings", "project_settings"},
                             {"userSettings", "user_settings"},
                             {"cliArg", "cli_arg"}});
}

// Whether an answer holds text the user typed rather than one of the
// question's option labels.
bool isOtherAnswer(const control::ParsedQuestion& question, const std::string& answer) {
  std::set<std::string> labels;
  for (const auto& option : question.options) labels.insert(option.label);
  if (labels.contains(answer)) return false;
  if (!question.multiSelect || answer.empty()) return true;
  constexpr std::string_view separator = ", ";
  for (std::size_t start = 0;;) {
    const auto end = answer.find(separator, start);
    if (!labels.contains(answer.substr(start, end - start))) return true;
    if (end == std::string::npos) return false;
    start = end + separator.size();
  }
}

std::int64_t otherAnswerCount(const std::map<std::string, std::string>& answers,
                              const std::vector<control::ParsedQuestion>& questions) {
  std::int64_t count = 0;
  for (const auto& answer : answers) {
    const auto question = std::find_if(questions.begin(), questions.end(),
                                       [&](const auto& parsed) { return parsed.question == answer.first; });
    if (question != questions.end() && isOtherAnswer(*question, answer.second)) ++count;
  }
  return count;
}

AnalyticsProperties responseProperties(const InteractionResolutionKind& kind,
                                       const control::InteractionRequest& request) {
  const bool isPlan = request.toolName == kPlanTool;
  const auto questions = request.parsedQuestions().value_or(std::vector<control::ParsedQuestion>{});
  auto properties = AnalyticsProperties::object();
  std::visit(
      [&](const auto& answer) {
        using Kind = std::decay_t<decltype(answer)>;
        if constexpr (std::is_same_v<Kind, InteractionResolutionKind::Decision>) {
          if (answer.decision == control::PermissionDecision::allow)
            properties["response"] = isPlan ? "plan_manual" : "allow_once";
          else
            properties["response"] = questions.empty() ? "deny" : "skipped";
        } else if constexpr (std::is_same_v<Kind, InteractionResolutionKind::Answers>) {
          properties["response"] = "answered";
          properties["question_count"] = answer.answers.size();
          properties["other_count"] = otherAnswerCount(answer.answers, questions);
        } else if constexpr (std::is_same_v<Kind, InteractionResolutionKind::Feedback>) {
          properties["response"] = "plan_feedback";
        } else if (isPlan) {
          properties["response"] = "plan_auto_accept";
        } else {
          properties["response"] = "always_allow";
          if (!answer.suggestions.empty()) {
            const auto& first = answer.suggestions.front();
            properties["rule_type"] = ruleTypeKey(first.type);
            if (first.destination) properties["destination"] = destinationKey(*first.destination);
          }
        }
      },
      kind.value);
  return properties;
}

void addOrigin(AnalyticsProperties& properties, const Origin& origin) {
  static constexpr std::array<const char*, 5> surfaces{"mascot_card", "expanded_card", "collapsed_pill", "menu_bar",
                                                       "window"};
  properties["surface"] = surfaces.at(static_cast<std::size_t>(origin.surface));
  properties["input"] = origin.isShortcut ? "shortcut" : "click";
}

template <class Ending>
bool endedAs(const std::optional<InteractionEnding>& ending) {
  return ending && std::holds_alternative<Ending>(ending->value);
}

struct ResolutionEvent {
  AnalyticsEvent event;
  AnalyticsProperties properties;
};

std::optional<ResolutionEvent> resolutionEvent(const control::InteractionResolution& resolution,
                                               control::ResolutionOutcome outcome,
                                               const std::optional<InteractionEnding>& ending,
                                               const std::optional<Origin>& origin, platform::Date now) {
  AnalyticsProperties properties{
      {"tool_name", analyticsToolName(resolution.toolName, resolution.source)},
      {"assistant", resolution.assistantDisplayName},
      {"latency_ms", diagnostics::wholeMilliseconds(now - resolution.receivedAt)},
      {"interaction_id", resolution.requestId.text()},
  };
  switch (outcome) {
    case control::ResolutionOutcome::pending:
      return std::nullopt;
    case control::ResolutionOutcome::expired:
      properties["reason"] = endedAs<InteractionEnding::AgentClosed>(ending) ? "agent_closed" : "expired";
      return ResolutionEvent{AnalyticsEvent::permissionTimeout, std::move(properties)};
    case control::ResolutionOutcome::unknown:
      if (!ending) return std::nullopt;
      if (endedAs<InteractionEnding::AgentClosed>(ending) || endedAs<InteractionEnding::Removed>(ending)) {
        properties["reason"] = "removed";
      } else {
        properties["reason"] = endedAs<InteractionEnding::Answered>(ending) ? "native_prompt" : "dismissed";
        if (origin) addOrigin(properties, *origin);
      }
      return ResolutionEvent{AnalyticsEvent::permissionDismissed, std::move(properties)};
    case control::ResolutionOutcome::allowed:
    case control::ResolutionOutcome::denied:
      if (origin) {
        addOrigin(properties, *origin);
        properties["bulk"] = origin->isBulk;
      }
      if (const auto* answered = ending ? std::get_if<InteractionEnding::Answered>(&ending->value) : nullptr)
        properties.update(responseProperties(answered->kind, answered->request));
      return ResolutionEvent{outcome == control::ResolutionOutcome::denied ? AnalyticsEvent::permissionDenied
                                                                           : AnalyticsEvent::permissionApproved,
                             std::move(properties)};
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<AppStoreInteractionAnalyticsCoordinator> AppStoreInteractionAnalyticsCoordinator::make(
    Dependencies dependencies) {
  return std::shared_ptr<AppStoreInteractionAnalyticsCoordinator>(
      new AppStoreInteractionAnalyticsCoordinator(std::move(dependencies)));
}

AppStoreInteractionAnalyticsCoordinator::AppStoreInteractionAnalyticsCoordinator(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

void AppStoreInteractionAnalyticsCoordinator::install() {
  sequence_.check();
  const auto entry = lifetime_.entry();
  dependencies_.interactionObserver.setOnInteraction([this, entry](const control::InteractionSubmission& submission) {
    if (entry.enter()) trackPermissionShown(submission);
  });
  resolutionToken_ = dependencies_.resolutionObserver.lifecycleEvents().addResolvedHandler(
      [this, entry](const control::InteractionResolution& resolution, control::ResolutionOutcome outcome) {
        if (entry.enter()) trackResolution(resolution, outcome);
      });
}

void AppStoreInteractionAnalyticsCoordinator::stop() {
  sequence_.check();
  dependencies_.interactionObserver.setOnInteraction(nullptr);
  if (resolutionToken_) dependencies_.resolutionObserver.lifecycleEvents().remove(*std::exchange(resolutionToken_, {}));
}

void AppStoreInteractionAnalyticsCoordinator::trackPermissionShown(const control::InteractionSubmission& submission) {
  const auto& request = submission.request;
  dependencies_.track(AnalyticsEvent::permissionShown,
                      {
                          {"tool_name", analyticsToolName(request.toolName, request.source)},
                          {"assistant", request.assistantDisplayName},
                          {"source_id", submission.sourceId},
                          {"interaction_id", request.id.text()},
                      });
}

void AppStoreInteractionAnalyticsCoordinator::trackResolution(const control::InteractionResolution& resolution,
                                                              control::ResolutionOutcome outcome) {
  const auto origin = dependencies_.responseOrigin ? dependencies_.responseOrigin() : std::nullopt;
  auto event = resolutionEvent(resolution, outcome, InteractionEnding::reportedEnding(resolution.requestId), origin,
                               dependencies_.clock.now());
  if (event) dependencies_.track(event->event, event->properties);
}

}  // namespace tovix::store
