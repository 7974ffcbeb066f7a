#include "app/menu_bar_view.h"

#include "app/menu_bar_chip_icon_button.h"
#include "app/menu_bar_notification_row.h"
#include "app/menu_bar_panel_actions.h"
#include "app/menu_bar_pending_request_card.h"
#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_eyebrow.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tertiary_button_style.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::app {

namespace {

using dashboard::BrandPalette;
using dashboard::TovixType;

constexpr double kStandardPadding = 16;

ui::View divider() { return ui::Divider().foregroundColor(BrandPalette::border); }

ui::View section(double spacing, std::vector<ui::View> children) {
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing}, std::move(children))
      .padding(ui::Edges::horizontal(), kStandardPadding)
      .padding(ui::Edges::vertical(), 8);
}

ui::View rowPadding(ui::View row) {
  return row.padding(ui::Edges::horizontal(), kStandardPadding).padding(ui::Edges::vertical(), 6);
}

ui::View styled(const ui::View& view, const ui::Font& font, ui::Color colour) {
  return view.font(font).foregroundColor(colour);
}

// `content` at the leading edge, laid out before the trailing spacer, which would otherwise take half the row and
// wrap a longer label.
ui::View leadingRow(std::vector<ui::View> content) {
  for (auto& item : content) item = ui::layoutPriority(item, 1);
  content.push_back(ui::Spacer());
  return ui::HStack(std::move(content));
}

// A plain button over a whole row, clickable across its width.
ui::View actionRow(std::vector<ui::View> content, std::function<void()> action) {
  return rowPadding(ui::Button(leadingRow(std::move(content)), std::move(action)));
}

const control::NotificationMessage& messageWithId(const control::NotificationCenterSurface::Snapshot& inbox,
                                                  const platform::Uuid& id) {
  for (const auto& message : inbox.all) {
    if (message.id == id) return message;
  }
  throw std::logic_error("a panel row without its inbox message");
}

}  // namespace

ui::View MenuBarView::body() const {
  const auto inbox = context_.notificationCenter.snapshot();
  const auto rows = MenuBarPanelRows::make(
      inbox, [this](const platform::Uuid& id) { return context_.notificationCenter.canOpenTerminal(id); },
      context_.activeSessionSummaries(), context_.shell.timeFormatting, context_.shell.clock.now());

  std::vector<ui::View> children{header(), divider()};
  if (!rows.needsYou.empty()) {
    children.push_back(needsYouSection(rows, inbox));
    children.push_back(divider());
  }
  children.push_back(recentSection(rows, inbox));
  children.push_back(divider());
  if (!rows.runningAgents.empty()) {
    children.push_back(runningAgentsSection(rows.runningAgents));
    children.push_back(divider());
  }
  children.push_back(mascotRow());
  children.push_back(divider());
  for (auto& row : actionRows()) children.push_back(std::move(row));

  return ui::VStack({.spacing = 0}, std::move(children))
      .frame(ui::FixedFrame{.width = kWidth})
      .background(ui::Rectangle().foregroundColor(BrandPalette::hakubai));
}

ui::View MenuBarView::header() const {
  const auto status = context_.shell.ingestionStatus();
  std::vector<ui::View> items;
  if (context_.shell.logoImage) {
    items.push_back(ui::Image(*context_.shell.logoImage).frame(ui::FixedFrame{.width = 24, .height = 24}));
  }
  items.push_back(styled(ui::Text("Tovix"), TovixType::label, BrandPalette::textPrimary));
  items.push_back(ui::Circle()
                      .foregroundColor(status.isReceiving ? BrandPalette::successGreen : BrandPalette::destructiveRed)
                      .frame(ui::FixedFrame{.width = 8, .height = 8}));
  items.push_back(styled(ui::Text(status.isReceiving ? "Online" : "Offline"), TovixType::metadata,
                         BrandPalette::textMuted)
                      .help(status.detail));
  items.push_back(ui::Spacer());
  items.push_back(MenuBarChipIconButton{"arrow.up.forward.square", "Open Tovix",
                                        [&context = context_] { MenuBarPanelActions(context).showDashboard(); }}
                      .body());
  return ui::HStack({.spacing = 8}, std::move(items)).padding(kStandardPadding);
}

ui::View MenuBarView::needsYouSection(const MenuBarPanelRows& rows,
                                      const Inbox& inbox) const {
  std::vector<ui::View> children{dashboard::BrandEyebrow{"Needs you", true}.body()};
  for (const auto& card : rows.needsYou) {
    const auto& message = messageWithId(inbox, card.id);
    MenuBarPanelContext& context = context_;
    children.push_back(
        MenuBarPendingRequestCard{
            card,
            [&context, message] { MenuBarPanelActions(context).decide(control::PermissionDecision::allow, message); },
            [&context, message] { MenuBarPanelActions(context).decide(control::PermissionDecision::deny, message); },
            [&context, message] { MenuBarPanelActions(context).openTerminal(message); }}
            .body()
            .id(card.id.text()));
  }
  return section(6, std::move(children));
}

