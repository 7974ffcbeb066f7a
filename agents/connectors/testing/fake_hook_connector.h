#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/connectors/connector.h"

namespace tovix::agents::testing {

// A hook connector that takes the hooks whose source it is told to accept and
// records what reaches it.
class FakeHookConnector final : public LocalHookConnector {
 public:
  FakeHookConnector(std::string id, std::vector<std::string> acceptedSources)
      : id_(std::move(id)), display_{id_, "circle", {}}, accepted_(std::move(acceptedSources)) {}

  const std::string& id() const override { return id_; }
  const control::AgentDisplayInfo& displayInfo() const override { return display_; }
  void start() override {
    ++starts;
    if (failStart) throw std::runtime_error("cannot start");
  }
  void stop() override { ++stops; }
  bool acceptsHook(const AgentEvent& event) const override {
    for (const auto& source : accepted_)
      if (event.source().value_or("") == source) return true;
    return false;
  }
  void handleHookEvent(const AgentEvent& event) override { events.push_back(event.hookEventName()); }
  void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) override {
    permissions.push_back(event.hookEventName());
    held.push_back(std::move(connection));
  }

  int starts = 0;
  int stops = 0;
  bool failStart = false;
  std::vector<std::string> events;
  std::vector<std::string> permissions;
  std::vector<std::shared_ptr<platform::HeldConnection>> held;

 private:
  std::string id_;
  control::AgentDisplayInfo display_;
  std::vector<std::string> accepted_;
};

}  // namespace tovix::agents::testing
