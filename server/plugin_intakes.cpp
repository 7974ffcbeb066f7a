#include "server/plugin_intakes.h"

#include <utility>

namespace tovix::server {

namespace {

template <class Event, class Interaction>
agents::PluginRequestIntake<Event, Interaction> intake(
    std::weak_ptr<LocalServer> server, std::function<void(const Event&)> ServerCallbacks::*onEvent,
    ServerCallbacks::Holding<Interaction> ServerCallbacks::*onInteraction) {
  using Intake = agents::PluginRequestIntake<Event, Interaction>;
  return {.attach =
              [server, onEvent, onInteraction](typename Intake::EventHandler events,
                                               typename Intake::InteractionHandler interactions) {
                const auto running = server.lock();
                if (!running) return;
                running->callbacks().*onEvent = std::move(events);
                running->callbacks().*onInteraction = std::move(interactions);
              },
          .detach =
              [server, onEvent, onInteraction] {
                const auto running = server.lock();
                if (!running) return;
                running->callbacks().*onEvent = nullptr;
                running->callbacks().*onInteraction = nullptr;
              }};
}

}  // namespace

agents::HermesSource::Intake hermesIntake(std::weak_ptr<LocalServer> server) {
  return intake(std::move(server), &ServerCallbacks::onHermesEventReceived,
                &ServerCallbacks::onHermesInteractionReceived);
}

agents::OpenCodeSource::Intake openCodeIntake(std::weak_ptr<LocalServer> server) {
  return intake(std::move(server), &ServerCallbacks::onOpenCodeEventReceived,
                &ServerCallbacks::onOpenCodeInteractionReceived);
}

}  // namespace tovix::server
