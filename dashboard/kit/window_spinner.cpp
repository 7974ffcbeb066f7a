#include "dashboard/kit/window_spinner.h"

#include <algorithm>
#include <numbers>

#include "dashboard/kit/window_environment.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

double WindowSpinner::lineWidth() const { return std::max(2.0, size / 7); }

ui::Shape WindowSpinner::ring() {
  return ui::Shape{.kind = ui::ShapeKind::circle}.trimmed(0.1, 0.78, ui::LineCap::round);
}

ui::Animation WindowSpinner::turning() { return ui::Animation::linear(0.9).repeatForever(); }

ui::View WindowSpinner::view() const {
  return ui::EnvironmentReader([spinner = *this](const ui::Environment& e) {
    const bool turns = !e[windowSnapshotMode] && !e[ui::accessibilityReduceMotion];
    const ui::View drawn = ui::StrokeBorder(ring(), spinner.lineWidth())
                              .foregroundColor(spinner.color)
                              .frame(ui::FixedFrame{.width = spinner.size, .height = spinner.size});
    ui::View shown = ui::rotationEffect(drawn, turns ? 2 * std::numbers::pi : 0);
    if (turns) shown = ui::animation(shown, turning(), "turning");
    return shown.accessibilityLabel("Working");
  });
}

}  // namespace tovix::dashboard
