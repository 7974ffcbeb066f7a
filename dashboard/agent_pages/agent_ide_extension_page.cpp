#include "dashboard/agent_pages/agent_ide_extension_page.h"

#include <vector>

#include "dashboard/connect_rows/agent_inline_error.h"
#include "dashboard/connect_rows/agent_stage.h"
#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_card.h"
#include "dashboard/kit/window_card_header.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_space.h"
#include "dashboard/kit/window_spinner.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::agents {

namespace {

using namespace tovix::dashboard;

ui::View styledText(const std::string& text, const WindowTextStyle& style, ui::Color color) {
  return windowText(ui::Text(text).foregroundColor(color), style);
}

ui::View smallButton(const std::string& title, WindowButtonRole role, std::function<void()> press) {
  const WindowButtonStyle style{.role = role, .size = WindowButtonSize::small, .fillsWidth = false};
  return windowButton(style, WindowButtonLabel{.title = title, .size = WindowButtonSize::small}.view(),
                      std::move(press));
}

}  // namespace

ui::View AgentIDEExtensionPage::view() const {
  const AgentStage stage{.backTitle = model.agentName,
                         .eyebrow = model.agentName + " · IDE extension",
                         .name = model.mascotName,
                         .action = "finds your terminal.",
                         .note = "I'll jump to the right tab.",
                         .mascot = model.mascot,
                         .back = actions.back};
  return ui::VStack({.spacing = WindowSpace::gap}, {stage.view(), card()});
}

ui::View AgentIDEExtensionPage::card() const {
  std::vector<ui::View> content{
      WindowCardHeader{.title = "IDE extension"}.view(),
      styledText("Optional. Lets Tovix jump to the exact terminal tab when you click a request.", WindowType::small,
                 WindowColor::muted)
          .padding(ui::Edge::top, 2),
      rows().padding(ui::Edge::top, 10),
  };
  if (model.error) content.push_back(AgentInlineError{*model.error}.view());
  content.push_back(ui::Spacer());
  return WindowCard{.fillsHeight = true, .content = std::move(content)}.view();
}

ui::View AgentIDEExtensionPage::rows() const {
  if (model.rows.empty()) {
    const char* text = model.isRefreshing ? "Checking editors…" : "No supported editor found on this computer.";
    return WindowRow{
        .isFirst = true, .minHeight = 48, .content = {styledText(text, WindowType::body, WindowColor::muted)}}
        .view();
  }
  std::vector<ui::View> items;
  for (std::size_t i = 0; i < model.rows.size(); ++i) items.push_back(row(model.rows[i], i == 0).id(model.rows[i].id));
  return ui::VStack({.spacing = 0}, std::move(items));
}

ui::View AgentIDEExtensionPage::row(const AgentIDERowModel& row, bool isFirst) const {
  ui::View state =
      styledText(row.stateText, WindowType::meta,
                 row.action == AgentIDERowModel::Action::uninstall ? WindowColor::ink : WindowColor::muted);
  if (row.help) state = state.help(*row.help);
  return WindowRow{.isFirst = isFirst,
                   .minHeight = 50,
                   .content = {styledText(row.name, WindowType::rowName,
                                          row.isDetected ? WindowColor::ink : WindowColor::muted)
                                   .frame(ui::FlexibleFrame{.maxWidth = ui::infinity,
                                                            .alignment = ui::Alignment::leading()}),
                               state,
                               control(row).frame(ui::FlexibleFrame{.minWidth = 96,
                                                                    .alignment = ui::Alignment::trailing()})}}
      .view();
}

ui::View AgentIDEExtensionPage::control(const AgentIDERowModel& row) const {
  using Action = AgentIDERowModel::Action;
  if (row.isBusy) return WindowSpinner{.size = 14, .color = WindowColor::ink}.view();
  switch (row.action) {
    case Action::install:
      return smallButton("Install", WindowButtonRole::secondary,
                         [install = actions.install, id = row.id] { install(id); });
    case Action::uninstall:
      return smallButton("Uninstall", WindowButtonRole::mutedLink,
                         [uninstall = actions.uninstall, id = row.id] { uninstall(id); });
    case Action::retry:
      return smallButton("Retry", WindowButtonRole::link, actions.retry);
    case Action::none:
      break;
  }
  return ui::Spacer(0).frame(ui::FixedFrame{.width = 0, .height = 0});
}

}  // namespace tovix::agents