ui::View MenuBarView::recentSection(const MenuBarPanelRows& rows,
                                    const Inbox& inbox) const {
  MenuBarPanelContext& context = context_;
  const ui::View markAllRead =
      ui::Button(styled(ui::Text("Mark all read"), TovixType::metadata, BrandPalette::textMuted),
                 [&context] { MenuBarPanelActions(context).markAllAsRead(); })
          .accessibilityLabel("Mark all notifications as read")
          .disabled(!rows.canMarkAllRead)
          .opacity(rows.canMarkAllRead ? 1.0 : 0.5);
  std::vector<ui::View> children{
      ui::HStack({dashboard::BrandEyebrow{"Recent", true}.body(), ui::Spacer(), markAllRead})};
  for (const auto& row : rows.recent) {
    const auto& message = messageWithId(inbox, row.id);
    children.push_back(
        MenuBarNotificationRow{row, [&context, message] { MenuBarPanelActions(context).openRecent(message); }}
            .body()
            .id(row.id.text()));
  }
  if (rows.showsAllQuiet) {
    children.push_back(
        styled(ui::Text("All quiet"), TovixType::caption, BrandPalette::textMuted)
            .frame(ui::FlexibleFrame{.maxWidth = ui::infinity})
            .padding(ui::Edges::vertical(), 14)
            .background(ui::RoundedRectangle(dashboard::Constants::cornerRadius, true)
                            .foregroundColor(BrandPalette::hakubai))
            .padding(ui::Edge::top, 2));
  }
  return section(4, std::move(children));
}

ui::View MenuBarView::runningAgentsSection(const std::vector<MenuBarSessionRowModel>& sessions) const {
  std::vector<ui::View> children{styled(ui::Text("Running agents"), TovixType::label, BrandPalette::textMuted)};
  MenuBarPanelContext& context = context_;
  for (const auto& session : sessions) {
    const ui::View row = leadingRow({styled(ui::Symbol("terminal"), TovixType::caption, BrandPalette::orangePrimary),
                                     styled(ui::Text(session.name), TovixType::caption, BrandPalette::textPrimary)});
    children.push_back(
        ui::Button(row, [&context, id = session.sessionId] { MenuBarPanelActions(context).focusSession(id); })
            .accessibilityLabel(session.accessibilityLabel)
            .id(session.sessionId));
  }
  return section(4, std::move(children));
}

ui::View MenuBarView::mascotRow() const {
  const bool isOn = context_.shell.isOverlayEnabled();
  const ui::View toggle = dashboard::TertiaryButtonStyle{isOn ? BrandPalette::textMuted : BrandPalette::orangePrimary}
                              .button(ui::Text(isOn ? "Hide" : "Show").font(TovixType::label),
                                      context_.shell.toggleMascotOverlay);
  return rowPadding(ui::HStack({styled(ui::Symbol(isOn ? "eye" : "eye.slash"), TovixType::caption,
                                       BrandPalette::textMuted),
                                styled(ui::Text("Mascot"), TovixType::caption, BrandPalette::textPrimary), ui::Spacer(),
                                toggle}));
}

std::vector<ui::View> MenuBarView::actionRows() const {
  MenuBarPanelContext& context = context_;
  std::vector<ui::View> rows{
      actionRow({styled(ui::Text("Open Tovix"), TovixType::body, BrandPalette::textPrimary)},
                [&context] { MenuBarPanelActions(context).showDashboard(); }),
      actionRow({styled(ui::Symbol("stethoscope"), TovixType::caption, BrandPalette::orangePrimary),
                 styled(ui::Text("Diagnose Connection..."), TovixType::body, BrandPalette::textPrimary)},
                context_.shell.openConnectionDoctor)};
  if (const auto version = context_.shell.availableUpdateVersion()) {
    rows.push_back(actionRow({styled(ui::Symbol("arrow.triangle.2.circlepath"), TovixType::caption,
                                     BrandPalette::orangePrimary),
                              styled(ui::Text("Update to " + *version), TovixType::label, BrandPalette::orangePrimary)},
                             [&context] { MenuBarPanelActions(context).installUpdate(); }));
  }
  rows.push_back(actionRow({styled(ui::Text("Quit"), TovixType::body, BrandPalette::textMuted)}, context_.shell.quit));
  return rows;
}

}  // namespace tovix::app
