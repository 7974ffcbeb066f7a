#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/view.h"

namespace tovix::ui {

// Spacing between neighbours in a stack when none is given, and the least
// length of a spacer without one.
inline constexpr double defaultSpacing = 8;

struct VStackOptions {
  HorizontalAlignment alignment = HorizontalAlignment::center;
  std::optional<double> spacing;
};

struct HStackOptions {
  VerticalAlignment alignment = VerticalAlignment::center;
  std::optional<double> spacing;
};

View VStack(std::vector<View> children);
View VStack(VStackOptions options, std::vector<View> children);
View HStack(std::vector<View> children);
View HStack(HStackOptions options, std::vector<View> children);
View ZStack(std::vector<View> children);
View ZStack(Alignment alignment, std::vector<View> children);

View Text(std::string text);
View Image(std::string name);
// Shows the pixels fitted to its frame with their aspect ratio kept; it takes any size offered.
View Image(Bitmap bitmap);
View Symbol(std::string name);

View ShapeView(Shape shape);
View Rectangle();
View RoundedRectangle(double cornerRadius, bool continuousCorners = false);
View Circle();
// The outline of `shape`, `lineWidth` wide, drawn inside its edge so it never grows the shape.
View StrokeBorder(Shape shape, double lineWidth);
// The outline of `shape`, `lineWidth` wide, centred on its edge: half the line
// lies outside the frame, which stays the shape's.
View Stroke(Shape shape, double lineWidth);
View Capsule();

// A view built from the environment it ends up in.
View EnvironmentReader(std::function<View(const Environment&)> body);

View Spacer(std::optional<double> minLength = std::nullopt);
View Divider();

View Button(View label, std::function<void()> action, std::string style = {});
View Button(std::string title, std::function<void()> action, std::string style = {});

// What a button style draws from: the button's label and whether it is held down.
struct ButtonConfiguration {
  View label;
  bool isPressed = false;
};

// A button drawn by `style`, which the button tells whether it is held down.
View StyledButton(View label, std::function<void()> action, std::function<View(const ButtonConfiguration&)> style);

}  // namespace tovix::ui
