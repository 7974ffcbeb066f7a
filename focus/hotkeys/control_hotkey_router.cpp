#include "focus/hotkeys/control_hotkey_router.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace tovix::focus {

using apps::TovixSurfaceCommand;
using Case = apps::TovixSurfaceCommand::Case;
using control::AgentJumpSurface;

std::shared_ptr<ControlHotkeyRouter> ControlHotkeyRouter::make(Dependencies dependencies) {
  return std::shared_ptr<ControlHotkeyRouter>(new ControlHotkeyRouter(std::move(dependencies)));
}

template <class Result, class... Args>
std::function<Result(Args...)> ControlHotkeyRouter::whileAlive(Result (ControlHotkeyRouter::*member)(Args...)) {
  return [this, entry = lifetime_.entry(), member](Args... args) -> Result {
    if (entry.enter()) return (this->*member)(std::forward<Args>(args)...);
    return Result();
  };
}

void ControlHotkeyRouter::wire() {
  sequence_.check();
  d_.sessionSwitcherStore.onTapConfirm = whileAlive(&ControlHotkeyRouter::confirmSwitcherChoice);
  d_.sessionSwitcherStore.onAutoDismiss = whileAlive(&ControlHotkeyRouter::autoDismissed);
  d_.hotkeyManager.onSessionSwitcherOpen = whileAlive(&ControlHotkeyRouter::openSessionSwitcher);
  d_.hotkeyManager.onToggleFocus = whileAlive(&ControlHotkeyRouter::toggleFocusShortcut);
}

std::vector<apps::TovixSurfaceCommandRegistration> ControlHotkeyRouter::surfaceCommandRegistrations() {
  sequence_.check();
  return {{agents::SessionSwitcherStore::surfaceDefinition(),
           whileAlive(&ControlHotkeyRouter::handleSessionSwitcherCommand)},
          {control::ControlInteractionSurface::interactionSurfaceDefinition(),
           whileAlive(&ControlHotkeyRouter::handleInteractionCommand)},
          {control::ControlInteractionSurface::toastSurfaceDefinition(),
           whileAlive(&ControlHotkeyRouter::handleToastCommand)}};
}

void ControlHotkeyRouter::confirmSwitcherChoice(const std::string& sessionId) {
  // The switcher has closed by the time a click reaches us; the rows it
  // showed are the active sessions it was kept in step with.
  const auto rows = d_.sessionSurface.activeSessionSwitcherItems();
  const auto row = std::ranges::find(rows, sessionId, &agents::SessionSwitcherStore::Item::id);
  trackSessionSwitcherConfirmed(std::ssize(rows), row == rows.end() ? 0 : std::distance(rows.begin(), row), "click");
  d_.sessionSwitcherStore.close();
  if (auto surface = d_.focusSurface()) surface->focusSession(sessionId, AgentJumpSurface::shortcut);
  d_.callbacks.dismissSessionSwitcher();
}

void ControlHotkeyRouter::autoDismissed() { d_.callbacks.dismissSessionSwitcher(); }

void ControlHotkeyRouter::openSessionSwitcher() {
  d_.sessionSwitcherStore.open(d_.sessionSurface.activeSessionSwitcherItems());
  d_.callbacks.showSessionSwitcher();
}

void ControlHotkeyRouter::toggleFocusShortcut() { focusCurrentTarget(AgentJumpSurface::shortcut); }

bool ControlHotkeyRouter::handleSessionSwitcherCommand(const TovixSurfaceCommand& command) {
  sequence_.check();
  auto& switcher = d_.sessionSwitcherStore;
  switch (command.value()) {
    case Case::select:
      switcher.selectIndex(command.index());
      trackShownSelection("digit");
      confirmSelection();
      return true;
    case Case::next:
      switcher.selectNext();
      d_.callbacks.updateSessionSwitcher();
      return true;
    case Case::previous:
      switcher.selectPrevious();
      d_.callbacks.updateSessionSwitcher();
      return true;
    case Case::confirm:
      trackShownSelection("hotkey_confirm");
      confirmSelection();
      return true;
    case Case::exit:
      switcher.close();
      d_.callbacks.dismissSessionSwitcher();
      return true;
    case Case::focus:
      focusCurrentTarget(AgentJumpSurface::cardShortcut);
      return true;
    case Case::expand:
    case Case::collapse:
      return false;
  }
  return false;
}

