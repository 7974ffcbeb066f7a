#include "ui/layout_engine.h"

#include <cmath>

#include "ui/custom_layout.h"
#include "ui/frame_layout.h"
#include "ui/text_style.h"
#include "ui/view_path.h"
#include "ui/views.h"

namespace tovix::ui {

namespace {

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// A view that takes whatever it is offered, `ideal` when asked for its ideal size.
Size fill(ProposedSize proposal, double ideal) {
  return {proposal.width.value_or(ideal), proposal.height.value_or(ideal)};
}

Size spacerSize(const SpacerContent& spacer, std::optional<Axis> axis, ProposedSize proposal) {
  double least = spacer.minLength.value_or(defaultSpacing);
  auto length = [least](std::optional<double> offered) { return offered ? std::max(least, *offered) : least; };
  if (axis == Axis::horizontal) return {length(proposal.width), 0};
  if (axis == Axis::vertical) return {0, length(proposal.height)};
  return {length(proposal.width), length(proposal.height)};
}

Size dividerSize(std::optional<Axis> axis, ProposedSize proposal) {
  constexpr double thickness = 1;
  if (axis == Axis::horizontal) return {thickness, proposal.height.value_or(0)};
  return {proposal.width.value_or(0), thickness};
}

// Spacers bring their own minimum length, so the default spacing is not added next to them.
std::vector<double> gapsBetween(const StackContent& stack, const std::vector<std::unique_ptr<LayoutNode>>& children) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < children.size(); ++i) {
    bool nextToSpacer =
        children[i - 1]->content().role() == Role::spacer || children[i]->content().role() == Role::spacer;
    gaps.push_back(stack.spacing.value_or(nextToSpacer ? 0 : defaultSpacing));
  }
  return gaps;
}

// A child's priority is the one set by its outermost priority modifier.
std::vector<double> priorities(const std::vector<std::unique_ptr<LayoutNode>>& children) {
  std::vector<double> result;
  for (const auto& child : children) {
    double value = 0;
    for (const LayoutNode* n = child.get(); n->role() == Role::modifier; n = n->children().front().get()) {
      if (const auto* p = std::get_if<modifier::LayoutPriority>(&std::get<Modifier>(n->node().content))) {
        value = p->value;
        break;
      }
    }
    result.push_back(value);
  }
  return result;
}

std::optional<double> finite(std::optional<double> length) {
  if (length && std::isinf(*length)) return std::nullopt;
  return length;
}

}  // namespace

std::unique_ptr<LayoutNode> LayoutEngine::build(const View& view, const Environment& environment,
                                                const LayoutNode* parent, std::optional<Axis> stackAxis) const {
  const Node& node = view.node();
  Environment inner = environment;
  const auto* modifier = std::get_if<Modifier>(&node.content);
  if (modifier) {
    if (const auto* write = std::get_if<modifier::EnvironmentWrite>(modifier)) write->apply(inner);
  }
  auto built = std::make_unique<LayoutNode>(node, inner, parent, stackAxis);

  std::optional<Axis> childAxis;
  if (const auto* stack = std::get_if<StackContent>(&node.content); stack && stack->axis != Axis::layered) {
    childAxis = stack->axis;
  }
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    // The view a modifier wraps sits where the modifier sits; a background or overlay does not.
    std::optional<Axis> axis = modifier ? (i == 0 ? stackAxis : std::nullopt) : childAxis;
    built->children_.push_back(build(node.children[i], inner, built.get(), axis));
  }
  if (const auto* layer = modifier ? std::get_if<modifier::Layer>(modifier) : nullptr) {
    built->children_.push_back(build(layer->view, inner, built.get(), std::nullopt));
  }
  if (const auto* reader = std::get_if<EnvironmentReaderContent>(&node.content)) {
    built->built_ = reader->body(inner);
    built->children_.push_back(build(*built->built_, inner, built.get(), stackAxis));
  }
  if (const auto* stateful = std::get_if<StatefulContent>(&node.content)) {
    auto cell = states_ ? states_->cell(pathOf(*built), stateful->initial)
                        : std::make_shared<StateCell>(StateCell{stateful->initial, {}});
    built->built_ = stateful->body(std::move(cell));
    built->children_.push_back(build(*built->built_, inner, built.get(), stackAxis));
  }
  return built;
}

Size LayoutEngine::measure(LayoutNode& node, ProposedSize proposal) const {
  for (const auto& [asked, answer] : node.measured_) {
    if (asked == proposal) return answer;
  }
  Size answer = measureUncached(node, proposal);
  node.measured_.emplace_back(proposal, answer);
  return answer;
}

Size LayoutEngine::measureUncached(LayoutNode& node, ProposedSize proposal) const {
  const NodeContent& content = node.node().content;
  switch (node.role()) {
    case Role::stack:
      return plan(node, proposal).size;
    case Role::text:
      return layOutText(node, proposal).size;
    case Role::image:  // resizable: nothing supplies an image's natural size yet
      return fill(proposal, 0);
    case Role::symbol:
      return measurer_.measureSymbol(std::get<NamedContent>(content).name, node.font());
    case Role::shape:
      return fill(proposal, 10);
    case Role::spacer:
      return spacerSize(std::get<SpacerContent>(content), node.stackAxis_, proposal);
    case Role::divider:
      return dividerSize(node.stackAxis_, proposal);
    case Role::button:
    case Role::environmentReader:
    case Role::stateful:
      return measure(*node.children_.front(), proposal);
    case Role::modifier:
      return measureModifier(node, std::get<Modifier>(content), proposal);
    case Role::layout:
      return std::get<LayoutContent>(content).layout->sizeThatFits(proposal, subviews(node));
  }
  return {};
}

