#include "dashboard/kit/window_toggle.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_motion.h"
#include "dashboard/kit/window_radius.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowToggle::view() const {
  return ui::EnvironmentReader([toggle = *this](const ui::Environment& e) {
    const bool on = toggle.isOn();
    const ui::View knob = ui::Circle()
                              .foregroundColor(WindowColor::white)
                              .frame(ui::FixedFrame{.width = 18, .height = 18})
                              .shadow(WindowColor::ink.withOpacity(0.25), 1, 0, 1)
                              .padding(2);
    const ui::View track =
        ui::ZStack(on ? ui::Alignment::trailing() : ui::Alignment::leading(),
                   {ui::Capsule().foregroundColor(on ? WindowColor::ink : WindowColor::border), knob})
            .frame(ui::FixedFrame{.width = 38, .height = 22});
    const auto motion = WindowMotion::animation(WindowMotion::feedback, e[ui::accessibilityReduceMotion]);
    const ui::View button = windowPlainButton(WindowRadius::control, track, [isOn = toggle.isOn, motion] {
      ui::withAnimation(motion, [&] { isOn.set(!isOn()); });
    });
    return ui::allowsHitTesting(button.opacity(toggle.dimmed ? 0.45 : 1), !toggle.dimmed)
        .accessibilityLabel(toggle.accessibilityLabel);
  });
}

}  // namespace tovix::dashboard
