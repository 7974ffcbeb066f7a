#include "ui/frame_layout.h"

#include <algorithm>

namespace tovix::ui {

namespace {

std::optional<double> shrink(std::optional<double> length, double by) {
  if (!length) return length;
  return std::max(0.0, *length - by);
}

struct Limits {
  std::optional<double> least;
  std::optional<double> ideal;
  std::optional<double> most;
};

std::optional<double> innerLength(const Limits& limits, std::optional<double> proposed) {
  if (!proposed) return limits.ideal;
  double length = *proposed;
  if (limits.most) length = std::min(length, *limits.most);
  if (limits.least) length = std::max(length, *limits.least);
  return length;
}

// A frame with bounds answers the offered length pulled into its bounds, but
// never less than the content when the content is inside them; without bounds
// it answers the content's length.
double outerLength(const Limits& limits, std::optional<double> proposed, double inner) {
  double offered = proposed.value_or(limits.ideal.value_or(inner));
  double length = inner;
  if (limits.least) length = std::max(*limits.least, std::min(length, offered));
  if (limits.most) length = std::min(*limits.most, std::max(length, offered));
  return length;
}

Limits widthLimits(const FlexibleFrame& f) { return {f.minWidth, f.idealWidth, f.maxWidth}; }
Limits heightLimits(const FlexibleFrame& f) { return {f.minHeight, f.idealHeight, f.maxHeight}; }

}  // namespace

ProposedSize innerProposal(const EdgeInsets& insets, ProposedSize proposal) {
  return {shrink(proposal.width, insets.horizontal()), shrink(proposal.height, insets.vertical())};
}

Size outerSize(const EdgeInsets& insets, Size inner) {
  return {inner.width + insets.horizontal(), inner.height + insets.vertical()};
}

ProposedSize innerProposal(const FixedFrame& frame, ProposedSize proposal) {
  return {frame.width ? frame.width : proposal.width, frame.height ? frame.height : proposal.height};
}

Size outerSize(const FixedFrame& frame, Size inner) {
  return {frame.width.value_or(inner.width), frame.height.value_or(inner.height)};
}

ProposedSize innerProposal(const FlexibleFrame& frame, ProposedSize proposal) {
  return {innerLength(widthLimits(frame), proposal.width), innerLength(heightLimits(frame), proposal.height)};
}

Size outerSize(const FlexibleFrame& frame, ProposedSize proposal, Size inner) {
  return {outerLength(widthLimits(frame), proposal.width, inner.width),
          outerLength(heightLimits(frame), proposal.height, inner.height)};
}

}  // namespace tovix::ui
