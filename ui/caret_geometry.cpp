#include "ui/caret_geometry.h"

#include <algorithm>
#include <string_view>

#include "ui/layout_node.h"
#include "ui/text_field.h"
#include "ui/text_style.h"

namespace tovix::ui {

namespace {

constexpr double caretWidth = 1.5;
constexpr double selectionOpacity = 0.25;

struct FocusedField {
  const TextFieldLayout* field = nullptr;
  const LayoutNode* text = nullptr;  // the laid-out text the field shows
};

FocusedField focusedFieldAndText(const LayoutTree& tree) {
  FocusedField found;
  tree.root().forEachInDrawingOrder([&](const LayoutNode& node) {
    const TextFieldLayout* field = textFieldOf(node);
    if (!field || !field->isFocused() || node.children().empty()) return;
    const LayoutNode* text = node.children().front().get();
    while (text->role() != Role::text && !text->children().empty()) text = text->children().front().get();
    if (text->role() == Role::text) found = {field, text};
  });
  return found;
}

// Measures stretches of the field's text from the start of their line, as the
// text is laid out; lines end at explicit line breaks (wrapping is not followed).
class LineMeasure {
 public:
  LineMeasure(const LayoutNode& text, const TextMeasurer& measurer) : text_(text), measurer_(measurer) {
    const auto& lines = text.lines();
    lineHeight_ = lines.empty() ? measurer.measure({.text = " ", .font = text.font()}).size.height
                                : text.frame().height / static_cast<double>(lines.size());
  }

  double lineHeight() const { return lineHeight_; }

  double width(std::string_view stretch) const {
    if (stretch.empty()) return 0;
    return measurer_.measure({.text = stretch, .font = text_.font(), .tracking = text_.environment()[tracking]})
        .size.width;
  }

 private:
  const LayoutNode& text_;
  const TextMeasurer& measurer_;
  double lineHeight_ = 0;
};

}  // namespace

std::optional<CaretGeometry> caretGeometry(const LayoutTree& tree, const std::optional<TextEditing>& editing,
                                           const TextMeasurer& measurer, Color primary) {
  const FocusedField focused = focusedFieldAndText(tree);
  if (!focused.field) return std::nullopt;
  std::string text = focused.field->text();
  const TextEditing state = editing && editing->text == text ? *editing
                      : focused.field->selectsAllOnFocus ? TextEditing::allSelected(std::move(text))
                                                         : TextEditing::caretAtEnd(std::move(text));
  const Rect frame = focused.text->frame();
  const LineMeasure measure(*focused.text, measurer);
  const double lineHeight = measure.lineHeight();
  CaretGeometry geometry{.color = focused.text->foregroundColor().value_or(primary), .textOrigin = frame.origin()};

  const std::string_view all = state.text;
  const std::size_t from = std::min(state.caret, state.anchor);
  const std::size_t to = std::max(state.caret, state.anchor);
  std::size_t lineStart = 0;
  for (int line = 0;; ++line) {
    const std::size_t lineEnd = std::min(all.find('\n', lineStart), all.size());
    const double top = frame.y + lineHeight * line;
    const auto xAt = [&](std::size_t offset) {
      return frame.x + measure.width(all.substr(lineStart, offset - lineStart));
    };
    if (state.caret >= lineStart && state.caret <= lineEnd) {
      geometry.caret = {xAt(state.caret), top, caretWidth, lineHeight};
    }
    if (from <= lineEnd && to >= lineStart) {
      // A selection running on past the line's end covers its line break too, shown a quarter line wide.
      const double lineBreak = to > lineEnd ? lineHeight / 4 : 0;
      const double left = xAt(std::max(from, lineStart));
      const double right = xAt(std::min(to, lineEnd)) + lineBreak;
      if (right > left) geometry.selection.push_back({left, top, right - left, lineHeight});
    }
    if (lineEnd >= all.size()) break;
    lineStart = lineEnd + 1;
  }
  return geometry;
}

void drawCaret(DisplayList& list, const CaretGeometry& geometry) {
  const auto text = std::find_if(list.commands.begin(), list.commands.end(), [&](const DrawCommand& command) {
    const auto* run = std::get_if<draw::TextRun>(&command);
    return run && run->origin == geometry.textOrigin;
  });
  std::vector<DrawCommand> selection;
  for (const Rect& span : geometry.selection) {
    selection.push_back(
        draw::Fill{shapePath({}, span), geometry.color.withOpacity(geometry.color.opacity * selectionOpacity)});
  }
  list.commands.insert(text, selection.begin(), selection.end());
  list.commands.push_back(draw::Fill{shapePath({}, geometry.caret), geometry.color});
}

}  // namespace tovix::ui
