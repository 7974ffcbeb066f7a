#include "dashboard/kit/window_spinner.h"

#include <algorithm>
#include <numbers>

#include "dashboard/kit/window_environment.h"
#include "ui/effects.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::dashboard {

double WindowSpinner::lineWidth() const { return std::max(2.0, size / 7); }

ui::Shape WindowSpinner::ring() {
  return ui::Shape{.kind = ui::ShapeKind::circle}.trimmed(0.1, 0.78, ui::LineCap::round);
}

ui::Animation WindowSpinner::turning() { return ui::Animation::linear(0.9).repeatForever(); }

ui::View WindowSpinner::view() const {
  return ui::EnvironmentReader([spinner = *this](const ui::Environment& e) {
    const bool mayTurn = !e[windowSnapshotMode] && !e[ui::accessibilityReduceMotion];
    return ui::WithState<bool>(false, [spinner, mayTurn](const ui::State<bool>& isTurning) {
      const ui::View drawn = ui::Stroke(ring(), spinner.lineWidth())
                                 .foregroundColor(spinner.color)
                                 .frame(ui::FixedFrame{.width = spinner.size, .height = spinner.size});
      const ui::View shown = ui::rotationEffect(drawn, *isTurning ? 2 * std::numbers::pi : 0);
      return ui::animation(shown, turning(), *isTurning ? "turning" : "still")
          .onAppear([isTurning, mayTurn] {
            if (mayTurn) isTurning.set(true);
          })
          .accessibilityLabel("Working");
    });
  });
}

}  // namespace tovix::dashboard
