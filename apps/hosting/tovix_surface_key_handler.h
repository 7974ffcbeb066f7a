#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "apps/hosting/tovix_surface_mount.h"
#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "platform/clock.h"

namespace tovix::apps {

// The key-down handler of a mounted app surface: Escape exits the surface as
// its declaration says, and a declared shortcut sends its action, unless a
// text input in the panel takes the key. Repeats of a held key are never used.
struct TovixSurfaceKeyHandler {
  TovixSurfaceIdentity identity;
  std::string presentationId;
  std::int64_t sequence = 0;
  TovixAppSurfaceDeclaration declaration;
  const platform::Clock* clock = nullptr;
  // Asks the surface to exit; the key counts as used whatever the answer.
  std::function<bool(const TovixSurfaceIdentity&)> onExit;
  std::function<void(const TovixSurfaceIdentity&, const std::string& action)> onAction;

  bool operator()(const ui::KeyEvent& event, const std::optional<ui::FirstResponder>& firstResponder,
                  bool hasKeyboardFocus) const;

 private:
  bool escape(const ui::KeyEvent& event, const std::optional<ui::FirstResponder>& firstResponder,
              bool hasKeyboardFocus) const;
  bool shortcut(const ui::KeyEvent& event, const std::optional<ui::FirstResponder>& firstResponder,
                bool hasKeyboardFocus) const;
};

}  // namespace tovix::apps
