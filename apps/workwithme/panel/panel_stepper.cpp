#include "apps/workwithme/panel/panel_stepper.h"

#include <algorithm>

#include "apps/workwithme/panel/panel_glyph.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

std::int64_t PanelStepper::incremented() const { return std::clamp(value + step, lower, upper); }

std::int64_t PanelStepper::decremented() const { return std::clamp(value - step, lower, upper); }

ui::View PanelStepper::view() const {
  const auto arrow = [this](const char* symbol, const char* name, std::int64_t next, bool enabled) {
    return ui::Button(panelGlyph(symbol, 9, CeremonyPalette::textMuted, 16),
                      [onChange = onChange, next] { onChange(next); })
        .accessibilityLabel(name)
        .disabled(!enabled)
        .opacity(enabled ? 1 : 0.45);
  };
  return ui::HStack({.spacing = TovixSpace::xs},
                    {ui::Text(label).font(TovixType::caption).foregroundColor(CeremonyPalette::textPrimary),
                     arrow("minus", "Decrement", decremented(), value > lower),
                     arrow("plus", "Increment", incremented(), value < upper)})
      .fixedSize();
}

}  // namespace tovix::apps::panel
