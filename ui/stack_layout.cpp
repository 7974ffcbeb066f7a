#include "ui/stack_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tovix::ui {

namespace {

// Reads sizes and proposals along a stack's axis (main) and across it (cross).
struct AxisView {
  bool horizontal;
  double main(Size s) const { return horizontal ? s.width : s.height; }
  double cross(Size s) const { return horizontal ? s.height : s.width; }
  std::optional<double> main(ProposedSize p) const { return horizontal ? p.width : p.height; }
  std::optional<double> cross(ProposedSize p) const { return horizontal ? p.height : p.width; }
  ProposedSize proposal(std::optional<double> main, std::optional<double> cross) const {
    return horizontal ? ProposedSize{main, cross} : ProposedSize{cross, main};
  }
  Size size(double main, double cross) const { return horizontal ? Size{main, cross} : Size{cross, main}; }
  Point point(double main, double cross) const { return horizontal ? Point{main, cross} : Point{cross, main}; }
};

StackPlan planLayered(Alignment alignment, std::size_t count, ProposedSize proposal, const MeasureChild& measure) {
  StackPlan plan;
  std::vector<Size> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    sizes.push_back(measure(i, proposal));
    plan.size.width = std::max(plan.size.width, sizes.back().width);
    plan.size.height = std::max(plan.size.height, sizes.back().height);
  }
  plan.proposals.assign(count, proposal);
  for (const Size& s : sizes) plan.origins.push_back(alignedOrigin(alignment, plan.size, s));
  return plan;
}

// Offers each child an equal share of what is left, least flexible child first,
// so that children that cannot grow leave their room to those that can.
std::vector<std::optional<double>> shareMainLength(const AxisView& axis, std::size_t count, double available,
                                                   std::optional<double> cross, const MeasureChild& measure,
                                                   const std::vector<double>& priorities) {
  auto priority = [&](std::size_t i) { return i < priorities.size() ? priorities[i] : 0.0; };
  std::vector<double> flexibility(count);
  std::vector<double> least(count);
  for (std::size_t i = 0; i < count; ++i) {
    least[i] = axis.main(measure(i, axis.proposal(0.0, cross)));
    double most = axis.main(measure(i, axis.proposal(infinity, cross)));
    flexibility[i] = most - least[i];
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) {
    if (priority(a) != priority(b)) return priority(a) > priority(b);
    return flexibility[a] < flexibility[b];
  });

  std::vector<std::optional<double>> offers(count);
  for (std::size_t group = 0; group < count;) {
    std::size_t end = group;
    while (end < count && priority(order[end]) == priority(order[group])) ++end;
    double reserved = 0;  // the least room of the lower priorities
    for (std::size_t j = end; j < count; ++j) reserved += least[order[j]];
    double share = available - reserved;
    for (std::size_t k = group; k < end; ++k) {
      std::size_t i = order[k];
      double offer = std::max(0.0, share / static_cast<double>(end - k));
      offers[i] = offer;
      double taken = axis.main(measure(i, axis.proposal(offer, cross)));
      share -= taken;
      available -= taken;
    }
    group = end;
  }
  return offers;
}

}  // namespace

StackPlan planStack(Axis axis, Alignment alignment, const std::vector<double>& gaps, std::size_t count,
                    ProposedSize proposal, const MeasureChild& measure, const std::vector<double>& priorities) {
  if (axis == Axis::layered) return planLayered(alignment, count, proposal, measure);

  AxisView along{axis == Axis::horizontal};
  std::optional<double> cross = along.cross(proposal);
  double spacing = std::accumulate(gaps.begin(), gaps.end(), 0.0);

  // Asked for its ideal or its largest size, a stack asks each child the same.
  std::optional<double> main = along.main(proposal);
  std::vector<std::optional<double>> offers(count, main);
  if (main && !std::isinf(*main)) offers = shareMainLength(along, count, *main - spacing, cross, measure, priorities);

  StackPlan plan;
  std::vector<Size> sizes;
  double mainLength = spacing;
  double crossLength = 0;
  for (std::size_t i = 0; i < count; ++i) {
    plan.proposals.push_back(along.proposal(offers[i], cross));
    sizes.push_back(measure(i, plan.proposals.back()));
    mainLength += along.main(sizes.back());
    crossLength = std::max(crossLength, along.cross(sizes.back()));
  }
  plan.size = along.size(mainLength, crossLength);

  double position = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double offset = along.horizontal ? alignedOffset(alignment.vertical, crossLength, sizes[i].height)
                                     : alignedOffset(alignment.horizontal, crossLength, sizes[i].width);
    plan.origins.push_back(along.point(position, offset));
    position += along.main(sizes[i]) + (i < gaps.size() ? gaps[i] : 0);
  }
  return plan;
}

}  // namespace tovix::ui
