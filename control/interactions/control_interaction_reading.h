#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "control/interactions/active_interaction.h"
#include "control/interactions/interaction_display.h"
#include "control/notifications/control_toast_entry.h"
#include "control/notifications/notification_message.h"
#include "platform/uuid.h"

namespace tovix::control {

// What the request cards, the toasts and the answering surfaces read of the
// open interactions. Every list is built afresh on each call. Main thread
// only.
class ControlInteractionReading {
 public:
  virtual ~ControlInteractionReading() = default;

  // The pending notification rows, oldest first.
  virtual const std::vector<NotificationMessage>& pending() const = 0;
  virtual const std::set<platform::Uuid>& collapsed() const = 0;
  virtual std::int64_t reloadGeneration() const = 0;
  virtual std::int64_t toastGeneration() const = 0;
  virtual std::vector<ControlToastEntry> orderedToastEntries() const = 0;
  // One display per pending row that has an open interaction, in the order
  // of `pending`.
  virtual std::vector<ActiveInteractionDisplay> activeRequestDisplays() const = 0;
  virtual std::vector<AskInteractionDisplay> activeAskDisplays() const = 0;
  // The oldest open plugin ask.
  virtual std::optional<platform::Uuid> firstActiveAskId() const = 0;
  virtual std::optional<AskInteractionExecution> activeAskExecution(const platform::Uuid& id) const = 0;
  // What answering the open interaction `id` needs; none once it ended.
  virtual std::optional<ActiveInteractionExecution> activeInteractionExecution(const platform::Uuid& id) const = 0;
};

}  // namespace tovix::control
