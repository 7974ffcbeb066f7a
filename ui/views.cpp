#include "ui/views.h"

#include "ui/node.h"
#include "ui/state.h"

namespace tovix::ui {

namespace {

View make(Role role, NodeContent content, std::vector<View> children = {}) {
  return View(std::make_shared<const Node>(Node{role, std::move(content), std::move(children)}));
}

View outline(Shape shape, double lineWidth, StrokePlacement placement) {
  shape.borderWidth = lineWidth;
  shape.strokePlacement = placement;
  return ShapeView(shape);
}

View stack(Axis axis, Alignment alignment, std::optional<double> spacing, std::vector<View> children) {
  return make(Role::stack, StackContent{axis, alignment, spacing}, std::move(children));
}

}  // namespace

View VStack(std::vector<View> children) { return VStack({}, std::move(children)); }
View VStack(VStackOptions options, std::vector<View> children) {
  return stack(Axis::vertical, {options.alignment, VerticalAlignment::center}, options.spacing, std::move(children));
}
View HStack(std::vector<View> children) { return HStack({}, std::move(children)); }
View HStack(HStackOptions options, std::vector<View> children) {
  return stack(Axis::horizontal, {HorizontalAlignment::center, options.alignment}, options.spacing,
               std::move(children));
}
View ZStack(std::vector<View> children) { return ZStack({}, std::move(children)); }
View ZStack(Alignment alignment, std::vector<View> children) {
  return stack(Axis::layered, alignment, std::nullopt, std::move(children));
}

View Text(std::string text) { return make(Role::text, TextContent{std::move(text)}); }
View Image(std::string name) { return make(Role::image, NamedContent{std::move(name)}); }
View Image(Bitmap bitmap) { return make(Role::image, std::move(bitmap)); }
View Symbol(std::string name) { return make(Role::symbol, NamedContent{std::move(name)}); }

View ShapeView(Shape shape) { return make(Role::shape, shape); }
View Rectangle() { return ShapeView({ShapeKind::rectangle}); }
View RoundedRectangle(double cornerRadius, bool continuousCorners) {
  return ShapeView({ShapeKind::roundedRectangle, cornerRadius, continuousCorners});
}
View Circle() { return ShapeView({ShapeKind::circle}); }
View Capsule() { return ShapeView({ShapeKind::capsule}); }

View StrokeBorder(Shape shape, double lineWidth) { return outline(shape, lineWidth, StrokePlacement::inside); }
View Stroke(Shape shape, double lineWidth) { return outline(shape, lineWidth, StrokePlacement::centred); }

View EnvironmentReader(std::function<View(const Environment&)> body) {
  return make(Role::environmentReader, EnvironmentReaderContent{std::move(body)});
}

View Spacer(std::optional<double> minLength) { return make(Role::spacer, SpacerContent{minLength}); }
View Divider() { return make(Role::divider, DividerContent{}); }

View Button(View label, std::function<void()> action, std::string style) {
  return make(Role::button, ButtonContent{std::move(action), std::move(style)}, {std::move(label)});
}
View Button(std::string title, std::function<void()> action, std::string style) {
  return Button(Text(std::move(title)), std::move(action), std::move(style));
}

View StyledButton(View label, std::function<void()> action, std::function<View(const ButtonConfiguration&)> style) {
  return WithState<bool>(false, [label = std::move(label), action = std::move(action),
                                 style = std::move(style)](const State<bool>& pressed) {
    return Button(style({label, *pressed}), action).onPress([pressed](bool down) { pressed.set(down); });
  });
}

}  // namespace tovix::ui
