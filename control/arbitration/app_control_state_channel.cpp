#include "control/arbitration/app_control_state_channel.h"

#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::control {
namespace {

using diagnostics::TovixDeveloperTimeline;
using diagnostics::TovixTimelineDetails;

void emitChanged(std::optional<std::string> reason, std::optional<std::string> appId, TovixTimelineDetails details) {
  TovixDeveloperTimeline::current().emit({"control.app_state.changed"},
                                         {.source = "app-control-state",
                                          .level = diagnostics::TovixTimelineLevel::detail,
                                          .outcome = diagnostics::TovixTimelineOutcome::success,
                                          .reason = std::move(reason),
                                          .appId = std::move(appId),
                                          .details = std::move(details)});
}

}  // namespace

void AppControlStateChannel::set(AppControlState state) {
  sequence_.check();
  const auto appId = state.appId;
  const auto reason = state.reason;
  const auto mode = state.attentionMode;
  const auto priority = state.attentionPriority;
  statesByAppId_.insert_or_assign(appId, std::move(state));
  didChange();
  emitChanged(reason, appId,
              {{"mutation", "set"},
               {"attention_mode", std::string(rawValue(mode))},
               {"attention_priority", priority},
               {"revision", revision_}});
}

void AppControlStateChannel::clear(const std::string& appId) {
  sequence_.check();
  if (statesByAppId_.erase(appId) == 0) return;
  didChange();
  emitChanged("clear", appId, {{"revision", revision_}});
}

void AppControlStateChannel::clearAll() {
  sequence_.check();
  if (statesByAppId_.empty()) return;
  statesByAppId_.clear();
  didChange();
  emitChanged("clear_all", std::nullopt, {{"revision", revision_}});
}

void AppControlStateChannel::didChange() {
  ++revision_;
  if (onStateChanged) onStateChanged();
  changed_.emit();
}

}  // namespace tovix::control
