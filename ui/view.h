#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/alignment.h"
#include "ui/color.h"
#include "ui/environment.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/preference.h"
#include "ui/shape.h"
#include "ui/text_measurer.h"

namespace tovix::ui {

struct Node;

// Which way assistive technologies ask an adjustable view to change its value.
enum class AdjustmentDirection { increment, decrement };
class LayoutNode;

struct FixedFrame {
  std::optional<double> width;
  std::optional<double> height;
  Alignment alignment;
};

struct FlexibleFrame {
  std::optional<double> minWidth;
  std::optional<double> idealWidth;
  std::optional<double> maxWidth;
  std::optional<double> minHeight;
  std::optional<double> idealHeight;
  std::optional<double> maxHeight;
  Alignment alignment;
};

// A view: an immutable description that is cheap to copy (its nodes are
// shared). Each modifier returns a new view that wraps this one, so the order
// of modifiers matters as it reads: padding then background paints behind the
// padding, background then padding does not.
class View {
 public:
  explicit View(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  const Node& node() const { return *node_; }

  View padding(double length) const { return padding(Edges::all(), length); }
  View padding(Edges edges, double length) const { return padding(EdgeInsets::on(edges, length)); }
  View padding(EdgeInsets insets) const;
  View frame(FixedFrame frame) const;
  View frame(FlexibleFrame frame) const;
  // The view at its ideal size in both directions, whatever it is offered.
  View fixedSize() const;
  View background(View view, Alignment alignment = {}) const;
  View overlay(View view, Alignment alignment = {}) const;
  View offset(double x, double y) const;
  View opacity(double value) const;
  View scaleEffect(double scale) const { return scaleEffect(scale, scale); }
  View scaleEffect(double x, double y) const;
  View clipShape(Shape shape) const;
  View cornerRadius(double radius) const;
  View shadow(Color color, double radius, double x = 0, double y = 0) const;

  View foregroundColor(Color color) const;
  View font(Font font) const;
  View lineLimit(std::optional<int> lines) const;
  View truncationMode(TruncationMode mode) const;
  View disabled(bool disabled) const;
  // Marks the view as holding keyboard focus for everything inside it.
  View focused(bool isFocused) const;
  View transformEnvironment(std::function<void(Environment&)> apply) const;
  template <class T>
  View environment(const EnvironmentKey<T>& key, T value) const {
    return transformEnvironment([&key, value](Environment& e) { e.set(key, value); });
  }

  View help(std::string text) const;
  View accessibilityLabel(std::string text) const;
  // What assistive technologies read as the view's current value ("25 min").
  View accessibilityValue(std::string text) const;
  // Makes the view adjustable: assistive technologies step its value up or
  // down by running `action` with the direction.
  View accessibilityAdjustableAction(std::function<void(AdjustmentDirection)> action) const;
  // Presents the view to assistive technologies as one element, its label,
  // value and actions those given to it; the views inside are not presented.
  View accessibilityElement() const;
  View onTapGesture(std::function<void()> action) const;
  View onHover(std::function<void(bool hovering)> action) const;
  // Tells `action` whether a button, tap or drag gesture at, inside or around this view is held down.
  View onPress(std::function<void(bool pressing)> action) const;
  View onAppear(std::function<void()> action) const;
  View onScrollWheel(std::function<void(Size delta, const LayoutNode& view)> action) const;
  View id(std::string identity) const;

  template <class T>
  View preference(const PreferenceKey<T>& key, T value) const {
    return contribute({&key, [value](const Anchor&) { return std::any(value); }});
  }

  // Contributes a value computed from this view's laid-out bounds.
  template <class T>
  View anchorPreference(const PreferenceKey<T>& key, std::function<T(const Anchor&)> transform) const {
    return contribute({&key, [transform](const Anchor& bounds) { return std::any(transform(bounds)); }});
  }

 private:
  View contribute(PreferenceContribution contribution) const;

  std::shared_ptr<const Node> node_;
};

}  // namespace tovix::ui
