#include "apps/surfaces/tovix_surface_command_timeline.h"

#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "platform/enum_names.h"
#include "platform/uuid.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineOutcome;
using diagnostics::TovixTimelineValue;

constexpr auto kShortcutScopeNames = platform::enumNames<TovixSurfaceShortcutScope>({
    {TovixSurfaceShortcutScope::none, "none"},
    {TovixSurfaceShortcutScope::focused, "focused"},
    {TovixSurfaceShortcutScope::attention, "attention"},
    {TovixSurfaceShortcutScope::visible, "visible"},
    {TovixSurfaceShortcutScope::modal, "modal"},
});

constexpr auto kCommandNames = platform::enumNames<TovixSurfaceCommand::Case>({
    {TovixSurfaceCommand::Case::select, "select"},
    {TovixSurfaceCommand::Case::next, "next"},
    {TovixSurfaceCommand::Case::previous, "previous"},
    {TovixSurfaceCommand::Case::confirm, "confirm"},
    {TovixSurfaceCommand::Case::exit, "exit"},
    {TovixSurfaceCommand::Case::focus, "focus"},
    {TovixSurfaceCommand::Case::expand, "expand"},
    {TovixSurfaceCommand::Case::collapse, "collapse"},
});

thread_local bool isRecording = false;

diagnostics::TovixTimelineEmission emit(const char* name, const std::string& command,
                                        const std::optional<TovixSurfaceCommandRoute>& route,
                                        std::optional<TovixTimelineOutcome> outcome = std::nullopt) {
  diagnostics::TovixTimelineEvent event;
  event.source = "surface-command-router";
  event.level = diagnostics::TovixTimelineLevel::detail;
  event.outcome = outcome;
  if (route && route->lifecycleIdentity) {
    stampSurfaceIds(event, route->lifecycleIdentity->identity, route->lifecycleIdentity->presentationId);
  }
  event.details = {
      {"command", command},
      {"route_surface", route ? TovixTimelineValue(route->surfaceID) : TovixTimelineValue(nullptr)},
      {"shortcut_scope", route ? TovixTimelineValue(std::string(kShortcutScopeNames.name(route->shortcutScope)))
                               : TovixTimelineValue(nullptr)},
      {"exit_behavior", route && route->exitBehavior ? TovixTimelineValue(*route->exitBehavior)
                                                     : TovixTimelineValue(nullptr)},
  };
  return diagnostics::TovixDeveloperTimeline::current().emit({name}, std::move(event));
}

class RecordingFlag {
 public:
  RecordingFlag() { isRecording = true; }
  ~RecordingFlag() { isRecording = false; }
  RecordingFlag(const RecordingFlag&) = delete;
  RecordingFlag& operator=(const RecordingFlag&) = delete;
};

}  // namespace

std::string timelineName(const TovixSurfaceCommand& command) {
  std::string name(kCommandNames.name(command.value()));
  if (command.value() == TovixSurfaceCommand::Case::select) name += "_" + std::to_string(command.index());
  return name;
}

bool TovixSurfaceCommandTimeline::perform(const std::string& command,
                                          const std::optional<TovixSurfaceCommandRoute>& route,
                                          const std::function<bool()>& operation) {
  if (isRecording) return operation();
  const auto received = emit("command.received", command, route);
  // A timeline that is switched off writes neither the parent nor its children.
  const diagnostics::TovixTimelineContext context{
      .traceId = received.traceId,
      .parentEventId = received.eventId,
      .operationId = platform::Uuid::random().text(),
  };
  const RecordingFlag recording;
  return diagnostics::TovixTimelineScope::withValue(context, [&] {
    if (!route) {
      emit("command.passed_through", command, route, TovixTimelineOutcome::rejected);
      return false;
    }
    emit("command.routed", command, route);
    const bool handled = operation();
    emit(handled ? "command.handled" : "command.unhandled", command, route,
         handled ? TovixTimelineOutcome::success : TovixTimelineOutcome::rejected);
    return handled;
  });
}

}  // namespace tovix::apps
