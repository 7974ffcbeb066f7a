#include "ui/text_field.h"

#include "ui/views.h"

namespace tovix::ui {

Size TextFieldLayout::sizeThatFits(ProposedSize proposal, const LayoutSubviews& subviews) const {
  const Size shown = subviews.front().sizeThatFits({proposal.width, std::nullopt});
  if (multiline) return {proposal.width.value_or(shown.width), proposal.height.value_or(shown.height)};
  return {proposal.width.value_or(shown.width), shown.height};
}

void TextFieldLayout::placeSubviews(Rect bounds, ProposedSize, const LayoutSubviews& subviews) const {
  subviews.front().place(bounds.origin(), {bounds.width, std::nullopt});
}

View TextField(TextFieldOptions options) {
  const std::string value = options.text();
  View shown = Text(value.empty() ? options.placeholder : value);
  if (!options.multiline) shown = shown.lineLimit(1);
  auto layout = std::make_shared<TextFieldLayout>();
  layout->placeholder = std::move(options.placeholder);
  layout->text = std::move(options.text);
  layout->isFocused = std::move(options.isFocused);
  layout->onSubmit = std::move(options.onSubmit);
  layout->multiline = options.multiline;
  layout->selectsAllOnFocus = options.selectsAllOnFocus;
  return CustomLayout(std::move(layout), {shown});
}

const TextFieldLayout* textFieldOf(const LayoutNode& node) {
  return dynamic_cast<const TextFieldLayout*>(customLayout(node));
}

}  // namespace tovix::ui
