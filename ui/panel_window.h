#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/signal.h"
#include "ui/first_responder.h"
#include "ui/geometry.h"
#include "ui/key_event.h"
#include "ui/view.h"

namespace tovix::ui {

// A borderless, transparent panel above other windows on every desktop: the
// overlay panel as code without a toolkit sees it. Frames and points are in
// global screen points with y growing upwards from the bottom-left corner of
// the primary screen; the window system's own coordinates stay inside the
// implementation. Main thread only.
class PanelWindow {
 public:
  enum class Ordering : std::uint8_t { above, below };

  virtual ~PanelWindow() = default;

  // Stable for the panel's life and distinct among live panels.
  virtual std::uint64_t panelID() const = 0;

  virtual Rect frame() const = 0;
  virtual void setFrame(Rect frame) = 0;
  // What the panel draws; drawn again on the next loop turn after setNeedsRender.
  virtual void setContent(std::function<View()> body) = 0;
  virtual void setNeedsRender() = 0;

  virtual bool isVisible() const = 0;
  // Shows the panel in front of the others without activating the application.
  virtual void orderFront() = 0;
  virtual void orderOut() = 0;
  // Takes the panel down for good; a closed panel is never shown again.
  virtual void close() = 0;

  virtual double alpha() const = 0;
  virtual void setAlpha(double alpha) = 0;
  // Animates the opacity to `alpha` over `seconds`, easing out when it rises
  // and in when it falls; `completion` runs once it is reached, also when the
  // animation is cut short by another.
  virtual void animateAlpha(double alpha, double seconds, std::function<void()> completion) = 0;

  // A panel takes keyboard focus only while this is true.
  virtual bool allowsKeyboardFocus() const = 0;
  virtual void setAllowsKeyboardFocus(bool allows) = 0;
  virtual bool isKey() const = 0;
  // Gives the panel keyboard focus and shows it in front; ignored while it
  // does not allow keyboard focus.
  virtual void makeKeyAndOrderFront() = 0;
  // What holds the keyboard inside the panel; absent when nothing does.
  virtual std::optional<FirstResponder> firstResponder() const = 0;

  // Keeps the panel directly above or below `parent` and moves it along when
  // the parent moves; one parent at a time.
  virtual void attach(PanelWindow& parent, Ordering ordering) = 0;
  virtual void detachFromParent() = 0;
  virtual PanelWindow* parent() const = 0;

  // While on, the mouse reaches the windows below the panel everywhere.
  virtual bool mousePassthrough() const = 0;
  virtual void setMousePassthrough(bool on) = 0;
  // Follows the mouse about 30 times a second and turns pass-through off
  // where `solidHitTest` answers true, on elsewhere; nothing while it is unset.
  virtual void startMousePassthroughTracking() = 0;
  virtual bool isTrackingMousePassthrough() const = 0;

  // A point in the panel's own coordinates (origin at its bottom-left).
  std::function<bool(Point)> solidHitTest;
  // Offered every key press before the panel's own handling; true consumes it.
  std::function<bool(const KeyEvent&)> onKeyDown;
  // The storage key of the surface that keyboard commands to this panel
  // address; when absent or answering nothing, `commandSurfaceID` holds.
  std::function<std::optional<std::string>()> commandSurfaceIDProvider;
  std::optional<std::string> commandSurfaceID;

  std::optional<std::string> currentCommandSurfaceID() const {
    if (commandSurfaceIDProvider) {
      if (auto id = commandSurfaceIDProvider()) return id;
    }
    return commandSurfaceID;
  }
};

// Makes panels: the overlay panels of the running program, or fakes in tests.
class PanelWindowFactory {
 public:
  virtual ~PanelWindowFactory() = default;
  virtual std::shared_ptr<PanelWindow> makePanel(Rect contentRect) = 0;
  // Whether the desktop asks for reduced motion.
  virtual bool reduceMotion() const = 0;

  // Told when one of the panels made here gains keyboard focus (true) or
  // loses it (false), with that panel; for observers of every panel.
  platform::Signal<PanelWindow*, bool> keyFocusChanged;
};

}  // namespace tovix::ui
