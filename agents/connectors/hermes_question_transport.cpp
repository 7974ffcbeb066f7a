#include "agents/connectors/hermes_question_transport.h"

#include <utility>

#include "agents/hermes_interaction_reply.h"
#include "platform/text.h"

namespace tovix::agents {

HermesQuestionTransport::HermesQuestionTransport(std::shared_ptr<platform::HeldConnection> connection,
                                                 std::string question, platform::Executor& main)
    : connection_(std::move(connection)), question_(std::move(question)), main_(main) {}

std::optional<std::string> HermesQuestionTransport::answer(const nlohmann::json& updatedInput,
                                                           const std::string& question) {
  if (!updatedInput.is_object()) return std::nullopt;
  const auto answers = updatedInput.find("answers");
  if (answers == updatedInput.end() || !answers->is_object()) return std::nullopt;
  for (const auto& value : *answers)
    if (!value.is_string()) return std::nullopt;
  const auto entry = answers->find(question);
  if (entry == answers->end()) return std::nullopt;
  const auto text = platform::trimWhitespaceAndNewlines(entry->get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

const control::ResponseCapabilities& HermesQuestionTransport::capabilities() const {
  static const control::ResponseCapabilities set{control::ResponseCapability::textInput,
                                                 control::ResponseCapability::updatedInput};
  return set;
}

bool HermesQuestionTransport::isAlive() const {
  std::lock_guard lock(mutex_);
  return alive_;
}

bool HermesQuestionTransport::sendDecision(control::PermissionDecision decision) {
  return decision == control::PermissionDecision::deny && finish();
}

bool HermesQuestionTransport::sendAllowWithUpdatedInput(const nlohmann::json& input) {
  const auto text = answer(input, question_);
  if (!text) {
    finish();
    return false;
  }
  if (!end()) return false;
  return connection_->sendFinal(hermesAnsweredReply(*text));
}

bool HermesQuestionTransport::sendAllowWithUpdatedPermissions(const nlohmann::json&) {
  finish();
  return false;
}

void HermesQuestionTransport::onRemoteClose(std::function<void()> handler) {
  std::function<void()> runNow;
  bool startWatching = false;
  {
    std::lock_guard lock(mutex_);
    if (alive_) {
      remoteCloseHandler_ = std::move(handler);
      startWatching = !std::exchange(watching_, true);
    } else {
      runNow = std::move(handler);
    }
  }
  if (runNow) runNow();
  if (!startWatching) return;
  connection_->watchForClose(main_, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->closeFromRemote();
  });
}

void HermesQuestionTransport::withdraw() {
  closeFromRemote();
  connection_->close();
}

std::optional<std::function<void()>> HermesQuestionTransport::end() {
  std::lock_guard lock(mutex_);
  if (!alive_) return std::nullopt;
  alive_ = false;
  return std::exchange(remoteCloseHandler_, nullptr);
}

bool HermesQuestionTransport::finish() {
  if (!end()) return false;
  connection_->close();
  return true;
}

void HermesQuestionTransport::closeFromRemote() {
  const auto handler = end();
  if (handler && *handler) main_.post(*handler);
}

}  // namespace tovix::agents
