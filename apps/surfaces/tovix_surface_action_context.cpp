#include "apps/surfaces/tovix_surface_action_context.h"

namespace tovix::apps {

namespace {
thread_local std::optional<TovixSurfaceActionContext> boundContext;
}  // namespace

const std::optional<TovixSurfaceActionContext>& TovixSurfaceActionScope::context() { return boundContext; }

TovixSurfaceActionScope::Binding::Binding(TovixSurfaceActionContext context)
    : previous_(std::exchange(boundContext, std::move(context))) {}

TovixSurfaceActionScope::Binding::~Binding() { boundContext = std::move(previous_); }

}  // namespace tovix::apps
