#include "dashboard/kit/window_kbd.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

struct KbdColors {
  ui::Color text;
  ui::Color fill;
  ui::Color border;
};

KbdColors colors(WindowKbdStyle style) {
  switch (style) {
    case WindowKbdStyle::onPrimary:
      return {WindowColor::ink, ui::Color::white().withOpacity(0.28), ui::Color::clear()};
    case WindowKbdStyle::onInk:
      return {WindowColor::onInk, WindowColor::raised, ui::Color::white().withOpacity(0.12)};
    case WindowKbdStyle::plain:
      break;
  }
  return {WindowColor::muted, WindowColor::chip, WindowColor::border};
}

}  // namespace

ui::View WindowKbd::view() const {
  return ui::EnvironmentReader(
      [cap = *this](const ui::Environment& e) { return cap.view(cap.style.value_or(e[windowKbdStyle])); });
}

ui::View WindowKbd::view(WindowKbdStyle effective) const {
  const KbdColors look = colors(effective);
  const ui::Shape cap{ui::ShapeKind::roundedRectangle, WindowRadius::kbd, true};
  return windowText(ui::Text(text), WindowType::meta)
      .foregroundColor(look.text)
      .lineLimit(1)
      .fixedSize()
      .padding(ui::Edges::horizontal(), 6)
      .frame(ui::FixedFrame{.height = height})
      .background(ui::ShapeView(cap).foregroundColor(look.fill))
      .overlay(ui::StrokeBorder(cap, 1).foregroundColor(look.border));
}

}  // namespace tovix::dashboard
