#include "dashboard/shell/account_switch_card.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_modal_card.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_wrapped_text.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

constexpr const char* kTitle = "Switch Tovix account?";

ui::View switchCardButton(WindowButtonRole role, const std::string& title, std::function<void()> action) {
  return windowButton({role, WindowButtonSize::regular, false}, WindowButtonLabel{title}.view(), std::move(action));
}

}  // namespace

ui::View AccountSwitchCard::accountRow(const std::string& label, const std::string& account,
                                       const std::string& systemName, bool isNew) {
  const ui::Shape tileShape{.kind = ui::ShapeKind::roundedRectangle, .cornerRadius = WindowRadius::control,
                            .continuousCorners = true};
  ui::View tile =
      ui::Symbol(systemName)
          .font(ui::Font{"", 15, ui::FontWeight::semibold})
          .foregroundColor(isNew ? WindowColor::orange : WindowColor::ink)
          .frame(ui::FixedFrame{.width = 38, .height = 38})
          .background(ui::ShapeView(tileShape).foregroundColor(isNew ? WindowColor::tint : WindowColor::white));
  if (!isNew) {
    tile = tile.overlay(ui::StrokeBorder(tileShape, 1).foregroundColor(WindowColor::border));
  }
  const ui::View texts = ui::VStack(
      {.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
      {windowText(ui::Text(label), WindowType::meta).foregroundColor(WindowColor::muted),
       windowText(ui::Text(account), WindowType::rowName)
           .foregroundColor(WindowColor::ink)
           .lineLimit(1)
           .truncationMode(ui::TruncationMode::middle)});
  return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 12}, {tile, texts, ui::Spacer(0)})
      .padding(ui::Edges::horizontal(), 12)
      .frame(ui::FixedFrame{.height = 62})
      .background(ui::RoundedRectangle(WindowRadius::item, true).foregroundColor(WindowColor::chip));
}

ui::View AccountSwitchCard::view() const {
  const ui::View header = ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 12},
                                     {windowWrappedText(kTitle, WindowType::cardTitle, WindowColor::ink)});
  const ui::View explanation =
      windowWrappedText("Your browser is signed in as a different account. Choose whether this desktop should "
                        "switch to it.",
                        WindowType::lede, WindowColor::muted);
  const ui::View accounts = ui::VStack(
      {.spacing = 8}, {accountRow("Current desktop account", currentAccount, "desktopcomputer", false),
                       accountRow("Browser account", browserAccount, "globe", true)});
  const ui::View buttons =
      ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 10},
                 {ui::Spacer(), switchCardButton(WindowButtonRole::secondary, "Keep current", keepCurrent),
                  switchCardButton(WindowButtonRole::primary, "Switch account", switchAccount)});
  return WindowModalCard{.width = 520,
                         .accent = WindowColor::orange,
                         .content = {header, explanation.padding(ui::Edge::top, 12),
                                     accounts.padding(ui::Edge::top, 16), buttons.padding(ui::Edge::top, 22)}}
      .view()
      .accessibilityLabel(kTitle);
}

}  // namespace tovix::dashboard
