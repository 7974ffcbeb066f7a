#include "apps/runtime/app_runtime_callbacks.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "apps/surfaces/tovix_surface_action_context.h"
#include "platform/uuid.h"

namespace tovix::apps {
namespace {

constexpr const char* kSource = "app-runtime";

// The qualified name of the type of the exception being handled.
std::string currentErrorTypeName() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "unknown";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type->name());
}

}  // namespace

AppRuntimeCallbacks::AppRuntimeCallbacks(const platform::Clock& clock, platform::Executor& main,
                                         std::function<bool(const std::string&)> isPersonalityApp,
                                         std::function<void()> refreshPerformance)
    : clock_(clock),
      main_(main),
      isPersonalityApp_(std::move(isPersonalityApp)),
      refreshPerformance_(std::move(refreshPerformance)) {}

AppRuntimeCallbacks::Call AppRuntimeCallbacks::begin(const Descriptor& descriptor) const {
  Call call{.descriptor = descriptor, .startUptime = clock_.uptime()};
  const auto operationId = platform::Uuid::random().text();
  if (const auto& action = TovixSurfaceActionScope::context()) {
    call.surfaceId = action->identity.surfaceId();
    call.surfaceInstanceId = action->identity.instanceId();
    call.surfacePresentationId = action->presentationId;
  }
  const auto bound = diagnostics::TovixTimelineScope::context();
  auto started = event(call, descriptor.level);
  started.context = diagnostics::TovixTimelineContext{
      .traceId = bound ? bound->traceId : std::nullopt,
      .parentEventId = bound ? bound->parentEventId : std::nullopt,
      .operationId = operationId,
  };
  auto& timeline = diagnostics::TovixDeveloperTimeline::current();
  const auto emission = timeline.emit({"app.callback.started"}, std::move(started));
  call.child = {.traceId = emission.traceId,
                .parentEventId = timeline.records(descriptor.level) ? std::optional(emission.eventId) : std::nullopt,
                .operationId = operationId};
  return call;
}

diagnostics::TovixTimelineEvent AppRuntimeCallbacks::event(const Call& call,
                                                           diagnostics::TovixTimelineLevel level) const {
  diagnostics::TovixTimelineEvent event;
  event.source = kSource;
  event.level = level;
  event.appId = call.descriptor.appId;
  event.surfaceId = call.surfaceId;
  event.surfaceInstanceId = call.surfaceInstanceId;
  event.surfacePresentationId = call.surfacePresentationId;
  event.details = {{"callback_kind", call.descriptor.kind}, {"callback_name", call.descriptor.name}};
  return event;
}

void AppRuntimeCallbacks::completed(const Call& call, Outcome outcome) const {
  auto completed = event(call, call.descriptor.level);
  completed.context = call.child;
  completed.outcome = outcome;
  if (outcome == Outcome::ignored) {
    completed.reason = "no_handler";
  } else if (outcome != Outcome::success) {
    completed.reason = "delivery_rejected";
  }
  completed.durationMilliseconds = static_cast<std::int64_t>(std::trunc((clock_.uptime() - call.startUptime) * 1000));
  diagnostics::TovixDeveloperTimeline::current().emit({"app.callback.completed"}, std::move(completed));
}

void AppRuntimeCallbacks::failed(const Call& call) const {
  auto failed = event(call, diagnostics::TovixTimelineLevel::core);
  failed.context = call.child;
  failed.outcome = Outcome::failure;
  failed.reason = "callback_threw";
  failed.durationMilliseconds = static_cast<std::int64_t>(std::trunc((clock_.uptime() - call.startUptime) * 1000));
  failed.details.emplace("error_type", currentErrorTypeName());
  diagnostics::TovixDeveloperTimeline::current().emit({"app.callback.failed"}, std::move(failed));
}

void AppRuntimeCallbacks::afterCall(const Descriptor& descriptor) const {
  if (descriptor.kind == "lifecycle" || !isPersonalityApp_(descriptor.appId)) return;
  main_.post(refreshPerformance_);
}

platform::Task<void> AppRuntimeCallbacks::performAsync(Descriptor descriptor, platform::Task<void> body) {
  const auto call = begin(descriptor);
  std::exception_ptr error;
  try {
    co_await diagnostics::TovixTimelineScope::withValue(call.child, std::move(body));
  } catch (...) {
    failed(call);
    error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);
  completed(call, Outcome::success);
}

void AppRuntimeCallbacks::recordLifecycle(const std::string& appId, const std::string& state,
                                          const std::optional<std::string>& reason, Outcome outcome) {
  diagnostics::TovixTimelineEvent event;
  event.source = kSource;
  event.level = diagnostics::TovixTimelineLevel::core;
  event.outcome = outcome;
  event.reason = reason;
  event.appId = appId;
  event.details = {{"state", state}};
  diagnostics::TovixDeveloperTimeline::current().emit({"app.lifecycle.changed"}, std::move(event));
}

}  // namespace tovix::apps
