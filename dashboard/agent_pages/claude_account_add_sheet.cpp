#include "dashboard/agent_pages/claude_account_add_sheet.h"

#include <utility>

#include "dashboard/agent_pages/claude_account_button.h"
#include "dashboard/agent_pages/claude_account_home_path.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_modal_card.h"
#include "dashboard/kit/window_modal_header.h"
#include "dashboard/kit/window_notice_row.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_section_label.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_text_field.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_wrapped_text.h"
#include "platform/text.h"
#include "ui/for_each.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::agents {

namespace {

using dashboard::WindowButtonRole;
using dashboard::WindowButtonSize;
using dashboard::WindowColor;
using dashboard::WindowType;

struct SheetState {
  std::string pathText;
  std::optional<std::string> errorMessage;
  bool operator==(const SheetState&) const = default;
};

class Sheet {
 public:
  Sheet(const ClaudeAccountAddSheet& sheet, const ui::State<SheetState>& state) : sheet_(sheet), state_(state) {}

  ui::View view() const {
    std::vector<ui::View> rows{
        dashboard::WindowModalHeader{.title = "Add Claude account",
                                     .subtitle = "For accounts you run with CLAUDE_CONFIG_DIR.",
                                     .close = sheet_.close}
            .view(),
        dashboard::WindowSectionLabel{.text = "Found on this computer", .color = WindowColor::muted}.view().padding(
            ui::Edge::top, 18),
        found().padding(ui::Edge::top, 8),
        dashboard::WindowSectionLabel{.text = "Or paste the folder path", .color = WindowColor::muted}.view().padding(
            ui::Edge::top, 16),
        pathLine().padding(ui::Edge::top, 8)};
    if (state_->errorMessage) {
      rows.push_back(dashboard::WindowNoticeRow{.systemImage = "exclamationmark.circle", .text = *state_->errorMessage}
                         .view()
                         .padding(ui::Edge::top, 12));
    }
    rows.push_back(footer().padding(ui::Edge::top, 20));
    return dashboard::WindowModalCard{
        .width = 500,
        .accent = WindowColor::orange,
        .content = {ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))}}
        .view();
  }

 private:
  ui::View found() const {
    if (sheet_.candidates.empty()) {
      return dashboard::windowWrappedText(
          "No Claude config folders found. Run CLAUDE_CONFIG_DIR=<folder> claude once and sign in, then open this "
          "again.",
          WindowType::small, WindowColor::muted);
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                      ui::ForEach(sheet_.candidates, [](const std::string& path) { return path; },
                                  [self = *this](const std::string& path) { return self.foundLine(path); }));
  }

  ui::View foundLine(const std::string& path) const {
    const ui::View name = dashboard::windowText(ui::Text(claudeAccountHomePath(path, sheet_.home)), WindowType::rowName)
                              .foregroundColor(WindowColor::ink)
                              .lineLimit(1)
                              .truncationMode(ui::TruncationMode::middle);
    return ui::HStack(
               {.spacing = 10},
               {ui::Symbol("folder")
                    .font(ui::Font{"", 14, ui::FontWeight::semibold})
                    .foregroundColor(WindowColor::muted),
                name, ui::Spacer(12),
                claudeAccountButton("Add", WindowButtonRole::secondary, WindowButtonSize::small,
                                    [self = *this, path] { self.add(path, ClaudeAccountAddSurface::sheetFound); })})
        .padding(ui::EdgeInsets{.leading = 14, .trailing = 8})
        .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .minHeight = 50, .maxHeight = 50})
        .background(ui::RoundedRectangle(dashboard::WindowRadius::item).foregroundColor(WindowColor::chip));
  }

  ui::View pathLine() const {
    dashboard::WindowTextStyle style = WindowType::rowName;
    style.weight = ui::FontWeight::semibold;
    const auto addTyped = [self = *this] { self.add(self.state_->pathText, ClaudeAccountAddSurface::sheetPath); };
    const ui::Binding<std::string> text{[state = state_] { return state->pathText; },
                                        [state = state_](std::string path) {
                                          SheetState next = *state;
                                          next.pathText = std::move(path);
                                          state.set(std::move(next));
                                        }};
    const bool blank = platform::trimWhitespaceAndNewlines(state_->pathText).empty();
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::center, .spacing = 8},
        {dashboard::WindowTextField{
             .placeholder = "~/claude-work", .text = text, .style = style, .height = 42, .onSubmit = addTyped}
             .view(),
         claudeAccountButton("Add", WindowButtonRole::primary, WindowButtonSize::regular, addTyped).disabled(blank)});
  }

  ui::View footer() const {
    const auto browse = [self = *this] {
      if (!self.sheet_.browse) return;
      if (auto path = self.sheet_.browse()) self.add(*path, ClaudeAccountAddSurface::sheetBrowse);
    };
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::center, .spacing = 10},
        {claudeAccountButton("Browse…", WindowButtonRole::link, WindowButtonSize::small, browse, "folder"),
         ui::Spacer(),
         claudeAccountButton("Cancel", WindowButtonRole::secondary, WindowButtonSize::small, sheet_.close)});
  }

  void add(const std::string& path, ClaudeAccountAddSurface surface) const {
    const std::string trimmed(platform::trimWhitespaceAndNewlines(path));
    if (trimmed.empty() || !sheet_.attemptAdd) return;
    if (auto message = sheet_.attemptAdd(trimmed, surface)) {
      SheetState next = *state_;
      next.errorMessage = std::move(message);
      state_.set(std::move(next));
    } else if (sheet_.close) {
      sheet_.close();
    }
  }

  ClaudeAccountAddSheet sheet_;
  ui::State<SheetState> state_;
};

}  // namespace

ui::View ClaudeAccountAddSheet::view() const {
  return ui::WithState<SheetState>({}, [sheet = *this](const ui::State<SheetState>& state) {
    return Sheet(sheet, state).view();
  });
}

}  // namespace tovix::agents
