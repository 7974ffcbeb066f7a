#include "ui/animator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/transition.h"

namespace tovix::ui {
namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }
Point mix(Point a, Point b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }
Rect mix(Rect a, Rect b, double t) {
  return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.width, b.width, t), mix(a.height, b.height, t)};
}
Color mix(Color a, Color b, double t) {
  return {mix(a.red, b.red, t), mix(a.green, b.green, t), mix(a.blue, b.blue, t), mix(a.opacity, b.opacity, t)};
}

bool sameVerbs(const Path& a, const Path& b) {
  if (a.elements.size() != b.elements.size()) return false;
  for (size_t i = 0; i < a.elements.size(); ++i) {
    if (a.elements[i].verb != b.elements[i].verb) return false;
  }
  return true;
}

// Paths of other verbs keep `b`; the caller has checked with sameVerbs where it matters.
Path mix(const Path& a, const Path& b, double t) {
  if (!sameVerbs(a, b)) return b;
  Path mixed = b;
  for (size_t i = 0; i < mixed.elements.size(); ++i) {
    for (int p = 0; p < 3; ++p) mixed.elements[i].points[p] = mix(a.elements[i].points[p], b.elements[i].points[p], t);
  }
  return mixed;
}

struct Mixer {
  double t;

  draw::Fill operator()(const draw::Fill& a, draw::Fill b) const {
    if (!sameVerbs(a.path, b.path)) return b;
    return {mix(a.path, b.path, t), mix(a.color, b.color, t)};
  }
  draw::Stroke operator()(const draw::Stroke& a, draw::Stroke b) const {
    if (!sameVerbs(a.path, b.path)) return b;
    return {mix(a.path, b.path, t), mix(a.color, b.color, t), mix(a.lineWidth, b.lineWidth, t)};
  }
  draw::TextRun operator()(const draw::TextRun& a, draw::TextRun b) const {
    if (a.text != b.text || !(a.font == b.font)) return b;
    b.origin = mix(a.origin, b.origin, t);
    b.width = mix(a.width, b.width, t);
    b.color = mix(a.color, b.color, t);
    return b;
  }
  draw::Named operator()(const draw::Named& a, draw::Named b) const {
    if (a.name != b.name || a.symbol != b.symbol) return b;
    b.rect = mix(a.rect, b.rect, t);
    b.color = mix(a.color, b.color, t);
    return b;
  }
  draw::Bitmap operator()(const draw::Bitmap& a, draw::Bitmap b) const {
    b.rect = mix(a.rect, b.rect, t);
    return b;
  }
  draw::PushOpacity operator()(const draw::PushOpacity& a, const draw::PushOpacity& b) const {
    return {mix(a.value, b.value, t)};
  }
  draw::PushClip operator()(const draw::PushClip& a, const draw::PushClip& b) const { return {mix(a.path, b.path, t)}; }
  draw::PushScale operator()(const draw::PushScale& a, const draw::PushScale& b) const {
    return {mix(a.anchor, b.anchor, t), mix(a.x, b.x, t), mix(a.y, b.y, t)};
  }
  draw::PushRotation operator()(const draw::PushRotation& a, const draw::PushRotation& b) const {
    return {mix(a.anchor, b.anchor, t), mix(a.radians, b.radians, t)};
  }
  draw::PushShadow operator()(const draw::PushShadow& a, const draw::PushShadow& b) const {
    return {mix(a.color, b.color, t), mix(a.radius, b.radius, t), mix(a.x, b.x, t), mix(a.y, b.y, t)};
  }
  // Inversion has no way between its two states: it shows as in `b`.
  draw::PushFilter operator()(const draw::PushFilter& a, const draw::PushFilter& b) const {
    return {mix(a.grayscale, b.grayscale, t), b.invert};
  }
  draw::Pop operator()(const draw::Pop&, const draw::Pop&) const { return {}; }
};

const AnimatedGroup* findAnimated(const DisplayList& list, const std::string& key) {
  for (const auto& group : list.animated) {
    if (group.key == key) return &group;
  }
  return nullptr;
}

// The commands [begin, end) of `list`, with the groups that lie within them.
DisplayList slice(const DisplayList& list, std::size_t begin, std::size_t end) {
  DisplayList part;
  part.commands.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(begin),
                       list.commands.begin() + static_cast<std::ptrdiff_t>(end));
  for (IdentifiedGroup group : list.groups) {
    if (group.begin < begin || group.end > end) continue;
    group.begin -= begin;
    group.end -= begin;
    part.groups.push_back(std::move(group));
  }
  return part;
}

