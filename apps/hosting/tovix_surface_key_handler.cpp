#include "apps/hosting/tovix_surface_key_handler.h"

#include <algorithm>

#include "apps/hosting/tovix_surface_shortcut_resolver.h"
#include "ui/key_codes.h"

namespace tovix::apps {

bool TovixSurfaceKeyHandler::operator()(const ui::KeyEvent& event,
                                        const std::optional<ui::FirstResponder>& firstResponder,
                                        bool hasKeyboardFocus) const {
  if (event.isRepeat) return false;
  if (event.keyCode == ui::key::escape) return escape(event, firstResponder, hasKeyboardFocus);
  return shortcut(event, firstResponder, hasKeyboardFocus);
}

bool TovixSurfaceKeyHandler::escape(const ui::KeyEvent& event, const std::optional<ui::FirstResponder>& firstResponder,
                                    bool hasKeyboardFocus) const {
  const auto declared = declaration.dismiss ? declaration.dismiss->escape : std::nullopt;
  if (declared && declared->when == TovixAppSurfaceEscapeAvailability::focused && !hasKeyboardFocus) return false;
  if (declaration.exitDecision().value() == TovixSurfaceExitDecision::Case::passThrough) return false;
  if (TovixSurfaceShortcutResolver::shouldDeferToTextInput(event, firstResponder)) return false;
  onExit(identity);
  return true;
}

bool TovixSurfaceKeyHandler::shortcut(const ui::KeyEvent& event,
                                      const std::optional<ui::FirstResponder>& firstResponder,
                                      bool hasKeyboardFocus) const {
  const auto pressed = TovixSurfaceShortcutResolver::event(event, firstResponder);
  if (!pressed) return false;
  TovixSurfaceKeyboardSnapshot snapshot{.identity = identity};
  snapshot.presentationId = presentationId;
  snapshot.keyboardPolicy = TovixSurfacePresentationResolver::resolve(declaration).keyboard;
  if (declaration.keyboard) {
    snapshot.focusActivation = declaration.keyboard->focus;
    snapshot.bindings = declaration.keyboard->shortcuts;
  }
  snapshot.shortcutScope = TovixSurfaceShortcutScope::focused;
  snapshot.exitDecision = declaration.exitDecision();
  snapshot.isVisible = true;
  snapshot.hasKeyboardFocus = hasKeyboardFocus;
  snapshot.updatedAt = clock->now();
  snapshot.sequence = sequence;
  const auto action = TovixSurfaceShortcutResolver::action(*pressed, snapshot);
  if (!action || std::ranges::find(declaration.actions, *action) == declaration.actions.end()) return false;
  onAction(identity, *action);
  return true;
}

}  // namespace tovix::apps
