#include "apps/surface_layout/tovix_surface_projection_scope.h"

namespace tovix::apps {
namespace {

thread_local std::optional<TovixSurfaceLifecycleIdentity> boundIdentity;

}  // namespace

std::optional<TovixSurfaceLifecycleIdentity> TovixSurfaceProjectionScope::lifecycleIdentity() { return boundIdentity; }

TovixSurfaceProjectionScope::Binding::Binding(std::optional<TovixSurfaceLifecycleIdentity> identity)
    : previous_(std::exchange(boundIdentity, std::move(identity))) {}

TovixSurfaceProjectionScope::Binding::~Binding() { boundIdentity = std::move(previous_); }

}  // namespace tovix::apps
