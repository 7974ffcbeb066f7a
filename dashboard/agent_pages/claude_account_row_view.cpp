#include "dashboard/agent_pages/claude_account_row_view.h"

#include <string>

#include "dashboard/connect_rows/agent_row_actions.h"
#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_escape_catcher.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "platform/text.h"
#include "ui/state.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::agents {

namespace {

using dashboard::WindowColor;
using dashboard::WindowType;

struct Editing {
  std::string label;
  bool isHovered = false;
  bool labelFocused = false;
  bool operator==(const Editing&) const = default;
};

class AccountRow {
 public:
  AccountRow(const ClaudeAccountRowModel& row, const ui::State<Editing>& editing) : row_(row), editing_(editing) {}

  ui::View view(bool isFirst, bool snapshot) const {
    return dashboard::WindowRow{.isFirst = isFirst,
                                .minHeight = 56,
                                .content = {badge(), titles(snapshot),
                                            dashboard::AgentRowActions{row_.actions, false}.view()}}
        .view()
        .onHover([editing = editing_](bool hovering) { change(editing, [&](Editing& e) { e.isHovered = hovering; }); });
  }

 private:
  template <class F>
  static void change(const ui::State<Editing>& editing, F apply) {
    Editing next = *editing;
    apply(next);
    editing.set(std::move(next));
  }

  ui::View badge() const {
    const ui::View dot =
        ui::ZStack({ui::Circle().foregroundColor(row_.color).frame(ui::FixedFrame{.width = 10, .height = 10}),
                    ui::StrokeBorder({ui::ShapeKind::circle}, 1.5)
                        .foregroundColor(row_.color)
                        .opacity(editing_->isHovered ? 0.45 : 0)})
            .frame(ui::FixedFrame{.width = 18, .height = 18});
    return dashboard::windowPlainButton(dashboard::WindowRadius::control, dot, row_.cycleColor)
        .help("Change the badge colour");
  }

  ui::View titles(bool snapshot) const {
    const ui::View pencil = ui::Symbol("pencil")
                                .font(ui::Font{"", 12, ui::FontWeight::semibold})
                                .foregroundColor(WindowColor::muted)
                                .opacity(editing_->isHovered && !editing_->labelFocused ? 1 : 0);
    const ui::View subtitle = dashboard::windowText(ui::Text(row_.subtitle), WindowType::small)
                                  .foregroundColor(row_.subtitleIsWarning ? WindowColor::pink : WindowColor::muted);
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                      {ui::HStack({.spacing = 6}, {name(snapshot), pencil}), subtitle})
        .padding(ui::Edges::vertical(), 10)
        .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
  }

  ui::View name(bool snapshot) const {
    const auto styled = [](const ui::View& view) {
      return dashboard::windowText(view, WindowType::rowName).foregroundColor(WindowColor::ink);
    };
    if (snapshot) return styled(ui::Text(row_.label));
    const ui::Binding<bool> focused{[editing = editing_] { return editing->labelFocused; },
                                    [self = *this](bool focus) { self.setFocused(focus); }};
    const ui::View field = styled(ui::TextField({.placeholder = "Account name",
                                                 .text = labelBinding(),
                                                 .isFocused = focused,
                                                 .onSubmit = [self = *this] { self.commit(); }}));
    // The hidden text sizes the field to what it shows.
    const std::string shown = editing_->label.empty() ? "Account name" : editing_->label;
    ui::View sized = styled(ui::Text(shown)).fixedSize().opacity(0).overlay(field);
    if (editing_->labelFocused) {
      sized = sized.background(dashboard::WindowEscapeCatcher{false, [self = *this] { self.restore(); }}.view());
    }
    return sized;
  }

  ui::Binding<std::string> labelBinding() const {
    return {
        [editing = editing_] { return editing->label; },
        [editing = editing_](std::string label) { change(editing, [&](Editing& e) { e.label = std::move(label); }); }};
  }

  void setFocused(bool focus) const {
    const bool lost = editing_->labelFocused && !focus;
    change(editing_, [&](Editing& e) { e.labelFocused = focus; });
    if (lost) commit();
  }

  // Escape: the stored name back, and the field let go (its commit then
  // changes nothing).
  void restore() const {
    change(editing_, [&](Editing& e) { e.label = row_.label; });
    setFocused(false);
  }

  void commit() const {
    const std::string trimmed(platform::trimWhitespaceAndNewlines(editing_->label));
    if (trimmed.empty()) {
      change(editing_, [&](Editing& e) { e.label = row_.label; });
    } else if (trimmed != row_.label && row_.rename) {
      row_.rename(trimmed);
    }
  }

  ClaudeAccountRowModel row_;
  ui::State<Editing> editing_;
};

}  // namespace

ui::View ClaudeAccountRowView::view() const {
  return ui::EnvironmentReader([row = row, isFirst = isFirst](const ui::Environment& environment) {
    const bool snapshot = environment[dashboard::windowSnapshotMode];
    return ui::WithState<Editing>(Editing{.label = row.label},
                                  [row, isFirst, snapshot](const ui::State<Editing>& editing) {
                                    return AccountRow(row, editing).view(isFirst, snapshot);
                                  });
  });
}

}  // namespace tovix::agents
