#include "apps/workwithme/panel/panel_header.h"

#include "apps/workwithme/panel/panel_glyph.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

ui::View panelHeader(std::string title, std::function<void()> close) {
  return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = TovixSpace::sm},
                    {ui::Text(std::move(title))
                         .font(TovixType::label)
                         .foregroundColor(CeremonyPalette::textPrimary)
                         .lineLimit(2)
                         .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()}),
                     ui::Button(panelGlyph("xmark", 11, CeremonyPalette::textMuted, 20), std::move(close))
                         .accessibilityLabel("Close")});
}

ui::View panelCaption(std::string text) {
  return ui::Text(std::move(text)).font(TovixType::caption).foregroundColor(CeremonyPalette::textMuted).lineLimit({});
}

}  // namespace tovix::apps::panel
