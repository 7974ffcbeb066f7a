#pragma once

#include <functional>
#include <optional>

#include "dashboard/kit/window_button_preview.h"
#include "dashboard/kit/window_button_role.h"
#include "dashboard/kit/window_button_size.h"
#include "ui/views.h"

namespace tovix::dashboard {

// What a styled button draws for one state of the button, its environment and
// its pointer.
struct WindowButtonBody {
  ui::ButtonConfiguration configuration;
  WindowButtonRole role = WindowButtonRole::primary;
  WindowButtonSize size = WindowButtonSize::regular;
  bool fillsWidth = false;
  bool isEnabled = true;
  bool isFocusedEnvironment = false;
  std::optional<WindowButtonPreview> preview;
  bool isHoveredLive = false;
  // Stores isHoveredLive when the pointer enters or leaves; absent, hover is not tracked.
  std::function<void(bool)> setHoveredLive;

  bool isHovered() const;
  bool showsPressed() const;
  bool showsFocusRing() const;

  ui::View body() const;

 private:
  ui::View withHoverHandler(const ui::View& drawn) const;
  ui::View styled() const;
  ui::View labelFrame(ui::Color text) const;
  ui::View chunky() const;
  ui::View flat() const;
  ui::View link() const;
  ui::View icon() const;
  ui::View withFocusRing(const ui::View& control) const;
};

}  // namespace tovix::dashboard
