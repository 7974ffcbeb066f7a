#include "ui/view.h"

#include "ui/node.h"

namespace tovix::ui {

namespace {

View wrap(const View& view, Modifier modifier) {
  return View(std::make_shared<const Node>(Node{Role::modifier, std::move(modifier), {view}}));
}

}  // namespace

View View::padding(EdgeInsets insets) const { return wrap(*this, modifier::Padding{insets}); }
View View::frame(FixedFrame frame) const { return wrap(*this, frame); }
View View::frame(FlexibleFrame frame) const { return wrap(*this, frame); }
View View::fixedSize() const { return wrap(*this, modifier::FixedSize{}); }
View View::background(View view, Alignment alignment) const {
  return wrap(*this, modifier::Layer{std::move(view), alignment, true});
}
View View::overlay(View view, Alignment alignment) const {
  return wrap(*this, modifier::Layer{std::move(view), alignment, false});
}
View View::offset(double x, double y) const { return wrap(*this, modifier::Offset{x, y}); }
View View::opacity(double value) const { return wrap(*this, modifier::Opacity{value}); }
View View::scaleEffect(double x, double y) const { return wrap(*this, modifier::Scale{x, y}); }
View View::clipShape(Shape shape) const { return wrap(*this, modifier::Clip{shape}); }
View View::cornerRadius(double radius) const { return clipShape({ShapeKind::roundedRectangle, radius, false}); }
View View::shadow(Color color, double radius, double x, double y) const {
  return wrap(*this, modifier::Shadow{color, radius, x, y});
}

View View::foregroundColor(Color color) const {
  return transformEnvironment([color](Environment& e) { e.foregroundColor = color; });
}
View View::font(Font font) const {
  return transformEnvironment([font](Environment& e) { e.font = font; });
}
View View::lineLimit(std::optional<int> lines) const {
  return transformEnvironment([lines](Environment& e) { e.lineLimit = lines; });
}
View View::truncationMode(TruncationMode mode) const {
  return transformEnvironment([mode](Environment& e) { e.truncation = mode; });
}
View View::disabled(bool disabled) const {
  // A disabled container disables everything inside it; enabling cannot undo that.
  return transformEnvironment([disabled](Environment& e) { e.disabled = e.disabled || disabled; });
}

View View::focused(bool isFocused) const {
  return transformEnvironment([isFocused](Environment& e) { e.isFocused = isFocused; });
}
View View::transformEnvironment(std::function<void(Environment&)> apply) const {
  return wrap(*this, modifier::EnvironmentWrite{std::move(apply)});
}

View View::help(std::string text) const { return wrap(*this, modifier::Help{std::move(text)}); }
View View::accessibilityLabel(std::string text) const {
  return wrap(*this, modifier::AccessibilityLabel{std::move(text)});
}
View View::accessibilityValue(std::string text) const {
  return wrap(*this, modifier::AccessibilityValue{std::move(text)});
}
View View::accessibilityAdjustableAction(std::function<void(AdjustmentDirection)> action) const {
  return wrap(*this, modifier::AccessibilityAdjustable{std::move(action)});
}
View View::accessibilityElement() const { return wrap(*this, modifier::AccessibilityElement{}); }
View View::onTapGesture(std::function<void()> action) const { return wrap(*this, modifier::Tap{std::move(action)}); }
View View::onHover(std::function<void(bool)> action) const { return wrap(*this, modifier::Hover{std::move(action)}); }
View View::onPress(std::function<void(bool)> action) const { return wrap(*this, modifier::Press{std::move(action)}); }
View View::onAppear(std::function<void()> action) const { return wrap(*this, modifier::Appear{std::move(action)}); }
View View::onScrollWheel(std::function<void(Size, const LayoutNode&)> action) const {
  return wrap(*this, modifier::ScrollWheel{std::move(action)});
}
View View::id(std::string identity) const { return wrap(*this, modifier::Identity{std::move(identity)}); }
View View::contribute(PreferenceContribution contribution) const { return wrap(*this, std::move(contribution)); }

}  // namespace tovix::ui
