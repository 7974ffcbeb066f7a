#pragma once

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/connectors/grok_acp_process.h"

namespace tovix::agents::testing {

// Stands in for the "grok" program: keeps what the bridge writes to it, and
// lets a test speak for it on its standard output and error, or end it.
class FakeGrokAgent {
 public:
  GrokACPProcessLauncher launcher() {
    return [this](const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                  GrokACPProcessEvents events) -> std::unique_ptr<GrokACPProcess> {
      if (launchError) throw std::system_error(*launchError);
      launches.push_back({executable.string(), arguments});
      current_ = std::make_shared<Child>(Child{.events = std::move(events)});
      children_.push_back(current_);
      return std::make_unique<Process>(current_, lines_);
    };
  }

  // The messages written to the agent, over all its launches.
  std::vector<nlohmann::json> received() const {
    std::vector<nlohmann::json> messages;
    for (const auto& line : lines_) messages.push_back(nlohmann::json::parse(line));
    return messages;
  }
  const std::vector<std::string>& receivedLines() const { return lines_; }

  void say(const std::string& bytes) { current_->events.onOutput(bytes); }
  void sayLine(const nlohmann::json& message) { say(message.dump() + "\n"); }
  void reply(std::int64_t id, nlohmann::json result = nlohmann::json::object()) {
    sayLine({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
  }
  void complain(const std::string& bytes) { current_->events.onErrorOutput(bytes); }
  // Ends the latest child, or the one of an earlier launch (counted from 0).
  void exit(int status, std::optional<std::size_t> launch = std::nullopt) {
    auto& child = launch ? children_.at(*launch) : current_;
    child->running = false;
    child->events.onExit(status);
  }
  bool running() const { return current_ && current_->running; }
  bool terminated() const { return current_ && current_->terminated; }

  struct Launch {
    std::string executable;
    std::vector<std::string> arguments;
  };
  std::vector<Launch> launches;
  std::optional<std::error_code> launchError;

 private:
  struct Child {
    GrokACPProcessEvents events;
    bool running = true;
    bool terminated = false;
  };

  class Process final : public GrokACPProcess {
   public:
    Process(std::shared_ptr<Child> child, std::vector<std::string>& lines) : child_(std::move(child)), lines_(lines) {}
    bool isRunning() const override { return child_->running; }
    std::error_code write(std::string_view bytes) override {
      if (!child_->running) return std::make_error_code(std::errc::broken_pipe);
      for (auto end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
        lines_.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
      }
      return {};
    }
    void terminate() override {
      child_->terminated = true;
      child_->running = false;
    }

   private:
    std::shared_ptr<Child> child_;
    std::vector<std::string>& lines_;
  };

  std::shared_ptr<Child> current_;
  std::vector<std::shared_ptr<Child>> children_;
  std::vector<std::string> lines_;
};

}  // namespace tovix::agents::testing
