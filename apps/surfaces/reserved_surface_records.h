#pragma once

#include <string>

#include "apps/surfaces/tovix_reserved_surface_definition.h"
#include "apps/surfaces/tovix_surface_dismiss_reason.h"
#include "apps/surfaces/tovix_surface_request.h"

// The developer-timeline records of the reserved-surface adapter: requests and
// dismissals under "host-surface-control", projections under
// "host-surface-renderer". Each names the request's surface ids.
namespace tovix::apps::reserved_surface_records {

// `requestKind`: "show" or "spawn".
void requestAccepted(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition,
                     const char* requestKind);
// `operation`: "show", "spawn" or "update".
void projected(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition,
               const char* operation);
void projectionFailed(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition);
void dismissRequested(const TovixSurfaceRequest& request, TovixSurfaceDismissReason reason);
// "surface.projection.cleared" and then "surface.closed".
void projectionClosed(const TovixSurfaceRequest& request, const TovixReservedSurfaceDefinition& definition);
// An update or hide of a target that is not mounted; names the target as given.
void inactiveTarget(const std::string& appId, const std::string& target, const std::string& operation);

}  // namespace tovix::apps::reserved_surface_records
