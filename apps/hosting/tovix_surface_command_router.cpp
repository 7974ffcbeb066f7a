#include "apps/hosting/tovix_surface_command_router.h"

#include <tuple>

#include "apps/surface_layout/tovix_surface_participant.h"
#include "apps/surfaces/tovix_surface_command_timeline.h"

namespace tovix::apps {

namespace {

// Whether `challenger` ranks strictly ahead of `holder`.
bool ranksAhead(const TovixSurfaceCommandRoute& challenger, const TovixSurfaceCommandRoute& holder) {
  const auto rank = [](const TovixSurfaceCommandRoute& route) {
    return std::tuple(route.shortcutScope, attentionModeRank(route.attentionMode), route.priority, route.updatedAt,
                      route.sequence);
  };
  if (rank(challenger) != rank(holder)) return rank(challenger) > rank(holder);
  return challenger.surfaceID < holder.surfaceID;
}

// The route the timeline records for a command given to a focused panel.
TovixSurfaceCommandRoute focusedRoute(const std::string& surfaceID) {
  return {
      .surfaceID = surfaceID,
      .keyboardPolicy = TovixSurfaceKeyboardPolicy::focusable,
      .shortcutScope = TovixSurfaceShortcutScope::focused,
      .attentionMode = TovixAppSurfaceAttentionMode::background,
      .priority = 40,
      .updatedAt = kTovixSurfaceDistantPast,
      .sequence = 0,
  };
}

}  // namespace

TovixSurfaceCommandRouter::TovixSurfaceCommandRouter(RouteSink routeSink,
                                                     std::shared_ptr<const TovixSurfaceCommandRegistry> registry,
                                                     RequestSurfaceExit requestFrontmostSurfaceExit)
    : routeSink_(std::move(routeSink)),
      registry_(std::move(registry)),
      requestSurfaceExit_(std::move(requestFrontmostSurfaceExit)) {}

void TovixSurfaceCommandRouter::setHostRoute(std::optional<TovixSurfaceCommandRoute> route) {
  hostRoute_ = std::move(route);
  resolveRoute();
}

void TovixSurfaceCommandRouter::setAppRoute(std::optional<TovixSurfaceCommandRoute> route) {
  appRoute_ = std::move(route);
  resolveRoute();
}

void TovixSurfaceCommandRouter::resolveRoute() {
  activeRoute_ = hostRoute_;
  if (appRoute_ && (!activeRoute_ || ranksAhead(*appRoute_, *activeRoute_))) activeRoute_ = appRoute_;
  if (routeSink_) routeSink_(activeRoute_);
}

bool TovixSurfaceCommandRouter::route(const TovixSurfaceCommand& command) {
  return TovixSurfaceCommandTimeline::perform(timelineName(command), activeRoute_,
                                              [&] { return dispatch(command); });
}

bool TovixSurfaceCommandRouter::route(const TovixSurfaceCommand& command, const std::string& focusedSurfaceID) {
  return TovixSurfaceCommandTimeline::perform(timelineName(command), focusedRoute(focusedSurfaceID),
                                              [&] { return registry_->route(command, focusedSurfaceID); });
}

bool TovixSurfaceCommandRouter::dispatch(const TovixSurfaceCommand& command) const {
  if (!activeRoute_) return false;
  if (appRoute_ && appRoute_->surfaceID == activeRoute_->surfaceID) {
    return command == TovixSurfaceCommand::exit() && requestSurfaceExit_ &&
           requestSurfaceExit_(activeRoute_->surfaceID);
  }
  return registry_->route(command, activeRoute_->surfaceID);
}

}  // namespace tovix::apps
