#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/interactions/interaction_display.h"
#include "control/notifications/notification_message.h"
#include "platform/uuid.h"

namespace tovix::control {

// One card beside the mascot, ready to draw: an agent's open request or an
// app's or plugin's ask.
struct InteractionCard {
  enum class Kind { activeRequest, pluginAsk };

  platform::Uuid id;
  Kind kind = Kind::activeRequest;
  NotificationMessage notification;
  InteractionDisplayState state;
  InteractionDisplayContent content;
  // The agent session of a request; none on ask cards.
  std::optional<std::string> sessionId;
  bool isCollapsed = false;
  // The one card the surface's keyboard shortcuts address.
  bool isShortcutTarget = false;
};

// The request the shortcuts address among `displays` (in store order): the
// first that is not collapsed, else the first; none for no displays.
std::optional<platform::Uuid> requestShortcutTarget(const std::vector<ActiveInteractionDisplay>& displays,
                                                    const std::set<platform::Uuid>& collapsed);

// The ask the shortcuts address: the first that is not collapsed; none when
// all are.
std::optional<platform::Uuid> askShortcutTarget(const std::vector<AskInteractionDisplay>& asks,
                                                const std::set<platform::Uuid>& collapsed);

InteractionCard requestCard(const ActiveInteractionDisplay& display, const std::set<platform::Uuid>& collapsed,
                            const std::optional<platform::Uuid>& shortcutTarget);
InteractionCard askCard(const AskInteractionDisplay& ask, const std::set<platform::Uuid>& collapsed,
                        const std::optional<platform::Uuid>& shortcutTarget);

}  // namespace tovix::control