// Replaces the commands [begin, end) of `list` by `part`, moving the groups after them.
void splice(DisplayList& list, std::size_t begin, std::size_t end, const DisplayList& part) {
  const auto grown = static_cast<std::ptrdiff_t>(part.commands.size()) - static_cast<std::ptrdiff_t>(end - begin);
  list.commands.erase(list.commands.begin() + static_cast<std::ptrdiff_t>(begin),
                      list.commands.begin() + static_cast<std::ptrdiff_t>(end));
  list.commands.insert(list.commands.begin() + static_cast<std::ptrdiff_t>(begin), part.commands.begin(),
                       part.commands.end());
  std::vector<IdentifiedGroup> groups;
  for (IdentifiedGroup group : list.groups) {
    if (group.begin >= begin && group.end <= end) continue;
    if (group.begin >= end) group.begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(group.begin) + grown);
    if (group.end >= end) group.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(group.end) + grown);
    groups.push_back(std::move(group));
  }
  for (IdentifiedGroup group : part.groups) {
    group.begin += begin;
    group.end += begin;
    groups.push_back(std::move(group));
  }
  list.groups = std::move(groups);
}

}  // namespace

DisplayList interpolate(const DisplayList& from, const DisplayList& to, double progress) {
  if (from.commands.size() != to.commands.size()) return to;
  DisplayList mixed;
  mixed.commands.reserve(to.commands.size());
  for (size_t i = 0; i < to.commands.size(); ++i) {
    const DrawCommand& a = from.commands[i];
    const DrawCommand& b = to.commands[i];
    if (a.index() != b.index()) return to;
    mixed.commands.push_back(std::visit(
        [&](const auto& target) -> DrawCommand {
          return Mixer{progress}(std::get<std::decay_t<decltype(target)>>(a), target);
        },
        b));
  }
  return mixed;
}

std::optional<std::pair<std::size_t, std::size_t>> Animator::rangeOf(const Run& run) const {
  if (!run.key) return std::pair<std::size_t, std::size_t>{0, to_.commands.size()};
  const AnimatedGroup* group = findAnimated(to_, *run.key);
  if (!group) return std::nullopt;
  return std::pair{group->begin, group->end};
}

void Animator::change(DisplayList next, std::optional<Animation> transaction, bool reduceMotion, double now) {
  const DisplayList shown = frame(now);
  // While views appear or disappear, what is shown no longer lines up with the drawing.
  const DisplayList& current = shown.commands.size() == to_.commands.size() ? shown : to_;
  std::erase_if(runs_, [&](const Run& run) { return !run.isRunning(now); });

  std::vector<Run> started;
  if (transaction && !reduceMotion) {
    started.push_back({std::nullopt, shown, *transaction, now});
    std::erase_if(runs_, [](const Run& run) { return !run.key; });
  }
  for (const AnimatedGroup& group : next.animated) {
    const AnimatedGroup* before = findAnimated(to_, group.key);
    if (!before || before->value == group.value || !group.animation || reduceMotion) continue;
    std::erase_if(runs_, [&](const Run& run) { return run.key == group.key; });
    started.push_back({group.key, slice(current, before->begin, before->end), *group.animation, now});
  }
  to_ = std::move(next);
  std::erase_if(runs_, [&](const Run& run) { return !rangeOf(run); });
  runs_.insert(runs_.end(), started.begin(), started.end());
  std::stable_sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
    const auto ra = *rangeOf(a);
    const auto rb = *rangeOf(b);
    return ra.second - ra.first > rb.second - rb.first;
  });
}

DisplayList Animator::frame(double now) const {
  DisplayList out = to_;
  // Spans of the drawing already replaced, and by how many commands each grew.
  struct Replaced {
    std::size_t begin;
    std::size_t end;
    std::ptrdiff_t grown;
  };
  std::vector<Replaced> replaced;
  for (const Run& run : runs_) {
    if (!run.isRunning(now)) continue;
    const auto range = *rangeOf(run);
    // Plain names rather than a structured binding: clang 14 lets no lambda capture a binding.
    const std::size_t begin = range.first;
    const std::size_t end = range.second;
    // A view inside one whose commands changed in number moves with it.
    const bool inside = std::ranges::any_of(
        replaced, [&](const Replaced& r) { return r.grown != 0 && begin < r.end && r.begin < end; });
    if (inside) continue;
    std::ptrdiff_t shift = 0;
    for (const Replaced& r : replaced) {
      if (r.end <= begin) shift += r.grown;
    }
    const DisplayList part =
        interpolateWithTransitions(run.from, slice(to_, begin, end), run.animation.progress(now - run.start));
    const auto at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(begin) + shift);
    splice(out, at, at + (end - begin), part);
    replaced.push_back(
        {begin, end, static_cast<std::ptrdiff_t>(part.commands.size()) - static_cast<std::ptrdiff_t>(end - begin)});
  }
  return out;
}

bool Animator::isRunning(double now) const {
  return std::ranges::any_of(runs_, [now](const Run& run) { return run.isRunning(now); });
}

}  // namespace tovix::ui