void ControlHotkeyRouter::confirmSelection() {
  auto& switcher = d_.sessionSwitcherStore;
  if (switcher.isActive()) {
    const auto id = switcher.selectedSessionId();
    switcher.close();
    if (id) {
      if (auto surface = d_.focusSurface()) surface->focusSession(*id, AgentJumpSurface::shortcut);
    }
  }
  d_.callbacks.dismissSessionSwitcher();
}

bool ControlHotkeyRouter::handleInteractionCommand(const TovixSurfaceCommand& command) {
  sequence_.check();
  const bool expanded = d_.callbacks.isExpandedInteractionActive();
  switch (command.value()) {
    case Case::select:
      toggleSelectedButton(command.index());
      return true;
    case Case::next:
    case Case::previous:
      return false;
    case Case::confirm:
      d_.hotkeyManager.triggerConfirm();
      return true;
    case Case::exit:
      if (expanded) {
        d_.callbacks.showExpandedRequest();
      } else {
        auto& actions = d_.interactionSurface.actionRouter();
        d_.answerAsShortcutOnMascotCard([&actions] { actions.dismissTopRequestFromOverlayOrDeny(); });
      }
      return true;
    case Case::focus:
      focusCurrentTarget(AgentJumpSurface::cardShortcut);
      return true;
    case Case::expand:
      expandTopTarget();
      return true;
    case Case::collapse:
      if (expanded) d_.callbacks.showExpandedRequest();
      d_.interactionSurface.toggleTopCollapse();
      return true;
  }
  return false;
}

bool ControlHotkeyRouter::handleToastCommand(const TovixSurfaceCommand& command) {
  sequence_.check();
  switch (command.value()) {
    case Case::confirm:
    case Case::exit:
      d_.interactionSurface.dismissOldestToast();
      return true;
    case Case::focus:
      focusCurrentTarget(AgentJumpSurface::cardShortcut);
      return true;
    default:
      return false;
  }
}

void ControlHotkeyRouter::handleSessionPhasesChanged() {
  sequence_.check();
  auto rows = d_.sessionSurface.activeSessionSwitcherItems();
  d_.hotkeyManager.shared().activeSessionCount =
      static_cast<std::int32_t>(std::min<std::size_t>(rows.size(), std::numeric_limits<std::int32_t>::max()));
  auto& switcher = d_.sessionSwitcherStore;
  if (!switcher.isActive()) return;
  if (rows.size() >= 2) {
    switcher.refresh(std::move(rows));
    d_.callbacks.updateSessionSwitcher();
  } else {
    switcher.close();
    d_.callbacks.dismissSessionSwitcher();
  }
}

void ControlHotkeyRouter::focusCurrentTarget(AgentJumpSurface surface) {
  if (auto focusSurface = d_.focusSurface()) focusSurface->focusCurrentTarget(surface);
}

void ControlHotkeyRouter::toggleSelectedButton(std::int64_t index) {
  auto& hotkeys = d_.hotkeyManager;
  hotkeys.setSelectedButtonIndex(hotkeys.selectedButtonIndex() == index ? std::nullopt : std::optional(index));
}

void ControlHotkeyRouter::expandTopTarget() {
  const auto target = d_.interactionSurface.topExpansionTarget();
  if (!target) return;
  if (target->kind == control::ControlInteractionSurface::ExpansionTarget::Kind::ask && target->askId) {
    d_.callbacks.showExpandedAsk(*target->askId);
  } else {
    d_.callbacks.showExpandedRequest();
  }
}

void ControlHotkeyRouter::trackShownSelection(const char* selectionMethod) {
  const auto& switcher = d_.sessionSwitcherStore;
  trackSessionSwitcherConfirmed(std::ssize(switcher.sessions()), switcher.selectedIndex(), selectionMethod);
}

void ControlHotkeyRouter::trackSessionSwitcherConfirmed(std::int64_t sessionCount, std::int64_t selectedIndex,
                                                        const char* selectionMethod) {
  d_.track(diagnostics::AnalyticsEvent::sessionSwitcherConfirmed, {{"session_count", sessionCount},
                                                                   {"selected_index", selectedIndex},
                                                                   {"selection_method", selectionMethod}});
}

}  // namespace tovix::focus