Size LayoutEngine::measureModifier(LayoutNode& node, const Modifier& modifier, ProposedSize proposal) const {
  LayoutNode& content = *node.children_.front();
  if (const auto* padding = std::get_if<modifier::Padding>(&modifier)) {
    return outerSize(padding->insets, measure(content, innerProposal(padding->insets, proposal)));
  }
  if (const auto* frame = std::get_if<FixedFrame>(&modifier)) {
    return outerSize(*frame, measure(content, innerProposal(*frame, proposal)));
  }
  if (const auto* frame = std::get_if<FlexibleFrame>(&modifier)) {
    return outerSize(*frame, proposal, measure(content, innerProposal(*frame, proposal)));
  }
  if (const auto* fixed = std::get_if<modifier::FixedSize>(&modifier)) return measure(content, fixed->inner(proposal));
  return measure(content, proposal);
}

void LayoutEngine::place(LayoutNode& node, ProposedSize proposal, Point origin) const {
  Size size = measure(node, proposal);
  node.frame_ = {origin.x, origin.y, size.width, size.height};
  switch (node.role()) {
    case Role::stack: {
      StackPlan stack = plan(node, proposal);
      for (std::size_t i = 0; i < node.children_.size(); ++i) {
        place(*node.children_[i], stack.proposals[i], origin + stack.origins[i]);
      }
      return;
    }
    case Role::text:
      node.lines_ = layOutText(node, proposal).lines;
      return;
    case Role::button:
    case Role::environmentReader:
    case Role::stateful:
      place(*node.children_.front(), proposal, origin);
      return;
    case Role::modifier:
      placeModifier(node, std::get<Modifier>(node.node().content), proposal);
      return;
    case Role::layout:
      std::get<LayoutContent>(node.node().content).layout->placeSubviews(node.frame_, proposal, subviews(node));
      return;
    default:
      return;
  }
}

LayoutEngine::ContentPlacement LayoutEngine::placeContent(LayoutNode& node, const Modifier& modifier,
                                                          ProposedSize proposal, Size size) const {
  auto aligned = [&](const auto& frame) {
    ProposedSize inner = innerProposal(frame, proposal);
    return ContentPlacement{inner, alignedOrigin(frame.alignment, size, measure(*node.children_.front(), inner))};
  };
  if (const auto* padding = std::get_if<modifier::Padding>(&modifier)) {
    return {innerProposal(padding->insets, proposal), {padding->insets.leading, padding->insets.top}};
  }
  if (const auto* frame = std::get_if<FixedFrame>(&modifier)) return aligned(*frame);
  if (const auto* frame = std::get_if<FlexibleFrame>(&modifier)) return aligned(*frame);
  if (const auto* offset = std::get_if<modifier::Offset>(&modifier)) return {proposal, {offset->x, offset->y}};
  if (const auto* fixed = std::get_if<modifier::FixedSize>(&modifier)) return {fixed->inner(proposal), {}};
  return {proposal, {}};
}

void LayoutEngine::placeModifier(LayoutNode& node, const Modifier& modifier, ProposedSize proposal) const {
  Point origin = node.frame_.origin();
  Size size = node.frame_.size();
  ContentPlacement content = placeContent(node, modifier, proposal, size);
  place(*node.children_.front(), content.proposal, origin + content.offset);

  if (const auto* layer = std::get_if<modifier::Layer>(&modifier)) {
    LayoutNode& secondary = *node.children_.back();
    ProposedSize exact{size.width, size.height};
    place(secondary, exact, origin + alignedOrigin(layer->alignment, size, measure(secondary, exact)));
  }
  if (const auto* late = std::get_if<modifier::LateLayer>(&modifier)) {
    // Built from the placed content; the previous one goes before its view does.
    node.children_.resize(1);
    node.built_ = late->body(*node.children_.front());
    node.children_.push_back(build(*node.built_, node.environment_, &node, std::nullopt));
    LayoutNode& secondary = *node.children_.back();
    ProposedSize exact{size.width, size.height};
    place(secondary, exact, origin + alignedOrigin(late->alignment, size, measure(secondary, exact)));
  }
}

LayoutSubviews LayoutEngine::subviews(LayoutNode& container) const {
  LayoutSubviews result;
  for (auto& child : container.children_) {
    LayoutNode* c = child.get();
    result.push_back({[this, c](ProposedSize p) { return measure(*c, p); },
                      [this, c](Point origin, ProposedSize p) { place(*c, p, origin); }});
  }
  return result;
}

StackPlan LayoutEngine::plan(LayoutNode& stack, ProposedSize proposal) const {
  const auto& content = std::get<StackContent>(stack.node().content);
  auto& children = stack.children_;
  return planStack(
      content.axis, content.alignment, gapsBetween(content, children), children.size(), proposal,
      [&](std::size_t i, ProposedSize p) { return measure(*children[i], p); }, priorities(children));
}

TextLayout LayoutEngine::layOutText(const LayoutNode& node, ProposedSize proposal) const {
  const Environment& environment = node.environment();
  const std::string shown = casedText(std::get<TextContent>(node.node().content).text, environment[textCase]);
  TextRequest request{shown,
                      environment.font,
                      finite(proposal.width),
                      environment.lineLimit,
                      environment.truncation,
                      environment[tracking]};
  TextLayout text = measurer_.measure(request);
  // Offered less height than its lines need, text keeps the lines that fit (at least one).
  std::optional<double> height = finite(proposal.height);
  if (height && text.lines.size() > 1 && text.size.height > *height) {
    double lineHeight = text.size.height / static_cast<double>(text.lines.size());
    request.maxLines = std::max(1, static_cast<int>(std::floor(*height / lineHeight)));
    text = measurer_.measure(request);
  }
  return text;
}

}  // namespace tovix::ui
