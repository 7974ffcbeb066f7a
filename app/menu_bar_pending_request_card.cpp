#include "app/menu_bar_pending_request_card.h"

#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/chunky_orange_button_style.h"
#include "dashboard/kit/tertiary_button_style.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::app {

namespace {

using dashboard::BrandPalette;
using dashboard::Constants;
using dashboard::TovixType;
using Action = MenuBarRequestCardModel::Action;

const ui::Shape kCardShape{ui::ShapeKind::roundedRectangle, Constants::cornerRadius, true};

}  // namespace

ui::View MenuBarPendingRequestCard::body() const {
  std::vector<ui::View> texts{
      ui::Text(model.title).font(TovixType::label).foregroundColor(BrandPalette::textPrimary).lineLimit(2)};
  if (model.body) {
    texts.push_back(
        ui::Text(*model.body).font(TovixType::metadata).foregroundColor(BrandPalette::textMuted).lineLimit(2));
  }
  std::vector<ui::View> buttons;
  for (const auto& button : model.buttons) {
    const ui::View label = ui::Text(button.label);
    ui::View view = button.action == Action::allow ? dashboard::ChunkyOrangeButtonStyle{}.button(label, onAllow)
                    : button.action == Action::deny
                        ? dashboard::TertiaryButtonStyle{BrandPalette::textMuted}.button(label, onDeny)
                        : dashboard::ChunkyOrangeButtonStyle{}.button(label, onOpenTerminal);
    buttons.push_back(view.accessibilityLabel(button.accessibilityLabel));
  }
  buttons.push_back(ui::Spacer());
  texts.push_back(ui::HStack({.spacing = 8}, std::move(buttons)).padding(ui::Edge::top, 2));

  const ui::View accentBar = ui::RoundedRectangle(1, true)
                                 .foregroundColor(BrandPalette::orangePrimary)
                                 .frame(ui::FixedFrame{.width = 2})
                                 .padding(ui::Edges::vertical(), 6);
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6}, std::move(texts))
      .padding(10)
      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()})
      .background(ui::ShapeView(kCardShape).foregroundColor(BrandPalette::surfaceCard))
      .overlay(ui::StrokeBorder(kCardShape, 1).foregroundColor(BrandPalette::border))
      .overlay(accentBar, ui::Alignment::leading());
}

}  // namespace tovix::app
