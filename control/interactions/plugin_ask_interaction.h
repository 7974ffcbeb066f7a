#pragma once

#include <memory>
#include <string>

#include "control/interactions/parsed_question.h"
#include "control/notifications/ask_payload.h"
#include "control/notifications/notification_message.h"
#include "control/transport/response_transport.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

// A question with options that an app or plugin asks, as the open
// interactions keep it until it is answered or withdrawn.
struct PluginAskState {
  platform::Uuid id;
  std::string pluginId;
  std::shared_ptr<ResponseTransport> transport;
  // Asks are shown oldest first.
  platform::Date receivedAt = 0;
  AskPayload payload;
  // The row that stands for the ask.
  NotificationMessage message;
};

// An open ask as it is shown.
struct PluginAskInteraction : PluginAskState {
  // The ask as the single question of a question card, single choice; the
  // header is the capability, else the plugin that asks.
  ParsedQuestion parsedQuestion() const;
};

}  // namespace tovix::control
