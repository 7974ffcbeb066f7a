#pragma once

#include <optional>
#include <string>

#include "ui/animation.h"
#include "ui/view.h"

namespace tovix::ui {

class LayoutNode;

// `view` turned about its centre by `radians`, clockwise; layout is unchanged.
View rotationEffect(const View& view, double radians);

// `view` drawn `amount` of the way (0 to 1) from its colours to their greys of
// equal luminance; layout is unchanged.
View grayscale(const View& view, double amount);

// `view` drawn with every colour inverted, its opacity kept; layout is unchanged.
View colorInvert(const View& view);

// `view` at its ideal size along the directions that are set, whatever its
// container offers along them.
View fixedSize(const View& view, bool horizontal, bool vertical);

// With `enabled` false, clicks pass through `view` to what lies below it.
View allowsHitTesting(const View& view, bool enabled);

// While `selected`, assistive technologies present `view` as a selected element.
View accessibilitySelected(const View& view, bool selected);
// Whether a laid-out view, or a modifier wrapped around it, carries the selected trait.
bool isAccessibilitySelected(const LayoutNode& node);

// In a stack, `view` is offered room before siblings of a lower priority (0 by default).
View layoutPriority(const View& view, double value);

// Changes of `value` inside `view` are drawn with `animation`, or at once when
// it is absent. `value` names the state the animation follows.
View animation(const View& view, std::optional<Animation> animation, std::string value);

}  // namespace tovix::ui
