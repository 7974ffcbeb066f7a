#include "ui/transition.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "ui/animator.h"
#include "ui/display_list.h"
#include "ui/layout_node.h"
#include "ui/modifier.h"
#include "ui/node.h"

namespace tovix::ui {
namespace {

Point moved(Point p, Point by) { return {p.x + by.x, p.y + by.y}; }

Path moved(Path path, Point by) {
  for (auto& element : path.elements) {
    for (auto& point : element.points) point = moved(point, by);
  }
  return path;
}

struct Mover {
  Point by;

  DrawCommand operator()(draw::Fill c) const {
    c.path = moved(c.path, by);
    return c;
  }
  DrawCommand operator()(draw::Stroke c) const {
    c.path = moved(c.path, by);
    return c;
  }
  DrawCommand operator()(draw::TextRun c) const {
    c.origin = moved(c.origin, by);
    return c;
  }
  DrawCommand operator()(draw::Named c) const {
    c.rect.x += by.x;
    c.rect.y += by.y;
    return c;
  }
  DrawCommand operator()(draw::Bitmap c) const {
    c.rect.x += by.x;
    c.rect.y += by.y;
    return c;
  }
  DrawCommand operator()(draw::PushClip c) const {
    c.path = moved(c.path, by);
    return c;
  }
  DrawCommand operator()(draw::PushScale c) const {
    c.anchor = moved(c.anchor, by);
    return c;
  }
  DrawCommand operator()(draw::PushRotation c) const {
    c.anchor = moved(c.anchor, by);
    return c;
  }
  DrawCommand operator()(const auto& c) const { return c; }
};

Point edgeOffset(Transition::Edge edge, Rect frame) {
  switch (edge) {
    case Transition::Edge::top:
      return {0, -frame.height};
    case Transition::Edge::leading:
      return {-frame.width, 0};
    case Transition::Edge::bottom:
      return {0, frame.height};
    case Transition::Edge::trailing:
      return {frame.width, 0};
  }
  return {};
}

// Appends the group's commands drawn `away` of the way from its identity
// state (0) to the far end of its transition (1).
void drawTransitioned(const DisplayList& list, const IdentifiedGroup& group, double away, DisplayList& out) {
  const Transition& t = group.transition;
  const Rect frame = group.frame;
  Point by;
  if (t.edge) {
    Point full = edgeOffset(*t.edge, frame);
    by = {full.x * away, full.y * away};
  }
  int pushed = 0;
  if (t.fades) {
    out.commands.push_back(draw::PushOpacity{1 - away});
    ++pushed;
  }
  if (t.scale) {
    double factor = 1 + (*t.scale - 1) * away;
    out.commands.push_back(
        draw::PushScale{moved(Point{frame.x + frame.width / 2, frame.y + frame.height / 2}, by), factor, factor});
    ++pushed;
  }
  for (std::size_t i = group.begin; i < group.end; ++i) {
    out.commands.push_back(std::visit(Mover{by}, list.commands[i]));
  }
  for (int i = 0; i < pushed; ++i) out.commands.push_back(draw::Pop{});
}

std::set<std::string> idsOf(const DisplayList& list) {
  std::set<std::string> ids;
  for (const auto& group : list.groups) ids.insert(group.id);
  return ids;
}

// The outermost groups of `list` whose identity `other` lacks; their nested
// groups go with them.
std::vector<const IdentifiedGroup*> unmatchedGroups(const DisplayList& list, const std::set<std::string>& other) {
  std::vector<const IdentifiedGroup*> unmatched;
  for (const auto& group : list.groups) {
    if (other.contains(group.id)) continue;
    std::erase_if(unmatched, [&](const IdentifiedGroup* inner) {
      return inner->begin >= group.begin && inner->end <= group.end;
    });
    unmatched.push_back(&group);
  }
  std::sort(unmatched.begin(), unmatched.end(),
            [](const IdentifiedGroup* a, const IdentifiedGroup* b) { return a->begin < b->begin; });
  return unmatched;
}

// `list` without the commands of `groups` (sorted, not overlapping).
DisplayList without(const DisplayList& list, const std::vector<const IdentifiedGroup*>& groups) {
  DisplayList rest;
  std::size_t next = 0;
  for (const auto* group : groups) {
    rest.commands.insert(rest.commands.end(), list.commands.begin() + static_cast<std::ptrdiff_t>(next),
                         list.commands.begin() + static_cast<std::ptrdiff_t>(group->begin));
    next = group->end;
  }
  rest.commands.insert(rest.commands.end(), list.commands.begin() + static_cast<std::ptrdiff_t>(next),
                       list.commands.end());
  return rest;
}

}  // namespace

View transition(const View& view, Transition transition) {
  return View(std::make_shared<const Node>(Node{Role::modifier, modifier::Transitioned{transition}, {view}}));
}

Transition transitionOf(const LayoutNode& identified) {
  for (const LayoutNode* node = &identified; node && !node->children().empty();
       node = node->children().front().get()) {
    const auto* m = std::get_if<Modifier>(&node->node().content);
    if (!m) break;
    if (const auto* transitioned = std::get_if<modifier::Transitioned>(m)) return transitioned->transition;
  }
  return Transition::opacity();
}

DisplayList interpolateWithTransitions(const DisplayList& from, const DisplayList& to, double progress) {
  const auto appearing = unmatchedGroups(to, idsOf(from));
  const auto disappearing = unmatchedGroups(from, idsOf(to));
  const DisplayList staying = interpolate(without(from, disappearing), without(to, appearing), progress);

  // Each disappearing group is drawn before the staying command that followed it.
  std::vector<std::size_t> leavingAt;
  std::size_t removed = 0;
  for (const auto* group : disappearing) {
    leavingAt.push_back(group->begin - removed);
    removed += group->end - group->begin;
  }

  DisplayList out;
  // Where each command of `to` lands in `out`, so that its groups carry over.
  std::vector<std::size_t> placed(to.commands.size() + 1);
  // An entering group's range includes its transition's groups, so that a
  // change midway carries on from how far it had come in.
  std::map<const IdentifiedGroup*, std::pair<std::size_t, std::size_t>> enteringRanges;
  std::size_t kept = 0;
  std::size_t leaving = 0;
  auto drawLeavingUpTo = [&](std::size_t stayingIndex) {
    for (; leaving < disappearing.size() && leavingAt[leaving] <= stayingIndex; ++leaving) {
      drawTransitioned(from, *disappearing[leaving], progress, out);
    }
  };
  auto entering = appearing.begin();
  for (std::size_t i = 0; i < to.commands.size();) {
    if (entering != appearing.end() && (*entering)->begin == i) {
      const IdentifiedGroup& group = **entering++;
      const std::size_t start = out.commands.size();
      drawTransitioned(to, group, 1 - progress, out);
      const std::size_t wrappers = (out.commands.size() - start - (group.end - group.begin)) / 2;
      for (std::size_t j = group.begin; j < group.end; ++j) placed[j] = start + wrappers + (j - group.begin);
      enteringRanges[&group] = {start, out.commands.size()};
      i = group.end;
      continue;
    }
    drawLeavingUpTo(kept);
    placed[i] = out.commands.size();
    out.commands.push_back(staying.commands[kept++]);
    ++i;
  }
  drawLeavingUpTo(SIZE_MAX);
  placed[to.commands.size()] = out.commands.size();
  for (const IdentifiedGroup& group : to.groups) {
    IdentifiedGroup moved = group;
    if (auto entering = enteringRanges.find(&group); entering != enteringRanges.end()) {
      std::tie(moved.begin, moved.end) = entering->second;
    } else {
      // Past its own last command, not past what is drawn after it.
      moved.end = group.end > group.begin ? placed[group.end - 1] + 1 : placed[group.begin];
      moved.begin = placed[group.begin];
    }
    out.groups.push_back(std::move(moved));
  }
  return out;
}

}  // namespace tovix::ui
