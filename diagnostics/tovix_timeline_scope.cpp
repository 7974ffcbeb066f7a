#include "diagnostics/tovix_timeline_scope.h"

namespace tovix::diagnostics {
namespace {

thread_local std::optional<TovixTimelineContext> boundContext;

}  // namespace

std::optional<TovixTimelineContext> TovixTimelineScope::context() { return boundContext; }

TovixTimelineScope::Binding::Binding(std::optional<TovixTimelineContext> context)
    : previous_(std::exchange(boundContext, std::move(context))) {}

TovixTimelineScope::Binding::~Binding() { boundContext = std::move(previous_); }

platform::Job TovixTimelineScope::BindingExecutor::bound(platform::Job job) const {
  return [context = context_, job = std::move(job)] {
    Binding binding(context);
    job();
  };
}

void TovixTimelineScope::BindingExecutor::post(platform::Job job) { loop_.post(bound(std::move(job))); }

void TovixTimelineScope::BindingExecutor::schedule(double seconds, platform::Job job,
                                                   std::shared_ptr<std::atomic<bool>> cancelled) {
  loop_.postAfter(seconds, [cancelled = std::move(cancelled), job = bound(std::move(job))] {
    if (!cancelled->load()) job();
  });
}

}  // namespace tovix::diagnostics
