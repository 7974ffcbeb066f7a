#include "control/surface/interaction_card.h"

#include <algorithm>

namespace tovix::control {
namespace {

template <class Display>
std::optional<platform::Uuid> firstExpanded(const std::vector<Display>& displays,
                                            const std::set<platform::Uuid>& collapsed) {
  const auto found = std::ranges::find_if(displays, [&](const Display& d) { return !collapsed.contains(d.id); });
  if (found == displays.end()) return std::nullopt;
  return found->id;
}

template <class Display>
InteractionCard card(const Display& display, InteractionCard::Kind kind, std::optional<std::string> sessionId,
                     const std::set<platform::Uuid>& collapsed, const std::optional<platform::Uuid>& shortcutTarget) {
  return {.id = display.id,
          .kind = kind,
          .notification = display.notification,
          .state = display.state,
          .content = display.content,
          .sessionId = std::move(sessionId),
          .isCollapsed = collapsed.contains(display.id),
          .isShortcutTarget = shortcutTarget == display.id};
}

}  // namespace

std::optional<platform::Uuid> requestShortcutTarget(const std::vector<ActiveInteractionDisplay>& displays,
                                                    const std::set<platform::Uuid>& collapsed) {
  if (displays.empty()) return std::nullopt;
  return firstExpanded(displays, collapsed).value_or(displays.front().id);
}

std::optional<platform::Uuid> askShortcutTarget(const std::vector<AskInteractionDisplay>& asks,
                                                const std::set<platform::Uuid>& collapsed) {
  return firstExpanded(asks, collapsed);
}

InteractionCard requestCard(const ActiveInteractionDisplay& display, const std::set<platform::Uuid>& collapsed,
                            const std::optional<platform::Uuid>& shortcutTarget) {
  return card(display, InteractionCard::Kind::activeRequest, display.sessionId, collapsed, shortcutTarget);
}

InteractionCard askCard(const AskInteractionDisplay& ask, const std::set<platform::Uuid>& collapsed,
                        const std::optional<platform::Uuid>& shortcutTarget) {
  return card(ask, InteractionCard::Kind::pluginAsk, std::nullopt, collapsed, shortcutTarget);
}

}  // namespace tovix::control
