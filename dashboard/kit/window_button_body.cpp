#include "dashboard/kit/window_button_body.h"

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_focus_ring.h"
#include "dashboard/kit/window_kbd_style.h"
#include "dashboard/kit/window_motion.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "ui/effects.h"

namespace tovix::dashboard {

namespace {

using ui::Color;

ui::View face(double radius) { return ui::RoundedRectangle(radius, true); }

struct ChunkyLook {
  Color face;
  Color lip;
  Color text;
  WindowKbdStyle kbd;
};

ChunkyLook chunkyLook(WindowButtonRole role) {
  switch (role) {
    case WindowButtonRole::dark:
      return {WindowColor::ink, WindowColor::inkLip, WindowColor::white, WindowKbdStyle::onInk};
    case WindowButtonRole::destructive:
      return {WindowColor::danger, WindowColor::dangerLip, WindowColor::white, WindowKbdStyle::onInk};
    default:
      return {WindowColor::orange, WindowColor::lip, WindowColor::ink, WindowKbdStyle::onPrimary};
  }
}

struct FlatLook {
  Color face;
  Color border;
  Color text;
  WindowKbdStyle kbd;
};

FlatLook flatLook(WindowButtonRole role, bool hovered, bool pressed) {
  switch (role) {
    case WindowButtonRole::deny: {
      const Color fill = pressed   ? Color::white().withOpacity(0.12)
                         : hovered ? Color::white().withOpacity(0.06)
                                   : Color::clear();
      return {fill, Color::white().withOpacity(0.3), WindowColor::white, WindowKbdStyle::onInk};
    }
    case WindowButtonRole::raised:
      return {pressed ? WindowColor::inkLip : WindowColor::raised, Color::white().withOpacity(0.14), WindowColor::white,
              WindowKbdStyle::onInk};
    default:
      return {hovered ? WindowColor::chip : WindowColor::white,
              pressed ? WindowColor::popoverEdge : WindowColor::border, WindowColor::ink, WindowKbdStyle::plain};
  }
}

}  // namespace

bool WindowButtonBody::isHovered() const {
  return isEnabled &&
         (isHoveredLive || preview == WindowButtonPreview::hover || preview == WindowButtonPreview::pressed);
}

bool WindowButtonBody::showsPressed() const {
  return isEnabled && (configuration.isPressed || preview == WindowButtonPreview::pressed);
}

bool WindowButtonBody::showsFocusRing() const {
  return isFocusedEnvironment || preview == WindowButtonPreview::focused;
}

ui::View WindowButtonBody::body() const {
  return ui::EnvironmentReader([button = *this](const ui::Environment& e) {
    const auto motion = WindowMotion::animation(WindowMotion::feedback, e[ui::accessibilityReduceMotion]);
    ui::View drawn = button.styled().opacity(button.isEnabled ? 1 : 0.45);
    drawn = ui::animation(drawn, motion, button.configuration.isPressed ? "pressed" : "released");
    drawn = ui::animation(drawn, motion, button.isHoveredLive ? "hovered" : "away");
    return button.withHoverHandler(drawn);
  });
}

ui::View WindowButtonBody::withHoverHandler(const ui::View& drawn) const {
  if (!setHoveredLive) return drawn;
  return drawn.onHover([set = setHoveredLive, enabled = isEnabled](bool inside) { set(inside && enabled); });
}

ui::View WindowButtonBody::styled() const {
  switch (role) {
    case WindowButtonRole::primary:
    case WindowButtonRole::dark:
    case WindowButtonRole::destructive:
      return chunky();
    case WindowButtonRole::secondary:
    case WindowButtonRole::deny:
    case WindowButtonRole::raised:
      return flat();
    case WindowButtonRole::link:
    case WindowButtonRole::mutedLink:
      return link();
    case WindowButtonRole::icon:
      break;
  }
  return icon();
}

ui::View WindowButtonBody::labelFrame(Color text) const {
  const WindowButtonMetrics& m = metrics(size);
  ui::View label = windowText(configuration.label, m.textStyle)
                       .foregroundColor(text)
                       .lineLimit(1)
                       .padding(ui::Edges::horizontal(), m.horizontalPadding);
  if (fillsWidth) label = label.frame(ui::FlexibleFrame{.maxWidth = ui::infinity});
  return label.frame(ui::FixedFrame{.height = m.height});
}

ui::View WindowButtonBody::chunky() const {
  const ChunkyLook look = chunkyLook(role);
  const bool pressed = showsPressed();
  std::vector<ui::View> layers;
  if (isEnabled) {
    const double lipOffset = pressed ? 1 : metrics(size).lipOffset;
    layers.push_back(face(WindowRadius::control).foregroundColor(look.lip).offset(0, lipOffset));
  }
  layers.push_back(face(WindowRadius::control).foregroundColor(look.face));
  if (isHovered()) {
    layers.push_back(face(WindowRadius::control).foregroundColor(WindowColor::ink.withOpacity(pressed ? 0.14 : 0.08)));
  }
  return withFocusRing(labelFrame(look.text).background(ui::ZStack(std::move(layers))))
      .offset(0, pressed ? 2 : 0)
      .environment(windowKbdStyle, look.kbd);
}

ui::View WindowButtonBody::flat() const {
  const FlatLook look = flatLook(role, isHovered(), showsPressed());
  const ui::Shape outline{ui::ShapeKind::roundedRectangle, WindowRadius::control, true};
  const ui::View faced = labelFrame(look.text)
                             .background(face(WindowRadius::control).foregroundColor(look.face))
                             .overlay(ui::StrokeBorder(outline, 1).foregroundColor(look.border));
  return withFocusRing(faced).scaleEffect(showsPressed() ? 0.98 : 1).environment(windowKbdStyle, look.kbd);
}

ui::View WindowButtonBody::link() const {
  const Color text = role == WindowButtonRole::mutedLink && !isHovered() ? WindowColor::muted : WindowColor::ink;
  ui::View drawn = windowText(configuration.label, metrics(size).textStyle)
                       .foregroundColor(text)
                       .lineLimit(1)
                       .fixedSize()
                       .opacity(showsPressed() ? 0.6 : 1);
  if (!showsFocusRing()) return drawn;
  return drawn.overlay(focusRingOutline(WindowRadius::kbd, {4, 6, 4, 6}));
}

ui::View WindowButtonBody::icon() const {
  const WindowButtonMetrics& m = metrics(size);
  const bool hovered = isHovered();
  const bool pressed = showsPressed();
  const Color symbol = size == WindowButtonSize::small && !hovered ? WindowColor::muted : WindowColor::ink;
  const Color fill = pressed ? WindowColor::border : hovered ? WindowColor::chip : Color::clear();
  // The ring goes on after the scale, so it does not shrink with the press.
  return withFocusRing(configuration.label.font(ui::Font{"", m.iconSymbolSize, ui::FontWeight::semibold})
                           .foregroundColor(symbol)
                           .frame(ui::FixedFrame{.width = m.iconSquare, .height = m.iconSquare})
                           .background(face(m.iconRadius).foregroundColor(fill))
                           .scaleEffect(pressed ? 0.94 : 1));
}

// Whatever the role or size, the ring follows the control radius.
ui::View WindowButtonBody::withFocusRing(const ui::View& control) const {
  if (!showsFocusRing()) return control;
  return control.overlay(focusRingOutline(WindowRadius::control + 2, ui::EdgeInsets::on(ui::Edges::all(), 3)));
}

}  // namespace tovix::dashboard
