#include "apps/surfaces/reserved_surface_records.h"

#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps::reserved_surface_records {

namespace {

using diagnostics::TovixTimelineEvent;
using diagnostics::TovixTimelineOutcome;
using diagnostics::TovixTimelineValue;

constexpr const char* kControl = "host-surface-control";
constexpr const char* kRenderer = "host-surface-renderer";

TovixTimelineEvent about(const TovixSurfaceRequest& request,
                         std::optional<TovixTimelineOutcome> outcome = TovixTimelineOutcome::success) {
  TovixTimelineEvent event;
  event.outcome = outcome;
  stampSurfaceIds(event, request.identity, request.presentationId);
  return event;
}

// "speech", "toast" or "status".
std::string component(const TovixReservedSurfaceDefinition& definition) {
  return std::string(rawValue(definition.id).substr(std::string_view("tovix.").size()));
}

TovixTimelineValue numberOrNull(const std::optional<double>& value) {
  return value ? TovixTimelineValue(*value) : TovixTimelineValue(nullptr);
}

}  // namespace

void requestAccepted(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition,
                     const char* requestKind) {
  auto event = about(request);
  event.details = {
      {"request_kind", requestKind},
      {"renderer", "host"},
      {"component", component(definition)},
      {"archetype", std::string(kTovixSurfaceArchetypeNames.name(definition.archetype))},
      {"requested_ttl_seconds", numberOrNull(request.requestedTTLSeconds)},
      {"resolved_ttl_seconds", numberOrNull(request.resolvedTTLSeconds)},
  };
  diagnostics::emitTimelineEvent(kControl, "surface.request.accepted", std::move(event));
}

void projected(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition,
               const char* operation) {
  auto event = about(request);
  event.details = {{"operation", operation}, {"component", component(definition)}};
  diagnostics::emitTimelineEvent(kRenderer, "surface.projected", std::move(event));
}

void projectionFailed(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition) {
  auto event = about(request, TovixTimelineOutcome::failure);
  event.reason = "projection_failed";
  event.details = {{"component", component(definition)}};
  diagnostics::emitTimelineEvent(kRenderer, "surface.failed", std::move(event));
}

void dismissRequested(const TovixSurfaceRequest& request, TovixSurfaceDismissReason reason) {
  auto event = about(request, std::nullopt);
  event.reason = std::string(timelineWord(reason));
  diagnostics::emitTimelineEvent(kControl, "surface.dismiss.requested", std::move(event));
}

void projectionClosed(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition) {
  auto cleared = about(request);
  cleared.details = {{"component", component(definition)}};
  diagnostics::emitTimelineEvent(kRenderer, "surface.projection.cleared", std::move(cleared));
  diagnostics::emitTimelineEvent(kRenderer, "surface.closed", about(request));
}

void inactiveTarget(const std::string& appId, const std::string& target, const std::string& operation) {
  TovixTimelineEvent event;
  event.level = diagnostics::TovixTimelineLevel::detail;
  event.outcome = TovixTimelineOutcome::rejected;
  event.reason = "inactive_target";
  event.appId = appId;
  event.surfaceId = target;
  event.details = {{"request_kind", operation}};
  diagnostics::emitTimelineEvent(kControl, "surface.request.rejected", std::move(event));
}

}  // namespace tovix::apps::reserved_surface_records
