#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "control/transport/response_transport.h"
#include "platform/executor.h"
#include "platform/held_connection.h"

namespace tovix::agents {

// The reply channel of one Hermes clarify question, over the connection the
// plugin holds open for it. It writes at most one response, the answer;
// every other end closes the connection without a response, and the plugin
// takes that as "no answer". Allow decisions and choices other than "deny"
// carry nothing and leave the question open.
class HermesQuestionTransport final : public control::ResponseTransport,
                                      public std::enable_shared_from_this<HermesQuestionTransport> {
 public:
  // `question` is the trimmed text the answer is looked up under; `main` is
  // where remote-close handlers run.
  HermesQuestionTransport(std::shared_ptr<platform::HeldConnection> connection, std::string question,
                          platform::Executor& main);

  // The answer to `question` in an updated input: its "answers" member must
  // map question texts to strings, and the text under `question`, trimmed,
  // must not be empty.
  static std::optional<std::string> answer(const nlohmann::json& updatedInput, const std::string& question);

  const control::ResponseCapabilities& capabilities() const override;
  bool isAlive() const override;
  // True when a deny closed the question; an allow carries nothing.
  bool sendDecision(control::PermissionDecision decision) override;
  // Writes the answer found in `input`; without one, closes the question.
  // True when the answer was written.
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override;
  // Closes the question: rules are no answer to it.
  bool sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) override;
  void cancel() override { finish(); }
  // Keeps only the latest handler. Once the question has ended, runs
  // `handler` at once instead.
  void onRemoteClose(std::function<void()> handler) override;

  // Ends the question from this side as if the plugin had hung up: the
  // remote-close handler runs on the main loop, and the connection is closed
  // without a response.
  void withdraw();

 private:
  // Ends the question without running the handler; false when it had ended.
  bool finish();
  // Takes the handler out when this call ended the question.
  std::optional<std::function<void()>> end();
  void closeFromRemote();

  std::shared_ptr<platform::HeldConnection> connection_;
  std::string question_;
  platform::Executor& main_;
  mutable std::mutex mutex_;
  bool alive_ = true;
  bool watching_ = false;
  std::function<void()> remoteCloseHandler_;
};

}  // namespace tovix::agents
