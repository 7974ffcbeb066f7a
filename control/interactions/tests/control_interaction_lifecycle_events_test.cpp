#include "control/interactions/control_interaction_lifecycle_events.h"

#include <gtest/gtest.h>

namespace tovix::control {
namespace {

TEST(ControlInteractionLifecycleEvents, EachEventCallsOnlyItsOwnHandlers) {
  ControlInteractionLifecycleEvents events;
  std::vector<std::string> calls;
  using Events = ControlInteractionLifecycleEvents;
  const std::vector<std::pair<platform::Uuid (Events::*)(Events::Handler), void (Events::*)()>> kinds = {
      {&Events::addActiveRequestsChangedHandler, &Events::emitActiveRequestsChanged},
      {&Events::addActiveRequestCountChangedHandler, &Events::emitActiveRequestCountChanged},
      {&Events::addVisibleContentChangedHandler, &Events::emitVisibleContentChanged},
      {&Events::addToastVisibilityChangedHandler, &Events::emitToastVisibilityChanged},
      {&Events::addRequestTextInputFocusHandler, &Events::emitRequestTextInputFocus}};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    (events.*kinds[i].first)([&calls, i] { calls.push_back("kind " + std::to_string(i)); });
  }
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    calls.clear();
    (events.*kinds[i].second)();
    EXPECT_EQ(calls, std::vector<std::string>{"kind " + std::to_string(i)});
  }
}

TEST(ControlInteractionLifecycleEvents, EveryResolvedHandlerHearsTheSameResolution) {
  ControlInteractionLifecycleEvents events;
  const InteractionResolution resolution{.requestId = platform::Uuid::random(), .toolName = "Bash"};
  std::vector<std::pair<InteractionResolution, ResolutionOutcome>> heard;
  for (int i = 0; i < 2; ++i) {
    events.addResolvedHandler([&](const InteractionResolution& r, ResolutionOutcome o) { heard.emplace_back(r, o); });
  }
  events.emitResolved(resolution, ResolutionOutcome::denied);
  EXPECT_EQ(heard, (std::vector<std::pair<InteractionResolution, ResolutionOutcome>>(
                       2, {resolution, ResolutionOutcome::denied})));

  std::vector<platform::Uuid> dropped;
  events.addInteractionsDroppedHandler([&](const std::vector<platform::Uuid>& ids) { dropped = ids; });
  events.emitInteractionsDropped({resolution.requestId});
  EXPECT_EQ(dropped, std::vector{resolution.requestId});
}

TEST(ControlInteractionLifecycleEvents, RemovingATokenStopsOnlyItsHandler) {
  ControlInteractionLifecycleEvents events;
  int removed = 0, kept = 0;
  const auto token = events.addVisibleContentChangedHandler([&] { ++removed; });
  events.addVisibleContentChangedHandler([&] { ++kept; });
  events.remove(token);
  events.remove(token);
  events.remove(platform::Uuid::random());
  events.emitVisibleContentChanged();
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(kept, 1);

  ControlInteractionLifecycleEvents empty;
  empty.emitResolved({}, ResolutionOutcome::unknown);
  empty.emitToastVisibilityChanged();
}

TEST(ControlInteractionLifecycleEvents, AnEmissionCallsTheHandlersRegisteredWhenItStarted) {
  ControlInteractionLifecycleEvents events;
  int late = 0;
  std::optional<platform::Uuid> self;
  int calls = 0;
  self = events.addActiveRequestsChangedHandler([&] {
    ++calls;
    events.remove(*self);
    events.addActiveRequestsChangedHandler([&] { ++late; });
  });
  events.emitActiveRequestsChanged();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(late, 0) << "a handler added during an emission waits for the next one";
  events.emitActiveRequestsChanged();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace tovix::control
